#pragma once
// The registry of live enemy units, drawn as a symbol on the heading-up radar
// disc and as a marker over each enemy on the screen. The registry is also the
// candidate list of every target search (lock, homing, reticle distance).
#include "game/core/instance_slot.h"
#include "game/core/slot_dictionary.h"
#include "game/core/unit_type.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

namespace sortie {

class Image;
class Camera;

// One registered enemy.
struct Radar_Prop {
  Unit_Type Type = Unit_Type::Air;
  Ref<Transform> symbolRectTransform;  // the symbol on the disc
  Ref<Transform> markerTransform;      // the marker over the enemy on the screen
  Ref<Image> markerImage;
};

class Radar_Control_CS : public Behaviour {
 public:
  float radius = 240;        // disc radius in canvas units, standing for maxDist
  float maxDist = 400;       // metres; farther enemies sit on the rim
  float markerMinDist = 50;  // metres; nearer enemies get full-size markers

  Template airSymbolPrefab, groundSymbolPrefab, seaSymbolPrefab, aceSymbolPrefab;
  Template airMarkerPrefab, groundMarkerPrefab, seaMarkerPrefab, aceMarkerPrefab;

  // Live enemies by transform. A newcomer refills the latest freed slot or
  // else goes last, and target searches break ties in this order. Test each
  // key: a unit destroyed without its message leaves a dead one.
  Slot_Dictionary<Ref<Transform>, Radar_Prop> Radar_Prop_Dic;

  // The radar of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Radar_Control_CS> Instance;

  // Registers an enemy with its type code; any code outside 0..3 registers
  // nothing. Registering one twice keeps the first entry.
  void Set_Object(Unit_Type type, Transform& objectTransform);
  // Takes an enemy off, with its symbol and marker; an unknown one is ignored.
  void Remove_Object(Transform& objectTransform);


 protected:
  void Awake() override;
  void Start() override;
  void After_Camera_Update() override;

 private:
  Ref<Transform> radarPivotTransform;
  Ref<Camera> mainCamera;
  float initialFOV = 60;
};

}  // namespace sortie
