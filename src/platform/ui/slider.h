#pragma once
// A value between a minimum and a maximum, shown by a fill and a handle and
// set by dragging along the slider.
#include <functional>

#include "platform/object/ref.h"
#include "platform/ui/selectable.h"

namespace sortie {

class Transform;

enum class Slider_Direction : uint8_t { Left_To_Right, Right_To_Left, Bottom_To_Top, Top_To_Bottom };

class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Slider_Direction direction = Slider_Direction::Left_To_Right;
  // The fill is stretched from the start to the value inside its parent (the
  // fill area); the handle is anchored at the value.
  Ref<Transform> fillRect;
  Ref<Transform> handleRect;
  std::function<void(float value)> onValueChanged;

  float Value() const { return value; }
  // Clamped to the range (and rounded for whole numbers); fires
  // onValueChanged when the value changes.
  void Set_Value(float v);
  void Set_Value_Without_Notify(float v);
  float Normalized_Value() const;
  void Set_Normalized_Value(float t);

  void On_Pointer_Down(const Pointer_Event& e) override;
  void On_Drag(const Pointer_Event& e) override;

 protected:
  void Awake() override;

 private:
  float Clamped(float v) const;
  void Show_Value();
  void Follow_Pointer(Vec2 screenPoint);
  float value = 0;
};

}  // namespace sortie
