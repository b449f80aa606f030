/*
 * Serves the campaign from function-local statics filled on first use. The folder is settled, its
 * files are read once, and the scene list, lookup and builder all draw on that one vector. Even an
 * empty result is final, whatever folder is set later.
 */
#include "content/scenes/mission_list.h"

#include <filesystem>

#include "content/missions/mission_builder.h"
#include "content/missions/mission_loader.h"
#include "platform/log/log.h"
#include "platform/system/program_data.h"

namespace sortie::content {
namespace {

std::string& Folder_Setting() {
  static std::string folder;
  return folder;
}

}  // namespace

void Set_Mission_Folder(std::string folder) { Folder_Setting() = std::move(folder); }

const std::string& Mission_Folder() {
  std::string& folder = Folder_Setting();
#ifdef SORTIE_MISSION_FOLDER
  // A build that packs its missions at a place of its own (the page does).
  if (folder.empty()) folder = SORTIE_MISSION_FOLDER;
#endif
  // A default found here is stored; while the data directory is empty, the next call tries again.
  if (folder.empty() && !Program_Data::Directory().empty())
    folder = (std::filesystem::path(Program_Data::Directory()) / "missions").string();
  return folder;
}

const std::vector<Mission_File>& Campaign_Missions() {
  static const std::vector<Mission_File> missions = [] {
    if (Mission_Folder().empty()) {
      Log::Error("No mission folder: the program's data folder (share/sortie) was not found beside it.");
      return std::vector<Mission_File>{};
    }
    Campaign_Reading campaign = Read_Campaign(Mission_Folder());
    for (const std::string& error : campaign.errors) Log::Error(error);
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(campaign.missions);
  }();
  return missions;
}

const std::vector<Scene_Data>& Mission_List() {
  static const std::vector<Scene_Data> missions = [] {
    std::vector<Scene_Data> data;
    for (const Mission_File& mission : Campaign_Missions()) data.push_back(mission.data);
    return data;
  }();
  return missions;
}

const Mission_File* Find_Campaign_Mission(const std::string& name) {
  // The first match wins, and its pointer stays valid because the static vector is never changed.
  for (const Mission_File& mission : Campaign_Missions())
    if (mission.data.Scene_Name == name) return &mission;
  return nullptr;
}

std::function<void(Scene&)> Campaign_Mission_Builder(const std::string& name) {
  // Copies the name, as the builder may outlive the caller's string; the lookup waits until it
  // runs.
  return [name](Scene& scene) {
    if (const Mission_File* mission = Find_Campaign_Mission(name)) {
      Build_Mission_Scene(scene, *mission);
    } else {
      Log::Error("The campaign has no mission '" + name + "'.");
    }
  };
}

}  // namespace sortie::content
