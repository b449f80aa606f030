// The window tells the game to pause when it loses the focus it had, and to
// go on when it gets it back.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <vector>

#include "platform/backend/glfw/glfw_window.h"

namespace sortie::glfw {
namespace {

void Pump(Glfw_Window& a, Glfw_Window& b) {
  for (int i = 0; i < 20; ++i) {
    a.Poll_Events();
    b.Poll_Events();
    glfwWaitEventsTimeout(0.01);
  }
}

TEST(Window_Pause, LosingTheFocusPausesAndGettingItBackResumes) {
  Window_Settings settings;
  settings.width = 160;
  settings.height = 90;
  auto first = Glfw_Window::Open(settings);
  ASSERT_TRUE(first);
  GLFWwindow* firstHandle = glfwGetCurrentContext();
  auto second = Glfw_Window::Open(settings);
  ASSERT_TRUE(second);
  GLFWwindow* secondHandle = glfwGetCurrentContext();
  glfwFocusWindow(firstHandle);
  Pump(*first, *second);
  ASSERT_EQ(glfwGetWindowAttrib(firstHandle, GLFW_FOCUSED), GLFW_TRUE) << "the window system gave no focus";
  EXPECT_FALSE(first->Is_Paused());

  std::vector<bool> heard;
  first->onPauseChanged = [&](bool paused) { heard.push_back(paused); };
  glfwFocusWindow(secondHandle);
  Pump(*first, *second);
  EXPECT_TRUE(first->Is_Paused());
  glfwFocusWindow(firstHandle);
  Pump(*first, *second);
  EXPECT_FALSE(first->Is_Paused());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace sortie::glfw
