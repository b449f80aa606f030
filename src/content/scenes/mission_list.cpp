/*
 * Gathers the data of the three missions into one list, copied on the first call and shared
 * afterwards.
 */
#include "content/scenes/mission_list.h"

#include "content/scenes/mission_01.h"
#include "content/scenes/mission_02.h"
#include "content/scenes/mission_03.h"

namespace sortie::content {

const std::vector<Scene_Data>& Mission_List() {
  static const std::vector<Scene_Data> missions = {Mission_01_Data(), Mission_02_Data(), Mission_03_Data()};
  return missions;
}

}  // namespace sortie::content
