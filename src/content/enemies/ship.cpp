#include <memory>

#include "content/effects/effects.h"
#include "content/effects/shells.h"
#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_parts.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/models.h"
#include "content/meshes/ship_meshes.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/physics/sphere_collider.h"

namespace sortie::content {
namespace {

// Down by the stern with a list to port, under the surface in 14 s.
Clip_Ref Sinking_Clip() {
  static const Clip_Ref clip = [] {
    auto c = std::make_shared<Animation_Clip>();
    c->name = "Ship_Sinking";
    c->duration = 14;
    c->Add_Curve(kShip_Body, Animated_Property::Local_Position, Key_Interpolation::Smooth)
        .Key(0, Vec3(0))
        .Key(4, Vec3(0, -2.5f, 0))
        .Key(14, Vec3(0, -16, 0));
    c->Add_Curve(kShip_Body, Animated_Property::Local_Rotation, Key_Interpolation::Smooth)
        .Key(0, Vec3(0))
        .Key(5, Vec3(-4, 0, -9))
        .Key(14, Vec3(-14, 0, -20));
    return Clip_Ref(c);
  }();
  return clip;
}

}  // namespace

// The follower that sails the ship along its path sits on the root; the
// hull and its turrets sit on "Body", which the sinking clip moves.
void Build_Patrol_Ship(Game_Object& root) {
  root.name = "Patrol_Ship";
  Identify(root, Unit_Type::Sea, "Patrol Ship", 800);
  Game_Object& body = root.scene().Create_Object(kShip_Body, &root.transform);
  Add_Warship_Model(body);
  Add_Box(body, Vec3(9, 9, 66), Vec3(0, 1.5f, -1));

  auto& animator = root.Add_Component<Animator>();
  animator.controller.Add_State("Sailing", nullptr);
  animator.controller.Add_State("Sinking", Sinking_Clip(), false);
  animator.controller.Add_Bool("Dead");
  animator.controller.Add_Transition("", "Sinking", {{"Dead", true}});

  for (const char* name : {"Turret_Front", "Turret_Rear"}) {
    Game_Object& turret = body.transform.Find(name)->gameObject();
    auto& hull = turret.Add_Component<Sphere_Collider>();
    hull.radius = 2.6f;
    hull.center = Vec3(0, 1, 0);
    Wire_Turret(turret, {.hitPoint = 80, .explosionPrefab = Build_Explosion_Effect});
    // Each turret covers its own end of the ship: the arc is measured from
    // the way it is mounted (the rear one faces aft), short of the bridge.
    Game_Object& barrel = turret.transform.Find("Barrel")->gameObject();
    Arm_Gun(turret, barrel,
            {.limitFlag = true,
             .traverseArc = {-140, 140},
             .elevationLimits = {-5, 70},
             .traverseSpeed = 40,
             .elevationSpeed = 30,
             .openFireAngle = 5,
             .visibleDist = 750,
             .fireTime = 2,
             .reloadTime = 3,
             .muzzles = {Vec3(0, 0, 7.0f)},
             .muzzleFireSize = 1.4f},
            {.speed = 320, .range = 850, .rate = 5, .spread = 1.0f, .burstRadius = 2.5f, .attackPoint = 4,
             .size = 1.3f});
  }
  Wire_Ship(root, {.hitPoint = 600, .explosionPrefab = Build_Explosion_Effect});
}

}  // namespace sortie::content
