#pragma once
// The identity of an enemy unit. It announces the unit to the score manager
// and the radar before its first frame, leaves the radar when the unit is
// destroyed, and books the kill for its damage control.
// The player's line-of-sight tests also use it to tell which unit a struck
// collider belongs to, so it sits on the unit's root object.
#include <string>

#include "game/core/messages.h"
#include "game/core/unit_type.h"
#include "platform/object/component.h"

namespace sortie {

struct NPC_ID_Prop {
  Unit_Type Type = Unit_Type::Air;
  std::string Name;  // kills are grouped by this name
  int Points = 0;    // all units of one Name carry the same Points
  // Among the enemies a mission must destroy. An uncounted unit still fights,
  // shows on the radar and scores its kill; only the win does not wait for it.
  bool Counted = true;
};

class NPC_ID_CS : public Behaviour, public Destroyed_Linkage_Receiver, public Ship_Destroyed_Receiver {
 public:
  NPC_ID_Prop idProp;

  // Called by the unit's damage control when it destroys the unit.
  void Send_Score(float bulletFlyingDist);

  void Destroyed_Linkage() override;
  void Ship_Destroyed() override;

  // The unit has had its destruction message; its object is a wreck.
  bool Is_Destroyed() const { return destroyed; }
  // On the radar now.
  bool Is_Registered() const { return registered; }

 protected:
  void Start() override;

 private:
  void Register();
  void Leave_Radar();
  bool announced = false;   // announced to the score manager
  bool registered = false;  // on the radar, so it leaves at most once
  bool destroyed = false;
};

}  // namespace sortie
