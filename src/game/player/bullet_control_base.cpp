#include "game/player/bullet_control_base.h"

#include "game/core/layers.h"
#include "game/enemy/damage_control_base.h"
#include "game/mission/score_manager.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

namespace sortie {

void Player_Bullet_Control_Base_CS::Start() {
  if (thisRigidbody) {
    thisRigidbody->velocity = transform().Forward() * initialSpeed;
  } else {
    Log::Error("Player_Bullet_Control_Base_CS on '" + gameObject().name + "': 'thisRigidbody' is not set.");
  }
  Take_Launch_Values();
  Start_Routine(Delete_Timer());
}

// The physics step of the frame after a salvo runs before the launch step, so
// a bullet fired point-blank can strike before it is launched. It then takes
// its launch values at the contact, in the same frame the launch step will
// run: the distance flown starts at the muzzle, not at the world's origin,
// and the salvo keeps one birth frame for its hits and its ends of life.
void Player_Bullet_Control_Base_CS::Take_Launch_Values() {
  if (launched) return;
  launched = true;
  initialPos = thisRigidbody ? thisRigidbody->Position() : transform().Position();
  bornFrame = int(Time::Frame_Count());
}

void Player_Bullet_Control_Base_CS::On_Collision_Enter(const Collision& collision) {
  if (isDead) return;
  isDead = true;
  Take_Launch_Values();

  // The struck object is the body's object when the collider has a body.
  Game_Object& struck = *collision.gameObject;
  Template* effect = nullptr;
  if (auto* damage = struck.Get_Component_In_Parent<NPC_Damage_Control_Base_CS>()) {
    Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
    if (score) score->Bullet_Hit(bornFrame);
    // After the sortie the hit still shows, but deals no damage.
    if (!score || !score->Is_Finished) {
      const float flown = glm::distance(initialPos, transform().Position());
      damage->Set_Damage(flown, attackPoint);
    }
    effect = &hitTargetPrefab;
  } else {
    effect = struck.layer == layers::kWater ? &hitWaterPrefab : &hitNonTargetPrefab;
  }
  if (*effect) gameObject().scene().Instantiate(*effect, collision.contacts.front().point);
  Remove_Body();
}

void Player_Bullet_Control_Base_CS::Remove_Body() {
  Scene& scene = gameObject().scene();
  if (thisRigidbody) scene.Destroy(*thisRigidbody);
  if (thisCollider) scene.Destroy(*thisCollider);
}

Routine Player_Bullet_Control_Base_CS::Delete_Timer() {
  co_await Wait_Seconds{lifeTime};
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get()) score->Bullet_Destroyed(bornFrame);
  gameObject().scene().Destroy(gameObject());
}

}  // namespace sortie
