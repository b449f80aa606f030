// The layers only look down: platform < game < content < app, and only the
// backends (and the programs in app/) reach the window, GL, sound, database
// and browser libraries. Read from the sources, so a stray include fails here
// rather than in the browser build or on a machine without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layer of a source or header by its path under src/, or of an include
// of ours by its first folders. A higher number may include a lower one.
int Layer_Of(const std::string& path) {
  if (path.starts_with("platform/backend/null/")) return 0;  // part of the headless engine
  if (path.starts_with("platform/backend/")) return 1;
  if (path.starts_with("platform/")) return 0;
  if (path.starts_with("game/")) return 2;
  if (path.starts_with("content/")) return 3;
  if (path.starts_with("app/")) return 4;
  return -1;
}

const char* Layer_Name(int layer) {
  static const char* names[] = {"platform", "platform/backend", "game", "content", "app"};
  return layer >= 0 && layer <= 4 ? names[layer] : "?";
}

// What each layer may include. The backends sit beside the game, not under
// it: the game never sees them, and they never see the game.
bool May_Include(int from, int to) {
  if (from == 4) return true;
  if (from == 1) return to == 0 || to == 1;
  if (to == 1) return false;
  return to <= from;
}

// The system libraries only the real backends may touch.
bool Is_Device_Library(const std::string& header) {
  static const std::regex device(R"(^(GLFW/|GLES\d?/|GL/|EGL/|KHR/|AL/|sqlite3\.h$|emscripten(/|\.h$)))");
  return std::regex_search(header, device);
}

struct Include {
  std::string file;
  int line;
  std::string header;
  bool quoted;
};

std::vector<Include> Includes_Under(const fs::path& src) {
  std::vector<Include> out;
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, include))
        out.push_back({fs::relative(entry.path(), src).generic_string(), n, m[2].str(), m[1].str() == "\""});
    }
  }
  return out;
}

const fs::path kSources = fs::path(SORTIE_SOURCE_DIR) / "src";
const fs::path kTest_Support = fs::path(SORTIE_SOURCE_DIR) / "tests" / "support";

TEST(Layering, Includes_Point_Down_The_Layers) {
  std::vector<std::string> faults;
  for (const Include& inc : Includes_Under(kSources)) {
    if (!inc.quoted) continue;
    const int from = Layer_Of(inc.file), to = Layer_Of(inc.header);
    if (from < 0 || to < 0 || May_Include(from, to)) continue;
    faults.push_back(inc.file + ":" + std::to_string(inc.line) + " (" + Layer_Name(from) + ") includes " +
                     inc.header + " (" + Layer_Name(to) + ")");
  }
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
  }();
}

TEST(Layering, Only_Backends_Reach_The_Device_Libraries) {
  std::vector<std::string> faults;
  for (const Include& inc : Includes_Under(kSources)) {
    if (inc.quoted || !Is_Device_Library(inc.header) || Layer_Of(inc.file) == 1) continue;
    faults.push_back(inc.file + ":" + std::to_string(inc.line) + " includes <" + inc.header + ">");
  }
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
  }();
}

// The test world sits under the tests of every layer, so it works the game
// the way the engine does and never through the programs in app/.
TEST(Layering, The_Test_Support_Stays_Out_Of_The_Programs) {
  std::vector<std::string> faults;
  for (const Include& inc : Includes_Under(kTest_Support))
    if (inc.quoted && Layer_Of(inc.header) == 4)
      faults.push_back("tests/support/" + inc.file + ":" + std::to_string(inc.line) + " includes " + inc.header);
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
  }();
}

// The checks themselves: each rule tells a fault from a sound include.
TEST(Layering, The_Rules_Tell_Up_From_Down) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  const Case cases[] = {
      {"game/enemy/npc_id.cpp", "platform/object/component.h", true},
      {"game/enemy/npc_id.cpp", "content/scene_list.h", false},
      {"platform/scene/scene.cpp", "game/core/layers.h", false},
      {"platform/audio/audio_system.cpp", "platform/backend/null/audio_backend_null.h", true},
      {"platform/audio/audio_system.cpp", "platform/backend/gl/gl_renderer.h", false},
      {"game/core/layers.h", "platform/backend/glfw/glfw_window.h", false},
      {"platform/backend/gl/gl_renderer.cpp", "game/core/layers.h", false},
      {"app/main.cpp", "platform/backend/gl/gl_renderer.h", true},
      {"content/scenes/demo.cpp", "game/core/layers.h", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(May_Include(Layer_Of(c.from), Layer_Of(c.to)), c.allowed) << c.from << " -> " << c.to;
  EXPECT_TRUE(Is_Device_Library("GLFW/glfw3.h"));
  EXPECT_TRUE(Is_Device_Library("GLES3/gl3.h"));
  EXPECT_TRUE(Is_Device_Library("emscripten/html5.h"));
  EXPECT_TRUE(Is_Device_Library("sqlite3.h"));
  EXPECT_FALSE(Is_Device_Library("glm/glm.hpp"));
  EXPECT_FALSE(Is_Device_Library("algorithm"));
}

}  // namespace
