#include "content/scene_list.h"

#include "content/missions/mission_builder.h"
#include "content/presentation/save_notice.h"
#include "content/scenes/demo.h"
#include "content/scenes/flight_test.h"
#include "content/scenes/flight_training.h"
#include "content/scenes/loading.h"
#include "content/scenes/menu.h"
#include "content/scenes/mission_list.h"
#include "game/core/data_load_manager.h"
#include "platform/scene/scene_manager.h"

namespace sortie::content {
namespace {

// Whatever scene a run opens first (the runner's --scene, the window's, a
// page address), the records are read before anything in it is made, as
// the loading scene would have done. Once a run: later scenes find them read.
// A save can fail in any scene, so each one has the notice that says so.
void Register(std::string name, Scene_Builder build) {
  Scene_Manager::Register(std::move(name), [build = std::move(build)](Scene& scene) {
    Data_Load_Manager_CS::Load();
    build(scene);
    Add_Save_Notice(scene);
  });
}

}  // namespace

void Register_Scenes() {
  // The game opens on the loading scene, which reads the save and opens the
  // scene after it.
  Register("Loading", Build_Loading);
  Register("Menu", Build_Menu);
  // The missions, in menu order; their names are the keys of their records.
  for (const Mission_File& mission : Campaign_Missions())
    Register(mission.data.Scene_Name, Campaign_Mission_Builder(mission.data.Scene_Name));
  // Training and the showcase scenes that tests and benchmarks open by name.
  Register("Flight_Training", Build_Flight_Training);
  Register("Flight_Training_Homing", Build_Flight_Training_Homing);
  Register("Demo", Build_Demo);
  Register("Flight_Test", Build_Flight_Test);
}

void Register_Mission_Scene(const Mission_File& mission) {
  Register(mission.data.Scene_Name, [mission](Scene& scene) { Build_Mission_Scene(scene, mission); });
}

}  // namespace sortie::content
