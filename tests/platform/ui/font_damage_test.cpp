// Font files are outside input: a cut-off or bit-flipped copy (a broken
// package, a full disk) is refused with one error line naming the file, or
// read safely; either way nothing crashes, and texts fall back to the other
// face or to boxes. Run under the sanitizers to catch reads out of bounds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector, which the size check in SetUp then catches.
Bytes Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Font files store numbers with the high byte first: the bytes 1 and 2 read as 258. Neither reader
// checks its range, so they are used on the undamaged font only.
uint32_t U16(const Bytes& b, size_t at) { return uint32_t(b[at]) << 8 | b[at + 1]; }
uint32_t U32(const Bytes& b, size_t at) { return U16(b, at) << 16 | U16(b, at + 2); }

// Where a table of an undamaged font starts and how long it is.
std::pair<size_t, size_t> Table(const Bytes& font, const char* tag) {
  for (uint32_t i = 0; i < U16(font, 4); ++i) {
    // The directory is a 12-byte header, with the table count at byte 4, followed by 16-byte
    // records. Record 2 starts at 12 + 32 = 44 and holds its tag first, the table's offset at +8
    // and its length at +12.
    const size_t record = 12 + size_t(i) * 16;
    if (std::string(font.begin() + long(record), font.begin() + long(record) + 4) == tag)
      return {U32(font, record + 8), U32(font, record + 12)};
  }
  // A font without the table yields an empty range, so the loops that pick bits from it add
  // nothing.
  return {0, 0};
}

class Font_Damage_Test : public testing::Test {
 protected:
  void SetUp() override {
    world.Expect_Errors();
    sans = Read(Fonts::Path(Font_Face::Sans));
    ASSERT_GT(sans.size(), 1000u) << "the built-in sans font is needed for this test";
    // The process id keeps test processes that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("sortie_font_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    // The font paths outlive the fixture, so a damaged one left in place would reach later tests.
    Fonts::Set_Path(Font_Face::Sans, original[0]);
    Fonts::Set_Path(Font_Face::Japanese_Gothic, original[1]);
  }
  std::string Write(const Bytes& bytes, const std::string& name) {
    const std::string path = (dir / name).string();
    // The temporary stream is closed at the end of this statement, so the bytes are written out
    // before the path is handed on. Opening it also truncates, so a shorter copy keeps no tail of
    // a longer one before it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  // Loads a damaged copy; a font that loads must then measure and draw the
  // sample, including its accented and composite glyphs, at several sizes.
  void Load_And_Use(const Bytes& bytes, const std::string& what) {
    const std::string path = Write(bytes, "damaged.ttf");
    ++copies;
    const uint64_t mark = Log::Total_Written();
    const std::shared_ptr<Font> font = Font::Load(path);
    const std::vector<Log_Line> lines = Log::Lines_Since(mark);
    if (!font) {
      // This has to be an ASSERT, since lines[0] is read next. It leaves only this helper, and the
      // caller goes on with its next copy.
      ASSERT_EQ(lines.size(), 1u) << what;
      EXPECT_EQ(lines[0].level, Log_Level::Error) << what;
      EXPECT_NE(lines[0].text.find(path), std::string::npos) << what << ": " << lines[0].text;
      ++refused;
      return;
    }
    EXPECT_TRUE(lines.empty()) << what;
    ++read;
    int previous = 0;
    for (char32_t c : std::u32string(U"Sortie AVWÅéﬁ€…?")) {
      const int glyph = font->Glyph_Index(c);
      EXPECT_GE(glyph, 0) << what;
      // The results are dropped on purpose: a damaged font may measure or draw anything, as long
      // as the calls return.
      font->Advance(glyph, 18);
      font->Kerning(previous, glyph, 18);
      for (float size : {9.0f, 40.0f}) font->Rasterize(glyph, size);
      if (c == U'S') font->Rasterize(glyph, 256);  // where a damaged box would be largest
      previous = glyph;
    }
  }

  Test_World world;
  Bytes sans;
  std::filesystem::path dir;
  // Filled while the fixture is constructed, before a case can change the paths, and indexed 0 for
  // sans and 1 for gothic.
  const std::string original[2] = {Fonts::Path(Font_Face::Sans), Fonts::Path(Font_Face::Japanese_Gothic)};
  int refused = 0, read = 0, copies = 0;
};

TEST_F(Font_Damage_Test, A_Cut_Off_Font_Is_Refused_With_One_Line_Naming_The_File) {
  const auto [glyfAt, glyfLength] = Table(sans, "glyf");
  // The cuts give an empty file, one byte less than the header, a header with no records, a cut
  // inside the second record (bytes 28 to 43), exactly four records, a third of the file, the
  // middle of the glyph data and all but the last byte.
  const size_t cuts[] = {0, 11, 12, 40, 12 + 16 * 4, sans.size() / 3, glyfAt + glyfLength / 2, sans.size() - 1};
  for (size_t cut : cuts) Load_And_Use(Bytes(sans.begin(), sans.begin() + long(cut)), "cut at " + std::to_string(cut));
  EXPECT_EQ(refused, int(std::size(cuts))) << "every cut copy loses a table or glyph it needs";
}

TEST_F(Font_Damage_Test, Bit_Flipped_Fonts_Are_Refused_Or_Read_Safely) {
  // Flips in the table directory, in the small tables every read starts
  // from, in the glyphs of the sample, and anywhere at random.
  std::vector<size_t> bits;
  // A stride of 53 moves the position within a byte by 5 each time, so eight picks in a row hit
  // bits 0, 5, 2, 7, 4, 1, 6 and 3.
  for (size_t bit = 0; bit < (12 + 16 * U16(sans, 4)) * 8; bit += 53) bits.push_back(bit);
  for (const char* tag : {"head", "hhea", "maxp", "cmap", "loca", "hmtx", "kern"}) {
    const auto [at, length] = Table(sans, tag);
    // Only the first 56 bytes of a table are used, which is at most 11 flips for each.
    for (size_t bit = at * 8; bit < std::min(at + length, at + 56) * 8; bit += 41) bits.push_back(bit);
  }
  {
    const auto [glyfAt, glyfLength] = Table(sans, "glyf");
    const auto [locaAt, locaLength] = Table(sans, "loca");
    // Long loca entries are 4-byte offsets, short ones are 2-byte offsets stored halved, hence the
    // doubling below. A glyph ends where the next entry begins, and an empty glyph gives no bits.
    const bool longLoca = U16(sans, Table(sans, "head").first + 50) == 1;
    for (int glyph : {36, 57, 102, 136}) {  // A, V, é (a composite), and one more
      const size_t begin = longLoca ? U32(sans, locaAt + size_t(glyph) * 4) : U16(sans, locaAt + size_t(glyph) * 2) * 2;
      const size_t end = longLoca ? U32(sans, locaAt + size_t(glyph) * 4 + 4) : U16(sans, locaAt + size_t(glyph) * 2 + 2) * 2;
      for (size_t bit = (glyfAt + begin) * 8; bit < (glyfAt + end) * 8; bit += 61) bits.push_back(bit);
    }
  }
  // The fixed seed repeats the same flips on every run with a given standard library. The upper
  // bound is inclusive, so it stops at the last bit of the file.
  std::mt19937 random(20240607);
  for (int i = 0; i < 30; ++i) bits.push_back(std::uniform_int_distribution<size_t>(0, sans.size() * 8 - 1)(random));

  for (size_t bit : bits) {
    Bytes copy = sans;
    // Bit 19, for example, is bit 3 of byte 2. Each copy starts from the intact font and so
    // carries a single flipped bit.
    copy[bit / 8] ^= uint8_t(1u << (bit % 8));
    Load_And_Use(copy, "bit " + std::to_string(bit));
  }
  std::printf("%d damaged copies: %d refused, %d read\n", copies, refused, read);
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0) << "many flips (in unused fields) leave a usable font";
}

TEST_F(Font_Damage_Test, Texts_Fall_Back_To_The_Other_Face_Then_To_Boxes) {
  const std::string damaged = Write(Bytes(sans.begin(), sans.begin() + 5000), "cut.ttf");
  Ref<Text> label;
  auto Build = [&label](Scene& s) {
    Text& t = Make_Rect(s, "Label", Make_Canvas(s, "HUD").transform(), Vec2(100, 100), Vec2(400, 60)).Add_Component<Text>();
    t.text = "SORTIE";
    t.fontSize = 30;
    label = t;
  };
  struct Case {
    const char* what;
    bool sansDamaged, gothicDamaged;
    size_t errorLines;
  };
  // In the second case both faces point to the same cut file, and each is expected to log its own
  // line, which makes 2.
  const Case cases[] = {{"sans damaged", true, false, 1}, {"both damaged", true, true, 2}};
  for (const Case& c : cases) {
    // The paths are set before the mark and the load, and the log is read only after the draw data
    // is built, so errors from layout and drawing are counted too.
    Fonts::Set_Path(Font_Face::Sans, c.sansDamaged ? damaged : original[0]);
    Fonts::Set_Path(Font_Face::Japanese_Gothic, c.gothicDamaged ? damaged : original[1]);
    const uint64_t mark = Log::Total_Written();
    world.Load(Build);
    world.Step();
    const UI_Draw_Data& draw = UI_System::Build_Draw_Data();
    size_t errors = 0;
    for (const Log_Line& line : Log::Lines_Since(mark)) errors += line.level == Log_Level::Error;
    EXPECT_EQ(errors, c.errorLines) << c.what << ": one line per damaged file, not one per frame";
    EXPECT_FALSE(draw.vertices.empty()) << c.what << ": the label is still drawn";
    if (c.gothicDamaged) {
      EXPECT_EQ(label->Layout().glyphs.size(), 0u) << c.what << ": boxes, not glyphs";
    } else {
      EXPECT_EQ(label->Layout().glyphs.size(), 6u) << c.what;
      EXPECT_EQ(label->Layout().glyphs[0].font, Fonts::Get(Font_Face::Japanese_Gothic).get()) << c.what;
    }
  }
}

}  // namespace
}  // namespace sortie::test
