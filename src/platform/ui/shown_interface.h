#pragma once
// What a player sees of the active scene's interface and can press now:
// read by the runner's "ui" trace field and by clicks that come from
// outside (scripts, the bot, tests), so both agree on what is there.
#include <vector>

namespace sortie {

class Button;
class Canvas;
class Text;
class Toggle;

// The part of the active scene's interface that is drawn now and takes
// input (a canvas that has not started is left out, see Takes_Input), in
// drawing order: canvases shown (root ones by sort order, nested ones as reached),
// texts that show a string, and the buttons and toggles there that take a
// click.
struct Shown_Interface {
  std::vector<const Canvas*> canvases;
  std::vector<const Text*> texts;
  std::vector<Button*> buttons;
  std::vector<Toggle*> toggles;
};
Shown_Interface Read_Shown_Interface();

}  // namespace sortie
