// The page ships the Japanese font cut to the characters the game shows
// (scripts/subset-font, run by the browser build). Every character of every
// text must still find a glyph there or in the sans font, as the text
// layout's fallback looks for one: else the page draws an empty box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "content/scene_list.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/device.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

namespace fs = std::filesystem;

// The contents of the string literals of one C++ source, comments and
// character literals left out.
std::string String_Literals(const std::string& code) {
  std::string out;
  size_t i = 0;
  while (i < code.size()) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i != std::string::npos) i += 2;
    } else if (code[i] == 'R' && i + 1 < code.size() && code[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(code[i - 1])) || code[i - 1] == '_'))) {
      const size_t open = code.find('(', i + 2);
      if (open == std::string::npos) break;
      std::string close = ")";  // appended: a literal + temporary trips GCC 12's -Wrestrict
      close += code.substr(i + 2, open - i - 2);
      close += '"';
      const size_t end = code.find(close, open + 1);
      if (end == std::string::npos) break;
      out += code.substr(open + 1, end - open - 1) + "\n";
      i = end + close.size();
    } else if (code[i] == '"' || code[i] == '\'') {
      const char quote = code[i++];
      std::string text;
      while (i < code.size() && code[i] != quote && code[i] != '\n') {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        text += code[i++];
      }
      ++i;
      if (quote == '"') out += text + "\n";
    } else {
      ++i;
    }
  }
  return out;
}

std::u32string Decode(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + size_t(k) < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
    out += code;
    i += size_t(extra) + 1;
  }
  return out;
}

class Browser_Font : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string full = Fonts::Path(Font_Face::Japanese_Gothic);
    if (!fs::exists(full)) GTEST_SKIP() << full << " is not installed (scripts/setup installs it)";
    cut = (fs::temp_directory_path() / ("sortie_font_test_" + std::to_string(::getpid())) / "cut.ttf").string();
    const std::string command = std::string("python3 '") + SORTIE_SOURCE_DIR + "/scripts/subset-font' '" + full +
                                "' '" + cut + "' '" + SORTIE_SOURCE_DIR + "/src' '" + SORTIE_SOURCE_DIR +
                                "/data/missions' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    japanese = Font::Load(cut);
    sans = Font::Load(Fonts::Path(Font_Face::Sans));
    ASSERT_TRUE(japanese && sans);
  }
  void TearDown() override {
    if (!cut.empty()) fs::remove_all(fs::path(cut).parent_path());
  }

  // The characters of `text` that neither font draws.
  std::u32string Missing(const std::string& text) const {
    std::u32string missing;
    for (char32_t c : Decode(text))
      if (c >= 0x20 && c != 0x7F && japanese->Glyph_Index(c) == 0 && sans->Glyph_Index(c) == 0) missing += c;
    return missing;
  }

  Test_World world;
  std::string cut;
  std::shared_ptr<Font> japanese, sans;
};

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F)),
          out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Texts written in the code, whichever screen shows them and whenever.
TEST_F(Browser_Font, Every_Text_In_The_Sources_Has_Its_Glyphs) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(SORTIE_SOURCE_DIR) / "src")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream code;
    code << in.rdbuf();
    ++files;
    std::istringstream literals(String_Literals(code.str()));
    for (std::string line; std::getline(literals, line);)
      EXPECT_EQ(Utf8(Missing(line)), "") << entry.path().string() << ": \"" << line << "\"";
  }
  EXPECT_GT(files, 100);
}

// Texts as the scenes show them in either language, numbers and all.
TEST_F(Browser_Font, Every_Text_On_The_Scenes_Has_Its_Glyphs) {
  content::Register_Scenes();
  // Opened out of the game's order, a scene may miss what an earlier screen
  // picks (the aircraft, say) and say so; only its texts are read here.
  world.Expect_Errors();
  size_t texts = 0;
  for (System_Language language : {System_Language::English, System_Language::Japanese}) {
    Device::Override_Language(language);
    for (const std::string& name : Scene_Manager::Build_List()) {
      ASSERT_TRUE(Scene_Manager::Load_Scene_Now(name)) << name;
      world.Step(2);
      for (Text* text : Scene_Manager::Active().Find_Objects_Of_Type<Text>(true)) {
        ++texts;
        EXPECT_EQ(Utf8(Missing(text->text)), "") << name << ": \"" << text->text << "\"";
      }
    }
  }
  Device::Override_Language(std::nullopt);
  EXPECT_GT(texts, 20u);
}

// The cut keeps nothing it need not: a kanji no text uses is left out.
TEST_F(Browser_Font, Characters_No_Text_Uses_Are_Left_Out) {
  const auto full = Font::Load(Fonts::Path(Font_Face::Japanese_Gothic));
  ASSERT_TRUE(full);
  for (char32_t c : {U'鬱', U'麒', U'龍'}) {
    EXPECT_NE(full->Glyph_Index(c), 0);
    EXPECT_EQ(japanese->Glyph_Index(c), 0);
  }
  EXPECT_NE(japanese->Glyph_Index(U'あ'), 0);  // every kana is kept
  EXPECT_NE(japanese->Glyph_Index(U'ヴ'), 0);
  // A kept glyph keeps its outline, not only its place in the map.
  const Glyph_Bitmap kept = japanese->Rasterize(japanese->Glyph_Index(U'撃'), 32);
  EXPECT_GT(kept.width * kept.height, 100);
  EXPECT_LT(fs::file_size(cut), fs::file_size(Fonts::Path(Font_Face::Japanese_Gothic)) / 10);
}

}  // namespace
}  // namespace sortie::test
