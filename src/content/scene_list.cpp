#include "content/scene_list.h"

#include "content/scenes/demo.h"
#include "content/scenes/flight_test.h"
#include "content/scenes/flight_training.h"
#include "content/scenes/loading.h"
#include "content/scenes/menu.h"
#include "content/scenes/mission_01.h"
#include "content/scenes/mission_02.h"
#include "content/scenes/mission_03.h"
#include "platform/scene/scene_manager.h"

namespace sortie::content {

void Register_Scenes() {
  // The game opens on the loading scene, which reads the save and opens the
  // scene after it.
  Scene_Manager::Register("Loading", Build_Loading);
  Scene_Manager::Register("Menu", Build_Menu);
  // The missions, in menu order; their names are the keys of their records.
  Scene_Manager::Register("Mission_01", Build_Mission_01);
  Scene_Manager::Register("Mission_02", Build_Mission_02);
  Scene_Manager::Register("Mission_03", Build_Mission_03);
  // Training and the showcase scenes that tests and benchmarks open by name.
  Scene_Manager::Register("Flight_Training", Build_Flight_Training);
  Scene_Manager::Register("Flight_Training_Homing", Build_Flight_Training_Homing);
  Scene_Manager::Register("Demo", Build_Demo);
  Scene_Manager::Register("Flight_Test", Build_Flight_Test);
}

}  // namespace sortie::content
