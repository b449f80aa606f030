#pragma once
// Scenes by name: a registry of builders with a build list that gives each a
// position, and the one active scene. Loads happen at the end of the frame.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sortie {

class Scene;
using Scene_Builder = std::function<void(Scene&)>;

class Scene_Manager {
 public:
  // Adds a scene at the end of the build list (or replaces a builder of that name).
  static void Register(std::string name, Scene_Builder builder);
  static const std::vector<std::string>& Build_List();
  static int Index_Of(std::string_view name);  // -1 when unknown
  static bool Has(std::string_view name) { return Index_Of(name) >= 0; }

  // Requests a load at the end of the frame; an unknown scene logs an error
  // and returns false. The last request of a frame wins.
  static bool Load_Scene(std::string_view name);
  static bool Load_Scene(int buildIndex);
  // Loads at once (program start, tests); the old scene is unloaded first.
  static bool Load_Scene_Now(std::string_view name);

  static Scene& Active();
  static const std::string& Active_Scene_Name();
  static int Active_Scene_Index();

  // Frame loop: performs a pending load.
  static void Apply_Pending_Load();
  static bool Has_Pending_Load();
  // Unloads the active scene and leaves an empty one; keeps the registry.
  static void Reset();
  static void Clear_Registry();
};

}  // namespace sortie
