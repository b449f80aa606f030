#pragma once
// Building blocks of the physics tests: a behaviour that records every
// contact and trigger report it gets, and small makers for the usual bodies.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace sortie::test {

struct Contact_Record {
  std::string kind;      // "collision" or "trigger"
  std::string receiver;  // the receiving object's name
  std::string other;     // Collision::gameObject's name, or the other collider's object for triggers
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::vector<Contact_Point> contacts;
  Vec3 relativeVelocity{0};
  int64_t frame = 0;
};

inline std::vector<Contact_Record>& Contacts() {
  static std::vector<Contact_Record> records;
  return records;
}

inline std::vector<Contact_Record> Contacts_Of(const std::string& receiver) {
  std::vector<Contact_Record> out;
  for (const Contact_Record& r : Contacts())
    if (r.receiver == receiver) out.push_back(r);
  return out;
}

class Contact_Recorder : public Behaviour, public Collision_Receiver, public Trigger_Receiver {
 public:
  // Runs after recording (a bullet removing itself, say).
  std::function<void(Contact_Recorder&)> then;

  void On_Collision_Enter(const Collision& c) override {
    Contacts().push_back({"collision", gameObject().name, c.gameObject ? c.gameObject->name : "?", c.collider,
                          c.rigidbody, c.contacts, c.relativeVelocity, Time::Frame_Count()});
    if (then) then(*this);
  }
  void On_Trigger_Enter(Collider& other) override {
    Contacts().push_back({"trigger", gameObject().name, other.gameObject().name, &other, nullptr, {}, Vec3(0),
                          Time::Frame_Count()});
    if (then) then(*this);
  }
};

inline Game_Object& Make_Box(Scene& s, const std::string& name, Vec3 position, Vec3 size = Vec3(1),
                             int layer = 0) {
  Game_Object& o = s.Create_Object(name);
  o.transform.Set_Position(position);
  o.layer = layer;
  o.Add_Component<Box_Collider>().size = size;
  return o;
}

// A 0.2 m bullet flying without gravity.
inline Game_Object& Make_Bullet(Scene& s, const std::string& name, Vec3 position, Vec3 velocity) {
  Game_Object& o = s.Create_Object(name);
  o.transform.Set_Position(position);
  o.Add_Component<Sphere_Collider>().radius = 0.1f;
  Rigidbody& body = o.Add_Component<Rigidbody>();
  body.useGravity = false;
  body.velocity = velocity;
  o.Add_Component<Contact_Recorder>();
  return o;
}

// A square of two triangles in the x-y plane at z = 0, facing -z (its front
// is toward the camera of a scene looking along +z).
inline std::shared_ptr<const Collision_Mesh> Square_Mesh(float half = 0.5f) {
  return Collision_Mesh::Make({{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}},
                              {0, 1, 2, 0, 2, 3}, "square");
}

// A flat grid of triangles in the x-z plane at y = 0, facing up.
inline std::shared_ptr<const Collision_Mesh> Ground_Mesh(float half, int cells) {
  std::vector<Vec3> v;
  std::vector<uint32_t> i;
  const float step = 2 * half / cells;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) v.push_back({-half + x * step, 0, -half + z * step});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
      i.insert(i.end(), {a, c, d, a, d, b});
    }
  return Collision_Mesh::Make(v, i, "ground");
}

// The eight corners of a box, as a mesh to be made convex.
inline std::shared_ptr<const Collision_Mesh> Box_Mesh(Vec3 half) {
  std::vector<Vec3> v;
  for (int k = 0; k < 8; ++k)
    v.push_back({k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z});
  return Collision_Mesh::Make(v,
                              {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                               2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5},
                              "box");
}

}  // namespace sortie::test
