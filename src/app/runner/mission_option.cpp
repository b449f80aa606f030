#include "app/runner/mission_option.h"

#include <algorithm>

#include "app/runner/runner_options.h"
#include "content/missions/mission_loader.h"
#include "content/scene_list.h"
#include "platform/scene/scene_manager.h"

namespace sortie::runner {

Mission_Option Take_Mission_Option(const std::vector<std::string>& args) {
  Mission_Option taken;
  std::string file;
  bool scene = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--scene") scene = true;
    if (args[i] != "--mission") {
      taken.args.push_back(args[i]);
      continue;
    }
    if (!file.empty()) return {{}, "give --mission once"};
    if (i + 1 >= args.size() || Is_Option_Name(args[i + 1]) || args[i + 1].empty())
      return {{}, "--mission needs a mission file"};
    file = args[++i];
  }
  if (file.empty()) return {args, {}};
  if (scene) return {{}, "give --scene or --mission, not both"};

  content::Mission_Reading reading = content::Read_Mission_File(file);
  if (!reading.ok) return {{}, reading.error};
  const std::string& name = reading.mission.data.Scene_Name;
  // Its records go under its name: a campaign mission's or another scene's
  // name would mix them with that scene's.
  if (Scene_Manager::Has(name))
    return {{}, Shorten(file) + ": /name: '" + name + "' is already a scene of the game; give the mission a name of its own"};
  // Nothing to unlock it: it can be flown at once.
  reading.mission.data.Trigger_Scene_Name.clear();
  content::Register_Mission_Scene(reading.mission);
  taken.args.push_back("--scene");
  taken.args.push_back(name);
  return taken;
}

}  // namespace sortie::runner
