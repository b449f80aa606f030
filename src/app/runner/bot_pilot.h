#pragma once
// A pilot that needs no script. Each frame it reads the scene as it is (the
// player's aircraft, the radar's list of live enemies, the ground below and
// ahead) and works the on-screen controls the way a finger would: the stick,
// fire and the continue window's buttons. Tests, the balance table and the
// runner's --bot option fly whole missions with it.
#include <string>
#include <vector>

#include "game/player/loss_cause.h"
#include "platform/math/types.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {
class Player_Flying_Control_CS;
}

namespace sortie::runner {

enum class Bot_Mode {
  // Goes for the nearest enemy, leads it with the aircraft's own bullets,
  // fires when on target, keeps clear of the sea and the islands, and
  // continues after every loss.
  Hunt,
  // Noses over into the sea and gives up when the continue window asks.
  Dive,
};

// "hunt" or "dive"; false for anything else.
bool Parse_Bot_Mode(const std::string& text, Bot_Mode& mode);

struct Bot_Pilot_Settings {
  float safeHeight = 50;       // metres over the sea or the ground under which it climbs away
  float lookAheadTime = 4;     // seconds of flight checked for ground in the way
  float fireRange = 800;       // metres to the target inside which it fires (less if its bullets fly shorter)
  float bulletReachTime = 2.2f;  // seconds of bullet flight it counts on hitting within
  float breakOffDistance = 220;  // metres from a ground or sea target at which a pass ends
  float reattackDistance = 750;  // metres out at which it turns in for the next pass
  float extendTime = 3;          // seconds at most of flying straight out from a target too close to turn onto
  float fireAngle = 1.5f;      // degrees off the lead point it still fires at, besides the target's size
  float targetSwitchShare = 0.6f;  // a new target must be this much nearer than the current one
  float longestChase = 40;         // seconds on one target before it turns to another for as long
};

class Bot_Pilot {
 public:
  explicit Bot_Pilot(Bot_Mode mode, Bot_Pilot_Settings settings = {});

  // Works the controls for the coming frame of `dt` seconds: call it before
  // each frame runs. In a scene without an aircraft it does nothing.
  void Fly(float dt);

  Bot_Mode Mode() const { return mode; }
  // The enemy it is going for now (empty when none).
  const Ref<Transform>& Target() const { return target; }
  // Times it pressed Continue, and aircraft it has seen go down.
  int Continues() const { return continues; }
  int Losses() const { return int(lossCauses.size()); }
  // Why each aircraft it flew was lost, in order.
  const std::vector<Loss_Cause>& Loss_Causes() const { return lossCauses; }
  // Fire held down for the coming frame.
  bool Is_Firing() const { return fireHeld; }
  // Flying out from its target (or climbing away from the ground) rather than at it.
  bool Is_Extending() const { return extending; }
  bool Is_Climbing() const { return climbing; }

 private:
  // Where to fly in the coming frame, and whether to fire.
  struct Course {
    Vec3 direction;
    bool fire;
  };
  Course Hunt(const Player_Flying_Control_CS& flight, const Transform& self, float dt);
  // At the present target: its lead point, or out and round for another pass.
  Course Attack(const Player_Flying_Control_CS& flight, const Transform& self, float dt);
  void Answer_Continue_Window();
  void Choose_Target(Vec3 from);
  // Where to point the nose to hit the target: its lead point.
  Vec3 Aim_Point(Vec3 from, float bulletSpeed, float dt);
  // The direction to fly in after the ground has had its say.
  Vec3 Keep_Clear_Of_Ground(const Player_Flying_Control_CS& flight, const Transform& self, Vec3 wanted);
  void Steer(const Player_Flying_Control_CS& flight, const Transform& self, Vec3 direction);
  void Hold(const char* control, bool& held, bool down);

  Bot_Mode mode;
  Bot_Pilot_Settings settings;
  Ref<Transform> aircraft;  // the one the controls were last worked for
  Ref<Transform> target;
  float targetTime = 0;    // seconds on the present target
  Ref<Transform> givenUp;  // the target of a chase given up, left alone for a while
  float givenUpTime = 0;
  Ref<Transform> aimPart;  // the part of the target aimed at (a ship's turret)
  Vec3 lastAimPosition{0};
  Vec3 aimVelocity{0};
  bool aimTracked = false;
  bool fireHeld = false;
  bool climbing = false;  // pulling away from the ground until there is room again
  bool extending = false;  // flying out from the target to come round at it again
  float extendedTime = 0;  // seconds of the present run out
  float engagedTime = 0;   // seconds since the last run out ended
  int continues = 0;
  std::vector<Loss_Cause> lossCauses;
  Ref<Transform> lastLost;
};

}  // namespace sortie::runner
