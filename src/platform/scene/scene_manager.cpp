#include "platform/scene/scene_manager.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"

namespace sortie {
namespace {
struct Scene_Entry {
  std::string name;
  Scene_Builder builder;
};
struct Manager_State {
  std::vector<Scene_Entry> registry;
  std::vector<std::string> buildList;
  std::unique_ptr<Scene> active;
  std::optional<int> pending;  // build index to load at the end of the frame
};
// Never destroyed: unloading a scene runs game code, which must not happen
// while the program's statics are torn down at exit. The program unloads the
// scene itself before it ends (Engine::Reset).
Manager_State& S() {
  static Manager_State* state = new Manager_State;
  return *state;
}

void Load(int index) {
  Manager_State& s = S();
  // The old scene goes first, so its Instance slots read empty before the new
  // scene's objects wake and take them.
  if (s.active) s.active->Unload();
  s.active.reset();
  Engine::Scene_Loaded();
  const Scene_Entry& entry = s.registry[static_cast<size_t>(index)];
  s.active = std::make_unique<Scene>(entry.name);
  Scene::Build_Scope build(*s.active);
  if (entry.builder) entry.builder(*s.active);
}
}  // namespace

void Scene_Manager::Register(std::string name, Scene_Builder builder) {
  Manager_State& s = S();
  for (auto& e : s.registry)
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  s.buildList.push_back(name);
  s.registry.push_back({std::move(name), std::move(builder)});
}

const std::vector<std::string>& Scene_Manager::Build_List() { return S().buildList; }

int Scene_Manager::Index_Of(std::string_view name) {
  const auto& list = S().buildList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

bool Scene_Manager::Load_Scene(std::string_view name) {
  const int index = Index_Of(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list.");
    return false;
  }
  S().pending = index;
  return true;
}

bool Scene_Manager::Load_Scene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(S().buildList.size())) {
    Log::Error("Scene position " + std::to_string(buildIndex) + " is not in the build list.");
    return false;
  }
  S().pending = buildIndex;
  return true;
}

bool Scene_Manager::Load_Scene_Now(std::string_view name) {
  const int index = Index_Of(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not in the build list.");
    return false;
  }
  S().pending.reset();
  Load(index);
  return true;
}

Scene& Scene_Manager::Active() {
  Manager_State& s = S();
  if (!s.active) s.active = std::make_unique<Scene>("");
  return *s.active;
}

const std::string& Scene_Manager::Active_Scene_Name() { return Active().Name(); }
int Scene_Manager::Active_Scene_Index() { return Index_Of(Active().Name()); }

void Scene_Manager::Apply_Pending_Load() {
  Manager_State& s = S();
  if (!s.pending) return;
  const int index = *s.pending;
  s.pending.reset();
  Load(index);
}

bool Scene_Manager::Has_Pending_Load() { return S().pending.has_value(); }

void Scene_Manager::Reset() {
  Manager_State& s = S();
  s.pending.reset();
  if (s.active) s.active->Unload();
  s.active.reset();
}

void Scene_Manager::Clear_Registry() {
  Reset();
  S().registry.clear();
  S().buildList.clear();
}

}  // namespace sortie
