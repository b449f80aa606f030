/*
 * Writes small generated pictures to PNG files, reads them back and compares pixels, then feeds
 * the reader damaged, missing and over-wide files. Each test works in a temporary directory made
 * before it and removed after it. A failed read shows as an empty Picture, with no pixels and zero
 * width.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/picture.h"

namespace sortie {
namespace {
namespace fs = std::filesystem;

class Png_Read_Test : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests running side by side out of each other's
    // files.
    dir = fs::temp_directory_path() /
          ("sortie_png_read_" + std::to_string(::getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

// The byte pattern runs on through all four channels and repeats only after 251 bytes, so shifted
// or swapped bytes show up: byte 7 holds 259 % 251 = 8.
Picture Gradient(int w, int h) {
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.resize(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = uint8_t((i * 37) % 251);
  return p;
}

TEST_F(Png_Read_Test, A_Written_Picture_Reads_Back_Pixel_For_Pixel) {
  const Picture original = Gradient(5, 3);  // not square: rows and columns cannot swap unseen
  ASSERT_TRUE(Write_Png(original, Path("a.png")));
  const Picture back = Read_Png(Path("a.png"));
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.rgba, original.rgba);
}

TEST_F(Png_Read_Test, Anything_But_A_Whole_Png_Reads_As_Empty) {
  ASSERT_TRUE(Write_Png(Gradient(8, 8), Path("whole.png")));
  const std::string whole = [&] {
    std::ifstream in(Path("whole.png"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Half the file still starts as a real PNG, so it gets past a check of the opening bytes alone.
  std::ofstream(Path("cut.png"), std::ios::binary) << whole.substr(0, whole.size() / 2);
  std::ofstream(Path("text.png")) << "not a picture\n";
  std::ofstream(Path("empty.png"));
  fs::create_directories(dir / "folder.png");
  for (const char* name : {"cut.png", "text.png", "empty.png", "folder.png", "missing.png"}) {
    const Picture p = Read_Png(Path(name));
    EXPECT_TRUE(p.rgba.empty()) << name;
    EXPECT_EQ(p.width, 0) << name;
  }
}

// An icon file is small: a huge picture is refused before its pixels are made.
TEST_F(Png_Read_Test, A_Picture_Wider_Than_Any_Icon_Is_Refused) {
  // One row of 4097 pixels is only 16388 bytes, so the width alone must cause the refusal; 4096 is
  // the last width accepted.
  ASSERT_TRUE(Write_Png(Gradient(4097, 1), Path("wide.png")));
  EXPECT_TRUE(Read_Png(Path("wide.png")).rgba.empty());
  ASSERT_TRUE(Write_Png(Gradient(4096, 1), Path("widest.png")));
  EXPECT_EQ(Read_Png(Path("widest.png")).width, 4096);
}

}  // namespace
}  // namespace sortie
