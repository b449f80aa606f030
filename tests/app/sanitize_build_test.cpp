// The sanitizer build (./run-tests --sanitize) stops on a float-to-int
// overflow too: GCC's "undefined" group leaves that check out, and a speed
// or a time cast to a frame count is where this game would meet it.
#include <gtest/gtest.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
TEST(Sanitizer_Build, StopsOnAFloatToIntOverflow) {
  volatile double huge = 1e300;
  EXPECT_DEATH(
      {
        volatile int frames = static_cast<int>(huge);
        (void)frames;
      },
      "outside the range of representable values")
      << "build with ./run-tests --sanitize, which adds -fsanitize=float-cast-overflow";
}
#endif

}  // namespace
