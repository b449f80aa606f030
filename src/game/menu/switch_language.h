#pragma once
// Swaps a label's authored English for its Japanese wording, once, when
// the game runs in Japanese. "return" in a wording marks a line break.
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
