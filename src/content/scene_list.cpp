#include "content/scene_list.h"

#include "content/scenes/demo.h"
#include "platform/scene/scene_manager.h"

namespace sortie::content {

void Register_Scenes() {
  Scene_Manager::Register("Demo", Build_Demo);
}

}  // namespace sortie::content
