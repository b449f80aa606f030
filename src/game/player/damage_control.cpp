#include "game/player/damage_control.h"

#include <limits>

#include "game/core/difficulty.h"
#include "game/core/game_controller.h"
#include "game/core/pause_subscription.h"
#include "game/core/layers.h"
#include "game/core/messages.h"
#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_props.h"
#include "game/enemy/npc_id.h"
#include "game/hud/hit_direction_indicator.h"
#include "game/hud/hit_point_indicator.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

constexpr float kPart_Mass = 1000;
constexpr float kThrow_Factor = 1.5f;   // the parts fly off faster than the aircraft flew
constexpr float kPush_Out_Speed = 10;   // metres per second away from the centre
constexpr float kMax_Spin = 5;          // radians per second about each axis

bool Is_Within(const Transform& t, const Transform& root) {
  for (const Transform* p = &t; p; p = p->Parent())
    if (p == &root) return true;
  return false;
}

}  // namespace

void Player_Damage_Control_CS::On_Enable() {
  Join_Pause_Event<&Player_Damage_Control_CS::Pause>(this);
}

void Player_Damage_Control_CS::On_Disable() {
  Leave_Pause_Event<&Player_Damage_Control_CS::Pause>(this);
}

void Player_Damage_Control_CS::Start() {
  thisTransform = transform();
  prevousPos = transform().Position();
  authoredHitPoint = hitPoint;
  initialHitPoint = hitPoint;
  Apply_Difficulty();
  Show_Hit_Points();  // a new aircraft refills the gauge
  for (const Ref<Particle_System>& fire : dyingParticleSystems)
    if (fire) fire->emission.enabled = false;
  if (!mainPart) Log::Error("Player_Damage_Control_CS on '" + gameObject().name + "': 'mainPart' is not set.");
}

// A new level keeps the share of hit points left, so the gauge, the smoke
// and the fires stay as they were; what changes is how much more the
// aircraft takes. Switching back and forth gives the same aircraft back.
void Player_Damage_Control_CS::Apply_Difficulty() {
  const float factor = Current_Factors().playerHitPoint;
  if (factor == appliedHitPointFactor || !(factor > 0)) return;
  hitPoint *= factor / appliedHitPointFactor;
  initialHitPoint = authoredHitPoint * factor;
  appliedHitPointFactor = factor;
}

void Player_Damage_Control_CS::Update() {
  if (isDead) return;
  Apply_Difficulty();  // the options window pauses play, and the level is picked there
  if (isPaused) return;
  const Vec3 position = transform().Position();
  if (const Game_Controller_CS* controller = Game_Controller_CS::Instance.Get()) {
    if (position.y < controller->Sea_Level) {
      if (waterSplashPrefab) gameObject().scene().Instantiate(waterSplashPrefab, position);
      Destroyed(Loss_Cause::Sea);
      return;
    }
  } else if (!seaLevelMissingReported) {
    seaLevelMissingReported = true;
    Log::Error("Player_Damage_Control_CS: the scene has no Game_Controller_CS; the sea level is not checked.");
  }
  const float dt = Time::Delta_Time();
  if (dt == 0) return;
  currentVelocity = (position - prevousPos) / dt;
  prevousPos = position;
}

void Player_Damage_Control_CS::Set_Damage(float damageValue) {
  if (isDead) return;
  Apply_Difficulty();  // a shell may strike in a physics step before this frame's update
  hitPoint -= damageValue;
  Show_Hit_Points();
  if (UI_Hit_Point_Indicator_CS* gauge = UI_Hit_Point_Indicator_CS::Instance.Get()) gauge->Flash();
  if (hitPoint <= 0) {
    Destroyed(Loss_Cause::Shot_Down);
    return;
  }
  const float share = hitPoint / initialHitPoint;
  if (!isDying && share < 0.25f) {
    Dying();
    return;
  }
  if (!isDamaged && share < 0.5f) Damaged();
}

void Player_Damage_Control_CS::Set_Damage_From(float damageValue, Vec3 shellVelocity) {
  if (isDead) return;
  if (UI_Hit_Direction_CS* cue = UI_Hit_Direction_CS::Instance.Get()) cue->Show_Hit(shellVelocity);
  Set_Damage(damageValue);
}

void Player_Damage_Control_CS::Show_Hit_Points() const {
  UI_Hit_Point_Indicator_CS* gauge = UI_Hit_Point_Indicator_CS::Instance.Get();
  if (!gauge) return;
  const float share = isDead || initialHitPoint <= 0 ? 0.0f : hitPoint / initialHitPoint;
  gauge->Set_Slider(share);
}

// The aircraft's own colliders and bullets, the camera's near-miss ball and
// any other trigger volume are not something the aircraft flies into.
bool Player_Damage_Control_CS::Is_Own_Or_Harmless(const Collision& collision) const {
  const Collider* other = collision.collider;
  if (!other || other->isTrigger) return true;
  const int layer = other->gameObject().layer;
  if (layer == layers::kPlayer || layer == layers::kPlayer_Bullet) return true;
  // Catches colliders below the aircraft's root that sit on some other layer.
  return Is_Within(other->transform(), transform());
}

// A unit is told by its identity, which stays on its wreck; a prop by its
// damage control; what is left is either falling loose or standing still.
Loss_Cause Player_Damage_Control_CS::Cause_Of_Contact(const Collision& collision) {
  const Collider* other = collision.collider;
  if (!other) return Loss_Cause::Terrain;
  const Game_Object& object = other->gameObject();
  if (object.layer == layers::kWater) return Loss_Cause::Sea;
  if (const NPC_ID_CS* id = object.Get_Component_In_Parent<NPC_ID_CS>()) {
    switch (id->idProp.Type) {
      case Unit_Type::Sea: return Loss_Cause::Ship;
      case Unit_Type::Ground: return Loss_Cause::Ground_Unit;
      case Unit_Type::Air:
      case Unit_Type::Ace: return Loss_Cause::Aircraft;
    }
  }
  if (object.Get_Component_In_Parent<NPC_Damage_Control_Props_CS>()) return Loss_Cause::Prop;
  if (object.Get_Component_In_Parent<NPC_Damage_Control_Air_CS>()) return Loss_Cause::Aircraft;
  const Rigidbody* body = other->Attached_Rigidbody();
  if (body && !body->isKinematic) return Loss_Cause::Wreckage;
  return Loss_Cause::Terrain;
}

void Player_Damage_Control_CS::On_Collision_Enter(const Collision& collision) {
  if (isDead || Is_Own_Or_Harmless(collision)) return;
  const Loss_Cause cause = Cause_Of_Contact(collision);
  if (auto* prop = collision.collider->gameObject().Get_Component_In_Parent<NPC_Damage_Control_Props_CS>())
    prop->Set_Damage(0, std::numeric_limits<float>::infinity());
  Destroyed(cause);
}

void Player_Damage_Control_CS::Damaged() {
  isDamaged = true;
  for (const Ref<Particle_System>& smoke : smokeParticleSystems)
    if (smoke) smoke->main.startColor = damagedSmokeColor;
}

void Player_Damage_Control_CS::Dying() {
  isDying = true;
  for (const Ref<Particle_System>& fire : dyingParticleSystems)
    if (fire) fire->emission.enabled = true;
}

// A part becomes a body of its own; the root stays where the aircraft died.
void Player_Damage_Control_CS::Break_Away(Transform& part, bool pushedOut) {
  for (Mesh_Collider* collider : part.gameObject().Get_Components_In_Children<Mesh_Collider>()) {
    // Made convex before the body is added, since physics engines commonly cannot move a concave
    // mesh as a dynamic body.
    collider->convex = true;
    collider->gameObject().layer = layers::kDefault;
    collider->Set_Enabled(true);
  }
  Rigidbody& body = part.gameObject().Add_Component<Rigidbody>();
  body.mass = kPart_Mass;
  body.velocity = currentVelocity * kThrow_Factor;
  if (!pushedOut) return;
  const Vec3 away = part.Position() - transform().Position();
  // The push has the same speed at any distance from the centre. A part whose origin lies on the
  // centre has no direction to normalize, so it gets only the throw and the spin.
  if (glm::length(away) >= 1e-5f) body.velocity += kPush_Out_Speed * glm::normalize(away);
  body.angularVelocity = Vec3(Random::Range(-kMax_Spin, kMax_Spin), Random::Range(-kMax_Spin, kMax_Spin),
                              Random::Range(-kMax_Spin, kMax_Spin));
}

void Player_Damage_Control_CS::Destroyed(Loss_Cause cause) {
  if (isDead) return;
  isDead = true;
  lossCause = cause;
  Show_Hit_Points();  // empty, however it was lost
  Game_Object& root = gameObject();
  Scene& scene = root.scene();
  // The airframe's own colliders go: what falls is the parts, and the spot
  // where it died must not stay an invisible obstacle.
  for (Collider* collider : root.Get_Components<Collider>()) collider->Set_Enabled(false);
  if (Transform* part = mainPart.Get()) Break_Away(*part, false);
  for (const Ref<Transform>& sub : subParts)
    if (sub) Break_Away(*sub, true);
  if (Animator* animator = root.Get_Component_In_Children<Animator>()) animator->Set_Enabled(false);
  const Vec3 position = transform().Position();
  if (explosionPrefab) scene.Instantiate(explosionPrefab, position);
  if (Player_Camera_Control_CS* camera = Player_Camera_Control_CS::Instance.Get())
    camera->Player_Dead(mainPart ? mainPart : Ref<Transform>(transform()));
  Broadcast_Destroyed_Linkage(root);
  root.tag = "Finish";
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get()) score->Player_Dead(cause);
  scene.Destroy(*this);
}

// Holds back Update alone: Set_Damage and On_Collision_Enter do not test the flag.
void Player_Damage_Control_CS::Pause(bool paused) { isPaused = paused; }

}  // namespace sortie
