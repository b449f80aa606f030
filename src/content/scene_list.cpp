#include "content/scene_list.h"

#include "content/scenes/demo.h"
#include "content/scenes/flight_test.h"
#include "content/scenes/flight_training.h"
#include "content/scenes/loading.h"
#include "content/scenes/menu.h"
#include "content/scenes/mission_list.h"
#include "platform/scene/scene_manager.h"

namespace sortie::content {

void Register_Scenes() {
  // The game opens on the loading scene, which reads the save and opens the
  // scene after it.
  Scene_Manager::Register("Loading", Build_Loading);
  Scene_Manager::Register("Menu", Build_Menu);
  // The missions, in menu order; their names are the keys of their records.
  for (const Mission_Entry& mission : Mission_Entries())
    Scene_Manager::Register(mission.data().Scene_Name, mission.build);
  // Training and the showcase scenes that tests and benchmarks open by name.
  Scene_Manager::Register("Flight_Training", Build_Flight_Training);
  Scene_Manager::Register("Flight_Training_Homing", Build_Flight_Training_Homing);
  Scene_Manager::Register("Demo", Build_Demo);
  Scene_Manager::Register("Flight_Test", Build_Flight_Test);
}

}  // namespace sortie::content
