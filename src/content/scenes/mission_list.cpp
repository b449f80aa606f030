#include "content/scenes/mission_list.h"

#include "content/scenes/mission_01.h"
#include "content/scenes/mission_02.h"
#include "content/scenes/mission_03.h"

namespace sortie::content {

const std::vector<Mission_Entry>& Mission_Entries() {
  static const std::vector<Mission_Entry> entries = {
      {Mission_01_Data, Build_Mission_01},
      {Mission_02_Data, Build_Mission_02},
      {Mission_03_Data, Build_Mission_03},
  };
  return entries;
}

const std::vector<Scene_Data>& Mission_List() {
  static const std::vector<Scene_Data> missions = [] {
    std::vector<Scene_Data> data;
    for (const Mission_Entry& entry : Mission_Entries()) data.push_back(entry.data());
    return data;
  }();
  return missions;
}

}  // namespace sortie::content
