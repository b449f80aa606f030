/*
 * Builds the plain and the homing player bullet from one shared recipe. Each public builder names
 * the root, adds its own control component and passes it to Build_Bullet, which adds the body,
 * collider and trail and then hands them, with the three hit effects, to that component. Only the
 * name, the control component and the trail colours differ.
 */
#include "content/bullets/bullets.h"
#include "game/core/layers.h"
#include "game/player/bullet_control_homing.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/trail_renderer.h"

namespace sortie::content {
namespace {

// The body, collider and trail shared by both kinds; the component's own
// settings keep their defaults.
void Build_Bullet(Game_Object& root, Player_Bullet_Control_Base_CS& bullet, Vec4 head, Vec4 tail) {
  root.layer = layers::kPlayer_Bullet;
  auto& body = root.Add_Component<Rigidbody>();
  body.mass = 0.05f;
  body.useGravity = false;
  body.angularDrag = 0;
  auto& collider = root.Add_Component<Sphere_Collider>();
  collider.radius = 0.25f;
  auto& trail = root.Add_Component<Trail_Renderer>();
  trail.time = 0.08f;  // about 24 m at full speed
  trail.startWidth = 0.35f;
  trail.endWidth = 0.05f;
  trail.startColour = head;
  // Both callers pass a tail with alpha 0, so the trail fades out.
  trail.endColour = tail;
  trail.minVertexDistance = 1.0f;

  bullet.thisRigidbody = body;
  bullet.thisCollider = collider;
  // These are the builder functions themselves; no effect object is made here.
  bullet.hitTargetPrefab = Build_Bullet_Hit_Target_Effect;
  bullet.hitNonTargetPrefab = Build_Bullet_Hit_Non_Target_Effect;
  bullet.hitWaterPrefab = Build_Bullet_Hit_Water_Effect;
}

}  // namespace

void Build_Player_Bullet(Game_Object& root) {
  root.name = "Player_Bullet";
  auto& bullet = root.Add_Component<Player_Bullet_Control_Base_CS>();
  Build_Bullet(root, bullet, {1.0f, 0.85f, 0.45f, 1.0f}, {1.0f, 0.45f, 0.15f, 0.0f});
}

void Build_Player_Homing_Bullet(Game_Object& root) {
  root.name = "Player_Homing_Bullet";
  auto& bullet = root.Add_Component<Player_Bullet_Control_Homing_CS>();
  Build_Bullet(root, bullet, {0.7f, 0.95f, 1.0f, 1.0f}, {0.2f, 0.55f, 1.0f, 0.0f});
}

}  // namespace sortie::content
