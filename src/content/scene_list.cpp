#include "content/scene_list.h"

#include "content/scenes/demo.h"
#include "content/scenes/flight_test.h"
#include "platform/scene/scene_manager.h"

namespace sortie::content {

void Register_Scenes() {
  Scene_Manager::Register("Demo", Build_Demo);
  Scene_Manager::Register("Flight_Test", Build_Flight_Test);
}

}  // namespace sortie::content
