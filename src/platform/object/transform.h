#pragma once
// Placement of a game object: local position, rotation and scale relative to
// its parent; world placement computed through the parents and cached.
#include <string_view>
#include <vector>

#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/rect.h"

namespace sortie {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = delete;

  // Local placement.
  Vec3 Local_Position() const { return localPosition; }
  Quat Local_Rotation() const { return localRotation; }
  Vec3 Local_Scale() const { return localScale; }
  Vec3 Local_Euler_Angles() const;
  void Set_Local_Position(Vec3 p);
  void Set_Local_Rotation(Quat q);
  void Set_Local_Scale(Vec3 s);
  void Set_Local_Euler_Angles(Vec3 degrees);

  // World placement.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 Euler_Angles() const;
  Vec3 Lossy_Scale() const;
  void Set_Position(Vec3 p);
  void Set_Rotation(Quat q);
  void Set_Euler_Angles(Vec3 degrees);
  void Set_Position_And_Rotation(Vec3 p, Quat q);
  const Mat4& Local_To_World() const;
  Mat4 World_To_Local() const;

  Vec3 Forward() const;
  Vec3 Up() const;
  Vec3 Right() const;

  Vec3 Transform_Point(Vec3 local) const;           // with scale
  Vec3 Inverse_Transform_Point(Vec3 world) const;   // with scale
  Vec3 Transform_Direction(Vec3 local) const;       // rotation only
  Vec3 Inverse_Transform_Direction(Vec3 world) const;
  Vec3 Transform_Vector(Vec3 local) const;          // rotation and scale

  void Rotate(Vec3 axis, float degrees, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Translate(Vec3 offset, Space space = Space::Self);
  void Look_At(Vec3 worldTarget, Vec3 worldUp = Vec3(0, 1, 0));

  // Hierarchy.
  Transform* Parent() const { return parent; }
  // keepWorld: the object stays where it is in the world; otherwise its local
  // placement is kept under the new parent.
  void Set_Parent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& Children() const { return children; }
  size_t Child_Count() const { return children.size(); }
  Transform* Get_Child(size_t i) const { return i < children.size() ? children[i] : nullptr; }
  Transform& Root();
  // A descendant by name; "a/b" walks a path of child names.
  Transform* Find(std::string_view path) const;
  bool Is_Child_Of(const Transform& other) const;
  size_t Sibling_Index() const;
  void Set_Sibling_Index(size_t index);
  void Set_As_Last_Sibling();

  // The rectangle of a user-interface object (null on others).
  Rect_Transform* Rect() { return rect.get(); }
  const Rect_Transform* Rect() const { return rect.get(); }
  Rect_Transform& Make_Rect();

 private:
  friend class Game_Object;
  friend class Scene;
  void Mark_Dirty();
  void Update_World() const;
  void Detach_From_Parent();

  Vec3 localPosition{0, 0, 0};
  Quat localRotation = Identity_Rotation();
  Vec3 localScale{1, 1, 1};
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  std::unique_ptr<Rect_Transform> rect;

  mutable bool worldDirty = true;
  mutable Mat4 localToWorld{1.0f};
  mutable Quat worldRotation = Identity_Rotation();
};

}  // namespace sortie
