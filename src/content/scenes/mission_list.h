#pragma once
// The campaign: the mission files of one folder, read once, in file-name
// order. The scene list registers each under its name, which is both the
// scene to open and the key of its records; the menu pages through them in
// the same order. A new mission is one more file in the folder.
#include <functional>
#include <string>
#include <vector>

#include "content/missions/mission_file.h"
#include "game/core/scene_data.h"
#include "platform/scene/scene.h"

namespace sortie::content {

// Where the campaign is read from; by default the missions folder of the
// program's data (share/sortie/missions). Set it before the first read.
void Set_Mission_Folder(std::string folder);
const std::string& Mission_Folder();

// The missions that passed their checks; each refused file has given one
// error line in the log the first time the campaign was read.
const std::vector<Mission_File>& Campaign_Missions();
const std::vector<Scene_Data>& Mission_List();
// The campaign's mission of that name, or nullptr.
const Mission_File* Find_Campaign_Mission(const std::string& name);
// Builds the campaign's mission of that name (an error line when it has none).
std::function<void(Scene&)> Campaign_Mission_Builder(const std::string& name);

}  // namespace sortie::content
