// Every test flies the repository's own mission files, wherever the test
// program was built.
#include "content/scenes/mission_list.h"

namespace {
const bool kCampaign_Folder_Set = [] {
  sortie::content::Set_Mission_Folder(SORTIE_SOURCE_DIR "/data/missions");
  return true;
}();
}  // namespace
