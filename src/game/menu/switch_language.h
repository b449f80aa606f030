#pragma once
// Sits on a fixed label whose English wording is authored in the scene and
// puts the Japanese wording in its place, once, when the game speaks
// Japanese. "return" in the wording stands for a line break.
#include <memory>
#include <string>

#include "platform/object/component.h"

namespace sortie {

class Font;

class UI_Switch_Language_CS : public Behaviour {
 public:
  std::string jpnText;
  std::shared_ptr<const Font> jpnFont;  // null: the built-in Japanese face
  float jpnScale = 0.85f;

 protected:
  void Start() override;
};

}  // namespace sortie
