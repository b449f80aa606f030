// The screenshot command as a player runs it: a PNG of the asked size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

int Run_Sortie(const std::string& arguments) {
  const std::string command = std::string(SORTIE_PROGRAM) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Test runs of several build trees may share the temporary folder.
std::string Own_File_Name(const std::string& name) { return std::to_string(::getpid()) + "_" + name; }

TEST(Screenshot_Command, WritesAPngOfTheAskedSize) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / Own_File_Name("sortie_screenshot_test.png");
  std::filesystem::remove(file);
  ASSERT_EQ(Run_Sortie("--screenshot " + file.string() + " --scene Flight_Test --seconds 0.5 --size 320x180"), 0);
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 180);
  // Not one flat colour: the top row is sky, the bottom row sea and HUD.
  const unsigned char* top = pixels + 4 * (2 * width + width / 2);
  const unsigned char* bottom = pixels + 4 * ((height - 3) * width + width / 2);
  EXPECT_GT(std::abs(int(top[0]) - int(bottom[0])) + std::abs(int(top[1]) - int(bottom[1])), 40);
  stbi_image_free(pixels);
  std::filesystem::remove(file);
}

TEST(Screenshot_Command, RefusesBadOptionsWithoutWritingAnything) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / Own_File_Name("sortie_refused.png");
  std::filesystem::remove(file);
  const struct {
    const char* arguments;
    const char* what;
  } cases[] = {
      {"--screenshot", "no file"},
      {"--screenshot %s --size 12x4000000", "a size out of range"},
      {"--screenshot %s --size wide", "a size that is not WxH"},
      {"--screenshot %s --seconds -1", "negative seconds"},
      {"--screenshot %s --scene No_Such_Scene", "an unknown scene"},
      {"--screenshot %s --lang fr", "an unknown language"},
  };
  for (const auto& c : cases) {
    char arguments[512];
    std::snprintf(arguments, sizeof arguments, c.arguments, file.string().c_str());
    EXPECT_EQ(Run_Sortie(arguments), 2) << c.what;
    EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
  }
}

}  // namespace
