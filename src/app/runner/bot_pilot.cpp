#include "app/runner/bot_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/runner/scripted_controls.h"
#include "game/core/general_settings.h"
#include "game/core/layers.h"
#include "game/enemy/damage_control_ship.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/npc_id.h"
#include "game/hud/radar_control.h"
#include "game/mission/continue_manager.h"
#include "game/mission/score_manager.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/math/numeric.h"
#include "platform/object/game_object.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace sortie::runner {
namespace {

constexpr float kDeg = 57.29578f;
const Vec3 kUp(0, 1, 0);

// Only the islands, the units on them and the sea count as ground.
constexpr int32_t kGround_Mask = layers::Bit(layers::kDefault) | layers::Bit(layers::kWater);

bool Is_Flying_Unit(const Game_Object* object) {
  const NPC_ID_CS* id = object ? object->Get_Component_In_Parent<NPC_ID_CS>() : nullptr;
  return id && (id->idProp.Type == Unit_Type::Air || id->idProp.Type == Unit_Type::Ace);
}

// Height of the ground (or the sea, at 0) under a point.
float Ground_Under(Vec3 at) {
  Raycast_Hit hit;
  const Vec3 from(at.x, std::max(at.y, 0.0f) + 400.0f, at.z);
  if (Physics::Raycast(from, Vec3(0, -1, 0), hit, from.y + 1, kGround_Mask) && !Is_Flying_Unit(hit.gameObject))
    return std::max(hit.point.y, 0.0f);
  return 0;
}

Vec3 Horizontal(Vec3 v) {
  const Vec3 h(v.x, 0, v.z);
  const float length = glm::length(h);
  return length > 1e-4f ? h / length : Vec3(0, 0, 1);
}

// A stick deflection that comes out of the dead zone as `wanted`.
float Past_Dead_Zone(float wanted, float threshold) {
  if (std::abs(wanted) < 1e-3f) return 0;
  return std::clamp(wanted + threshold * Sign(wanted), -1.0f, 1.0f);
}

// The first time at which a bullet of `speed` fired from the origin meets a
// target at `offset` moving at `velocity`; 0 when it never can.
float Intercept_Time(Vec3 offset, Vec3 velocity, float speed) {
  const float a = glm::dot(velocity, velocity) - speed * speed;
  const float b = 2 * glm::dot(offset, velocity);
  const float c = glm::dot(offset, offset);
  if (std::abs(a) < 1e-6f) return b < 0 ? -c / b : 0;
  const float disc = b * b - 4 * a * c;
  if (disc < 0) return 0;
  const float root = std::sqrt(disc);
  const float t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
  const float t = std::min(t1, t2) > 0 ? std::min(t1, t2) : std::max(t1, t2);
  return t > 0 ? t : 0;
}

// Nothing solid between the aircraft and the aim point but the target.
bool In_Clear_Sight(Vec3 from, Vec3 to, const Transform& target) {
  Raycast_Hit hit;
  if (!Physics::Linecast(from, to, hit, layers::kLine_Of_Sight_Mask)) return true;
  for (const Transform* t = &hit.gameObject->transform; t; t = t->Parent())
    if (t == &target) return true;
  return false;
}

// A live fighter behind the aircraft, within its guns' reach, nose on it.
const NPC_Fighter_Control_CS* Chaser_On_Tail(const Transform& self) {
  constexpr float kReach = 420, kCone = 15;
  const Vec3 position = self.Position();
  for (const NPC_Fighter_Control_CS* pilot : self.gameObject().scene().Find_Objects_Of_Type<NPC_Fighter_Control_CS>()) {
    const Transform& fighter = pilot->transform();
    const Vec3 toSelf = position - fighter.Position();
    const float distance = glm::length(toSelf);
    if (distance > kReach || distance < 1) continue;
    if (glm::dot(self.Forward(), toSelf) < 0) continue;  // ahead of us: a head-on pass, fought as one
    if (glm::dot(fighter.Forward(), toSelf / distance) > std::cos(kCone / kDeg)) return pilot;
  }
  return nullptr;
}

// The radius of the tightest loop the aircraft flies at full stick.
float Turn_Radius(const Player_Flying_Control_CS& flight) {
  const float turnRate = std::max(flight.pitchSpeed * (1 - flight.joystickThreshold) / kDeg, 0.1f);
  return std::max(flight.Current_Speed(), 1.0f) / turnRate;
}

}  // namespace

bool Parse_Bot_Mode(const std::string& text, Bot_Mode& mode) {
  if (text == "hunt") {
    mode = Bot_Mode::Hunt;
    return true;
  }
  if (text == "dive") {
    mode = Bot_Mode::Dive;
    return true;
  }
  return false;
}

Bot_Pilot::Bot_Pilot(Bot_Mode mode, Bot_Pilot_Settings settings) : mode(mode), settings(settings) {}

void Bot_Pilot::Hold(const char* control, bool& held, bool down) {
  if (held == down) return;
  held = down;
  Press_Control(control, down);
}

void Bot_Pilot::Fly(float dt) {
  const Ref<Transform>& player = Player_Spawner_CS::Player_Transform;
  if (!player || !Score_Manager_CS::Instance) return;
  if (player != aircraft) {
    // A new aircraft (or a new scene): the controls were let go with the
    // last one's window and HUD.
    aircraft = player;
    fireHeld = false;
    climbing = false;
    aimTracked = false;
  }
  const bool down = player->gameObject().Compare_Tag("Finish");
  if (down && player != lastLost) {
    lastLost = player;
    lossCauses.push_back(Score_Manager_CS::Instance->Last_Loss_Cause());
  }
  if (down || Score_Manager_CS::Instance->Is_Finished) {
    Answer_Continue_Window();
    return;
  }
  const Player_Flying_Control_CS* flight = player->gameObject().Get_Component<Player_Flying_Control_CS>();
  if (!flight) return;
  const Transform& self = *player;
  if (mode == Bot_Mode::Dive) {
    Hold("fire", fireHeld, false);
    Steer(*flight, self, glm::normalize(Horizontal(self.Forward()) * 0.3f - kUp));
    return;
  }

  const Course course = Hunt(*flight, self, dt);
  Steer(*flight, self, course.direction);
  Hold("fire", fireHeld, course.fire);
}

Bot_Pilot::Course Bot_Pilot::Hunt(const Player_Flying_Control_CS& flight, const Transform& self, float dt) {
  const Vec3 position = self.Position();
  const Vec3 forward = self.Forward();
  const Ref<Transform> before = target;
  targetTime += dt;
  givenUpTime += dt;
  Choose_Target(position);
  if (target != before) extending = false;
  Course course{Horizontal(forward), false};
  if (target) {
    course = Attack(flight, self, dt);
  } else {
    // Nothing left to fight: cruise back toward the middle of the map.
    const Vec3 home(0, 150, 500);
    const Vec3 toHome = home - position;
    if (glm::length(Vec3(toHome.x, 0, toHome.z)) > 600) course.direction = glm::normalize(toHome);
  }
  // A fighter sitting on the tail with its guns on the aircraft is shaken
  // off by turning hard, unless a shot of its own is lined up.
  if (!course.fire) {
    if (const NPC_Fighter_Control_CS* chaser = Chaser_On_Tail(self)) {
      const float side = glm::dot(chaser->transform().Position() - position, self.Right()) > 0 ? -1.0f : 1.0f;
      course.direction = glm::normalize(self.Right() * side + Horizontal(forward) * 0.3f);
    }
  }
  const Vec3 clear = Keep_Clear_Of_Ground(flight, self, course.direction);
  if (clear != course.direction) course = {clear, false};
  return course;
}

Bot_Pilot::Course Bot_Pilot::Attack(const Player_Flying_Control_CS& flight, const Transform& self, float dt) {
  const Vec3 position = self.Position();
  const Vec3 forward = self.Forward();
  const Vec3 aim = Aim_Point(position, flight.bulletSpeed, dt);
  const Vec3 toAim = aim - position;
  const float distance = glm::length(toAim);
  Course course{distance > 1e-3f ? toAim / distance : forward, false};
  const float size = 4.0f;
  const float off = std::acos(std::clamp(glm::dot(forward, course.direction), -1.0f, 1.0f)) * kDeg;
  const float range = std::min(settings.fireRange, flight.bulletSpeed * settings.bulletReachTime);
  course.fire = distance < range && off < settings.fireAngle + std::atan2(size, distance) * kDeg;
  const NPC_ID_CS* id = target->gameObject().Get_Component<NPC_ID_CS>();
  const bool surface = id && (id->idProp.Type == Unit_Type::Ground || id->idProp.Type == Unit_Type::Sea);
  if (surface) {
    // Guns on the ground are fought in passes: in, fire, out of their reach
    // and round again, never circling over them.
    if (distance < settings.breakOffDistance) extending = true;
    if (distance > settings.reattackDistance) extending = false;
    if (extending) {
      course.direction = glm::normalize(Horizontal(position - aim) + kUp * 0.25f);
    } else if (distance < range * 1.3f && !In_Clear_Sight(position, aim, *target)) {
      // A ridge of its island hides it: climb toward it until it shows,
      // then come down on it more steeply.
      course = {glm::normalize(Horizontal(toAim) + kUp), false};
    }
  } else {
    // A target inside the tightest circle the aircraft can fly cannot be
    // turned onto: fly straight out to room enough, then come round. A
    // chaser that sticks to the tail is turned into at last.
    const float radius = Turn_Radius(flight);
    if (!extending && distance < 2 * radius && off > 60 && engagedTime > settings.extendTime * 2) {
      extending = true;
      extendedTime = 0;
    }
    if (distance > 5 * radius || off < 20 || extendedTime > settings.extendTime) extending = false;
    if (extending) course.direction = Horizontal(forward);
  }
  if (extending) course.fire = false;
  extendedTime = extending ? extendedTime + dt : 0;
  engagedTime = extending ? 0 : engagedTime + dt;
  return course;
}

void Bot_Pilot::Answer_Continue_Window() {
  Hold("fire", fireHeld, false);
  const Continue_Manager_CS* window = Continue_Manager_CS::Instance.Get();
  if (!window) return;
  using State = Continue_Manager_CS::State;
  if (window->Current_State() == State::Continue) {
    if (mode == Bot_Mode::Hunt) {
      Click("Continue_Button");
      ++continues;
    } else {
      Click("Give_Up_Button");
    }
  } else if (window->Current_State() == State::Warning) {
    Click("Give_Up_Confirm_Button");
  }
}

void Bot_Pilot::Choose_Target(Vec3 from) {
  const Radar_Control_CS* radar = Radar_Control_CS::Instance.Get();
  if (!radar) {
    target.Reset();
    return;
  }
  Ref<Transform> nearest;
  float nearestDistance = std::numeric_limits<float>::infinity();
  bool currentLive = false;
  float currentDistance = 0;
  radar->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& unit, const Radar_Prop&) {
    if (!unit) return;
    const NPC_ID_CS* id = unit->gameObject().Get_Component<NPC_ID_CS>();
    if (id && id->Is_Destroyed()) return;
    if (unit == givenUp && givenUpTime < settings.longestChase && radar->Radar_Prop_Dic.size() > 1) return;
    const float distance = glm::distance(from, unit->Position());
    if (unit == target) {
      currentLive = true;
      currentDistance = distance;
    }
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = unit;
    }
  });
  // Keeps to its target unless another is clearly nearer: switching back and
  // forth between two at a like distance would hit neither. A chase that
  // goes on and on (led away by a fighter it cannot catch) is given up for
  // a while.
  if (currentLive && targetTime > settings.longestChase) {
    givenUp = target;
    givenUpTime = 0;
    currentLive = false;
  }
  if (currentLive && nearestDistance > currentDistance * settings.targetSwitchShare) return;
  if (nearest != target) targetTime = 0;
  target = nearest;
}

Vec3 Bot_Pilot::Aim_Point(Vec3 from, float bulletSpeed, float dt) {
  Ref<Transform> part = target;
  // A ship goes down through its turrets: aim at the nearest one standing.
  if (auto* ship = target->gameObject().Get_Component<NPC_Damage_Control_Ship_CS>()) {
    float best = std::numeric_limits<float>::infinity();
    for (NPC_Damage_Control_Ship_Turret_CS* turret :
         ship->gameObject().Get_Components_In_Children<NPC_Damage_Control_Ship_Turret_CS>()) {
      if (turret->Is_Dead()) continue;
      const float distance = glm::distance(from, turret->transform().Position());
      if (distance < best) {
        best = distance;
        part = turret->transform();
      }
    }
  }
  const NPC_ID_CS* id = target->gameObject().Get_Component<NPC_ID_CS>();
  const bool onTheSurface = id && (id->idProp.Type == Unit_Type::Ground || id->idProp.Type == Unit_Type::Sea);
  // Units on the ground stand on their origin: aim at their middle. A
  // ship's turret sits low on the deck: aim at its top, over the hull.
  const float lift = part != target ? 3.0f : onTheSurface ? 1.5f : 0.0f;
  const Vec3 at = part->Position() + Vec3(0, lift, 0);
  if (aimTracked && part == aimPart && dt > 0) {
    aimVelocity = glm::mix(aimVelocity, (at - lastAimPosition) / dt, 0.3f);
  } else {
    aimVelocity = Vec3(0);
  }
  aimPart = part;
  lastAimPosition = at;
  aimTracked = true;
  const float t = bulletSpeed > 0 ? Intercept_Time(at - from, aimVelocity, bulletSpeed) : 0;
  return at + aimVelocity * t;
}

Vec3 Bot_Pilot::Keep_Clear_Of_Ground(const Player_Flying_Control_CS& flight, const Transform& self, Vec3 wanted) {
  const Vec3 position = self.Position();
  const Vec3 forward = self.Forward();
  const float speed = std::max(flight.Current_Speed(), 1.0f);
  // The height a dive at the present angle loses while it is pulled out.
  const float radius = Turn_Radius(flight);
  const float sinDive = std::max(-forward.y, 0.0f);
  const float pullOutLoss = radius * (1 - std::sqrt(1 - sinDive * sinDive)) + speed * 0.5f * sinDive;

  float clearance = position.y - Ground_Under(position) - pullOutLoss;
  // The ground ahead along the present course, up to a few seconds out.
  const Vec3 level = Horizontal(forward);
  for (float t = 1; t <= settings.lookAheadTime; t += 1) {
    const Vec3 ahead = position + level * (speed * t * std::sqrt(1 - sinDive * sinDive));
    const float height = position.y + std::min(forward.y, 0.0f) * speed * std::min(t, 1.0f) - Ground_Under(ahead);
    clearance = std::min(clearance, height);
  }
  if (clearance < settings.safeHeight) climbing = true;
  if (clearance > settings.safeHeight + 30) climbing = false;
  if (climbing) {
    const Vec3 climb = glm::normalize(level + kUp * 0.8f);
    return wanted.y > climb.y ? wanted : climb;
  }
  // Lower than twice the safe height, no dive steeper than the room left allows.
  const float room = clearance - settings.safeHeight;
  const float steepest = std::clamp(room / (radius * 2 + speed), 0.0f, 0.8f);
  if (wanted.y < -steepest) {
    const Vec3 flat = Horizontal(wanted);
    const float c = std::sqrt(1 - steepest * steepest);
    return flat * c - kUp * steepest;
  }
  return wanted;
}

// Rolls the wanted direction into the plane of the wings' lift (straight up
// from the cockpit) and pulls; small corrections below the nose are pushed.
void Bot_Pilot::Steer(const Player_Flying_Control_CS& flight, const Transform& self, Vec3 direction) {
  const Vec3 local = glm::inverse(self.Rotation()) * direction;
  const float off = std::acos(std::clamp(local.z, -1.0f, 1.0f)) * kDeg;
  const bool push = local.y < 0 && off < 10;
  const float roll = (push ? std::atan2(-local.x, -local.y) : std::atan2(local.x, local.y)) * kDeg;
  // Near the target a big roll for a small error only shakes the aim.
  const float rollInput = std::clamp(roll / 40, -1.0f, 1.0f) * std::min(1.0f, off / 3);
  const float aligned = std::max(0.0f, std::cos(roll / kDeg));
  float pitchInput = off > 60 ? 1.0f : std::clamp(off / 20, 0.0f, 1.0f) * aligned;
  if (push) pitchInput = std::min(1.0f, 2 * pitchInput);  // the nose drops at half rate
  float vertical = push ? pitchInput : -pitchInput;
  if (General_Settings_CS::Current_Option_Data.Invert_Pitch) vertical = -vertical;
  const float threshold = flight.joystickThreshold;
  Set_Stick(Past_Dead_Zone(rollInput, threshold), Past_Dead_Zone(vertical, threshold));
}

}  // namespace sortie::runner
