#pragma once
// A text label: UTF-8 text in a font, laid out inside the rectangle.
#include <memory>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_layout.h"

namespace sortie {

enum class Horizontal_Overflow : uint8_t { Wrap, Overflow };
enum class Vertical_Overflow : uint8_t { Truncate, Overflow };

class Text : public Graphic {
 public:
  // Labels rarely should swallow a touch meant for the button under them.
  Text() { raycastTarget = false; }

  std::string text;
  std::shared_ptr<const Font> font;  // null: the built-in sans font
  int fontSize = 14;                 // canvas units
  float lineSpacing = 1.0f;
  Text_Anchor alignment = Text_Anchor::Upper_Left;
  Horizontal_Overflow horizontalOverflow = Horizontal_Overflow::Wrap;
  Vertical_Overflow verticalOverflow = Vertical_Overflow::Overflow;
  // Best fit: the largest size from min to max at which the text fits.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  // A drop shadow, drawn when the offset is not zero (canvas units).
  Vec2 shadowOffset{0, 0};
  Vec4 shadowColor{0, 0, 0, 0.5f};

  const Font* Resolved_Font() const;
  // The size drawn: fontSize, or the best fit for the current rectangle.
  int Drawn_Font_Size() const;
  // The layout for the current rectangle, as it is drawn.
  const Text_Layout& Layout() const;
  const Text_Layout& Layout_In(const Rect_Box& box) const;

  void Build_Mesh(UI_Mesh_Builder& out, const Graphic_Placement& placement) const override;

 private:
  // The last layout and what it was made from: texts change rarely, and
  // most are drawn unchanged every frame.
  struct Cache {
    std::string text;
    const Font* font = nullptr;
    int fontSize = 0, minSize = 0, maxSize = 0;
    float lineSpacing = 0;
    Text_Anchor alignment{};
    bool wrap = false, truncate = false, bestFit = false;
    Vec2 boxMin{0}, boxMax{0};
    bool valid = false;
    int size = 0;
    Text_Layout layout;
  };
  mutable Cache cache;
};

}  // namespace sortie
