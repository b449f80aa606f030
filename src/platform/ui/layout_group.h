#pragma once
// Stacks the active children of its object in a column or a row, so rows
// cloned from a template line up (the score window's kill rows).
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_geometry.h"

namespace sortie {

enum class Layout_Direction : uint8_t { Vertical, Horizontal };

struct Layout_Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class Layout_Group : public Behaviour {
 public:
  Layout_Direction direction = Layout_Direction::Vertical;
  float spacing = 0;  // between children, canvas units
  Layout_Padding padding;
  // Where the stack sits in the object's rectangle, and the children across it.
  Text_Anchor childAlignment = Text_Anchor::Upper_Left;
  // Children stretched across the stack (to the width of a column, the
  // height of a row) instead of keeping their own size.
  bool stretchAcross = false;

  // Sets the anchors and anchored positions of the children for the given
  // box of this object. Called by the layout before the children are placed;
  // children keep their own size along the stack.
  void Arrange(const Rect_Box& box) const;

 protected:
  void Awake() override;
};

}  // namespace sortie
