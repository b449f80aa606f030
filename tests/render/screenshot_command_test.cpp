// The screenshot command as a player runs it: a PNG of the asked size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

// `code` stays -1 until a run has ended with an exit code of its own, so an unfilled result can't
// pass for success.
struct Run_Result {
  int code = -1;
  std::string err;
};

// The exit code and what it wrote to the error stream.
Run_Result Run_Sortie_Err(const std::string& arguments, const std::string& environment = "") {
  // The process id in the name keeps test processes running side by side from reading each other's
  // error text.
  const std::string errFile = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_sortie_err.txt");
  // An empty `environment` just leaves extra spaces, and `env` then runs the program with the
  // variables unchanged. Options such as "-u DISPLAY" work because they come before the program's
  // name.
  const std::string command =
      "env " + environment + " " + SORTIE_PROGRAM + " " + arguments + " >/dev/null 2>" + errFile;
  const int status = std::system(command.c_str());
  Run_Result result;
  // A run that did not exit normally, or that system() could not start, gives -1. Exit codes lie
  // in 0 to 255, so no expected code can match it.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  // The whole file is read into `err` before the file is removed below.
  result.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(errFile);
  return result;
}

// For tests that need the exit code alone: both streams are thrown away, and the program inherits
// the environment of the test.
int Run_Sortie(const std::string& arguments) {
  const std::string command = std::string(SORTIE_PROGRAM) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Test runs of several build trees may share the temporary folder.
std::string Own_File_Name(const std::string& name) { return std::to_string(::getpid()) + "_" + name; }

TEST(Screenshot_Command, WritesAPngOfTheAskedSize) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / Own_File_Name("sortie_screenshot_test.png");
  // A picture left by an earlier run would hide a failure to write, so it goes first.
  std::filesystem::remove(file);
  ASSERT_EQ(Run_Sortie("--screenshot " + file.string() + " --scene Flight_Test --seconds 0.5 --size 320x180"), 0);
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes each pixel four bytes whatever the PNG holds; `channels` receives
  // the file's own count. The offsets below rely on that 4.
  unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 180);
  // Not one flat colour: the top row is sky, the bottom row sea and HUD.
  const unsigned char* top = pixels + 4 * (2 * width + width / 2);
  // Both samples sit in the middle column, two rows in from the edge. At 320x180 that is column
  // 160 of rows 2 and 177, byte offsets 3200 and 227200.
  const unsigned char* bottom = pixels + 4 * ((height - 3) * width + width / 2);
  // Sums the red and green differences only; blue is left out. For example, a red step of 15 and a
  // green step of 30 give 45 and pass.
  EXPECT_GT(std::abs(int(top[0]) - int(bottom[0])) + std::abs(int(top[1]) - int(bottom[1])), 40);
  stbi_image_free(pixels);
  std::filesystem::remove(file);
}

// A salvo fired just before the picture puts tracers and muzzle flashes by
// the aircraft: the picture differs from one with no input (the scene runs
// the same way both times, so nothing else differs). --novice must be
// taken (and the run still succeed) alongside the script.
TEST(Screenshot_Command, PlaysAnInputScriptBeforeThePicture) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::filesystem::path still = dir / Own_File_Name("sortie_still.png");
  const std::filesystem::path firing = dir / Own_File_Name("sortie_firing.png");
  const std::filesystem::path script = dir / Own_File_Name("sortie_fire.jsonl");
  std::FILE* f = std::fopen(script.string().c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The press comes at 1.0 s and the run below lasts 1.05 s, so the shots have 0.05 s to show.
  std::fputs("{\"t\": 1.0, \"press\": \"fire\"}\n", f);
  // Closing writes the buffered line out before the second run reads the script.
  std::fclose(f);
  // The leading space matters: this is appended straight after the picture's file name.
  const std::string common = " --scene Flight_Training --seconds 1.05 --size 480x270 --novice";
  ASSERT_EQ(Run_Sortie("--screenshot " + still.string() + common), 0);
  ASSERT_EQ(Run_Sortie("--screenshot " + firing.string() + common + " --input " + script.string()), 0);
  int w = 0, h = 0, c = 0, w2 = 0, h2 = 0;
  unsigned char* a = stbi_load(still.string().c_str(), &w, &h, &c, 4);
  unsigned char* b = stbi_load(firing.string().c_str(), &w2, &h2, &c, 4);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Equal pixel counts keep the index of the loop below inside both buffers.
  ASSERT_EQ(w * h, w2 * h2);
  int changed = 0;
  // A pixel counts as changed when red and green together differ by more than 30. Of the 129600
  // pixels in a 480x270 picture, at least 11 must do so.
  for (int i = 0; i < w * h; ++i)
    if (std::abs(int(a[4 * i]) - int(b[4 * i])) + std::abs(int(a[4 * i + 1]) - int(b[4 * i + 1])) > 30) ++changed;
  EXPECT_GT(changed, 10) << "firing left the picture as it was";
  stbi_image_free(a);
  stbi_image_free(b);
  for (const auto& p : {still, firing, script}) std::filesystem::remove(p);
}

// Every case must end with exit code 2, the code for options that are refused, and leave no
// picture behind.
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
      {"--screenshot %s --input /no/such/script.jsonl", "an input script that is not there"},
      {"--screenshot %s --input", "--input without a file"},
      {"--screenshot %s --input --novice", "--input followed by the next option"},
      {"--screenshot %s --scene --novice", "--scene followed by the next option"},
      {"--screenshot %s --seconds ' 1'", "seconds with a leading space"},
      {"--screenshot %s --seconds +1", "seconds with a plus"},
      {"--screenshot %s --seconds 0x10", "seconds in hex"},
      {"--screenshot %s --seconds 1e300", "more frames than a run takes"},
      {"--screenshot %s --render-scale 0x1", "a render scale in hex"},
      {"--screenshot %s --input /tmp", "an input script that is a folder"},
  };
  // Each pattern has its %s replaced by the picture's path. The first case has no %s, and snprintf
  // ignores the spare argument.
  for (const auto& c : cases) {
    char arguments[512];
    std::snprintf(arguments, sizeof arguments, c.arguments, file.string().c_str());
    EXPECT_EQ(Run_Sortie(arguments), 2) << c.what;
    EXPECT_FALSE(std::filesystem::exists(file)) << c.what;
  }
}

// A picture that cannot be taken says why, with exit 1, and leaves no file.
TEST(Screenshot_Command, SaysWhyAPictureCouldNotBeTaken) {
  // The options here are valid but the work cannot be done, so the code is 1 rather than the 2 of
  // refused options.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / Own_File_Name("sortie_nodisplay.png");
  const Run_Result noDisplay =
      Run_Sortie_Err("--screenshot " + file.string() + " --scene Flight_Test --seconds 0.1", "-u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(noDisplay.code, 1);
  EXPECT_NE(noDisplay.err.find("needs a display"), std::string::npos) << noDisplay.err;
  EXPECT_FALSE(std::filesystem::exists(file));

  // A folder that does not exist makes the write fail while the display is available, which keeps
  // this cause apart from the one above.
  const std::string nowhere = "/no/such/folder/picture.png";
  const Run_Result unwritable = Run_Sortie_Err("--screenshot " + nowhere + " --scene Flight_Test --seconds 0.1 --size 64x64");
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("cannot write the picture to '" + nowhere + "': its folder does not exist"),
            std::string::npos)
      << unwritable.err;
}

}  // namespace
