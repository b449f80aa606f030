/*
 * Stores a transform's local placement and derives the world matrix and rotation from it when they
 * are asked for. Each local setter marks the subtree dirty, and the next world read recomputes
 * through the ancestors. World setters convert their argument through the parent and end in the
 * local setters. Set_Parent relinks the tree, then refreshes the object's active state.
 */
#include "platform/object/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/object/game_object.h"

namespace sortie {

// --- cached world placement -------------------------------------------------

void Transform::Mark_Dirty() {
  if (worldDirty) return;  // children of a dirty transform are dirty already
  worldDirty = true;
  for (Transform* child : children) child->Mark_Dirty();
}

void Transform::Update_World() const {
  if (!worldDirty) return;
  Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
               glm::scale(Mat4(1.0f), localScale);
  if (parent) {
    // Asking the parent cleans its ancestors first, so a clean transform never has a dirty parent;
    // the early return in Mark_Dirty relies on that.
    localToWorld = parent->Local_To_World() * local;
    worldRotation = glm::normalize(parent->Rotation() * localRotation);
  } else {
    localToWorld = local;
    worldRotation = localRotation;
  }
  worldDirty = false;
}

const Mat4& Transform::Local_To_World() const {
  Update_World();
  return localToWorld;
}
Mat4 Transform::World_To_Local() const { return glm::inverse(Local_To_World()); }

// --- local ----------------------------------------------------------------

Vec3 Transform::Local_Euler_Angles() const { return sortie::Euler_Angles(localRotation); }
void Transform::Set_Local_Position(Vec3 p) {
  localPosition = p;
  Mark_Dirty();
}
void Transform::Set_Local_Rotation(Quat q) {
  // Normalised so that rounding in repeated turns cannot creep into the matrix as scale.
  localRotation = glm::normalize(q);
  Mark_Dirty();
}
void Transform::Set_Local_Scale(Vec3 s) {
  localScale = s;
  Mark_Dirty();
}
void Transform::Set_Local_Euler_Angles(Vec3 degrees) { Set_Local_Rotation(Euler(degrees)); }

// --- world ----------------------------------------------------------------

Vec3 Transform::Position() const { return Vec3(Local_To_World()[3]); }
Quat Transform::Rotation() const {
  Update_World();
  return worldRotation;
}
Vec3 Transform::Euler_Angles() const { return sortie::Euler_Angles(Rotation()); }
Vec3 Transform::Lossy_Scale() const {
  Vec3 s = localScale;
  // Multiplies per axis and ignores rotation: (2, 1, 1) under (3, 1, 1) gives (6, 1, 1) even if
  // the child is turned.
  for (const Transform* p = parent; p; p = p->parent) s *= p->localScale;
  return s;
}

void Transform::Set_Position(Vec3 p) {
  Set_Local_Position(parent ? Vec3(parent->World_To_Local() * Vec4(p, 1.0f)) : p);
}
void Transform::Set_Rotation(Quat q) {
  // With the parent turned 90 degrees and q 120 about the same axis, 30 is stored.
  Set_Local_Rotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}
void Transform::Set_Euler_Angles(Vec3 degrees) { Set_Rotation(Euler(degrees)); }
void Transform::Set_Position_And_Rotation(Vec3 p, Quat q) {
  Set_Position(p);
  Set_Rotation(q);
}

Vec3 Transform::Forward() const { return Rotation() * Vec3(0, 0, 1); }
Vec3 Transform::Up() const { return Rotation() * Vec3(0, 1, 0); }
Vec3 Transform::Right() const { return Rotation() * Vec3(1, 0, 0); }

Vec3 Transform::Transform_Point(Vec3 local) const { return Vec3(Local_To_World() * Vec4(local, 1.0f)); }
Vec3 Transform::Inverse_Transform_Point(Vec3 world) const { return Vec3(World_To_Local() * Vec4(world, 1.0f)); }
Vec3 Transform::Transform_Direction(Vec3 local) const { return Rotation() * local; }
Vec3 Transform::Inverse_Transform_Direction(Vec3 world) const { return glm::inverse(Rotation()) * world; }
// A w of 0 drops the translation but keeps the scale, which Transform_Direction leaves out.
Vec3 Transform::Transform_Vector(Vec3 local) const { return Vec3(Local_To_World() * Vec4(local, 0.0f)); }

void Transform::Rotate(Vec3 axis, float degrees, Space space) {
  const Quat r = Angle_Axis(degrees, axis);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    Set_Local_Rotation(localRotation * r);
  } else {
    Set_Rotation(r * Rotation());
  }
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat r = Euler(eulerDegrees);
  if (space == Space::Self) {
    Set_Local_Rotation(localRotation * r);
  } else {
    Set_Rotation(r * Rotation());
  }
}

void Transform::Translate(Vec3 offset, Space space) {
  // A Self offset is turned but not scaled, so an object of scale 2 still moves 1 for an offset of
  // 1.
  Set_Position(Position() + (space == Space::Self ? Transform_Direction(offset) : offset));
}

void Transform::Look_At(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - Position();
  // A target nearer than a millionth of a unit gives no usable direction, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  Set_Rotation(Look_Rotation(dir, worldUp));
}

// --- hierarchy --------------------------------------------------------------

void Transform::Detach_From_Parent() {
  if (!parent) return;
  auto& siblings = parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent = nullptr;
}

void Transform::Set_Parent(Transform* newParent, bool keepWorld) {
  if (newParent == parent) return;
  // A cycle would leave Root and the other walks up the parents without an end.
  if (newParent == this || (newParent && newParent->Is_Child_Of(*this))) {
    Log::Error("Set_Parent: an object cannot become a child of itself or of its own descendant.");
    return;
  }
  // Read before the links change, while the old parent still defines them.
  const Vec3 worldPosition = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = Lossy_Scale();
  Detach_From_Parent();
  parent = newParent;
  if (parent) parent->children.push_back(this);
  if (keepWorld) {
    const Vec3 parentScale = parent ? parent->Lossy_Scale() : Vec3(1);
    // World scale 6 under a parent of scale 2 becomes 3; a zero parent axis gives 0 instead of a
    // division by zero.
    localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    worldDirty = false;  // force Mark_Dirty to walk the subtree
    Mark_Dirty();
    Set_Rotation(worldRot);
    Set_Position(worldPosition);
  } else {
    worldDirty = false;
    Mark_Dirty();
  }
  // The new parent may be active where the old one was not, or the reverse.
  gameObject().Refresh_Active_In_Hierarchy();
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children) {
    if (child->gameObject().name != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name: if the first "a" has no "b", the path a/b is still tried in the
    // next "a".
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::Is_Child_Of(const Transform& other) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent)
    if (p == &other) return true;
  return false;
}

size_t Transform::Sibling_Index() const {
  if (!parent) return 0;
  const auto& s = parent->children;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::Set_Sibling_Index(size_t index) {
  if (!parent) return;
  auto& s = parent->children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: in A, B, C, moving A to 3 leaves two entries, so it goes in at 2
  // and gives B, C, A.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

void Transform::Set_As_Last_Sibling() { Set_Sibling_Index(parent ? parent->children.size() : 0); }

Rect_Transform& Transform::Make_Rect() {
  if (!rect) rect = std::make_unique<Rect_Transform>();
  return *rect;
}

}  // namespace sortie
