/*
 * Keeps a registry of enemy transforms, each with a symbol on the radar disc and a marker on the
 * screen, and places both after the camera update. Set_Object and Remove_Object create and destroy
 * those objects together with the entry. After_Camera_Update walks the registry and uses a pivot,
 * which copies the player's position and heading, to turn world positions into disc offsets. Start
 * creates that pivot and records the field of view that marker size is measured against, so
 * nothing is placed before it has run.
 */
#include "game/hud/radar_control.h"

#include <cmath>

#include "game/player/player_spawner.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace sortie {
namespace {

// A radar without a template for some kind still tracks that kind: it gets an
// empty object, so the entry and its removal work the same.
Game_Object& Make_Child(Scene& scene, const Template& tmpl, Transform& parent, const char* name) {
  if (tmpl) return scene.Instantiate(tmpl, parent.Position(), parent.Rotation(), &parent);
  Game_Object& empty = scene.Create_Object(name, &parent);
  empty.transform.Make_Rect();
  return empty;
}

// A player whose object is tagged "Finish" counts as absent even while its transform still exists.
bool Player_Present() {
  const Ref<Transform>& player = Player_Spawner_CS::Player_Transform;
  return player && !player->gameObject().Compare_Tag("Finish");
}

}  // namespace

void Radar_Control_CS::Awake() { Instance = this; }

void Radar_Control_CS::Start() {
  if (Camera* camera = Camera::Main()) {
    mainCamera = camera;
    initialFOV = camera->fieldOfView;
  }
  radarPivotTransform = gameObject().scene().Create_Object("Radar_Pivot").transform;
}

void Radar_Control_CS::Set_Object(Unit_Type type, Transform& objectTransform) {
  const Template* symbol = nullptr;
  const Template* marker = nullptr;
  switch (type) {
    case Unit_Type::Air: symbol = &airSymbolPrefab, marker = &airMarkerPrefab; break;
    case Unit_Type::Ground: symbol = &groundSymbolPrefab, marker = &groundMarkerPrefab; break;
    case Unit_Type::Sea: symbol = &seaSymbolPrefab, marker = &seaMarkerPrefab; break;
    case Unit_Type::Ace: symbol = &aceSymbolPrefab, marker = &aceMarkerPrefab; break;
    default: return;
  }
  const Ref<Transform> key(objectTransform);
  // Tested before anything is created: a second registration would otherwise leave a symbol and a
  // marker in the scene that no entry refers to.
  if (Radar_Prop_Dic.contains(key)) return;
  Scene& scene = gameObject().scene();
  Game_Object& symbolObject = Make_Child(scene, *symbol, transform(), "Radar_Symbol");
  Game_Object& markerObject = Make_Child(scene, *marker, transform(), "Radar_Marker");
  Radar_Prop prop;
  prop.Type = type;
  prop.symbolRectTransform = symbolObject.transform;
  prop.markerTransform = markerObject.transform;
  // The empty object from Make_Child has no Image, so this stays null and After_Camera_Update
  // skips the marker while still moving the symbol.
  prop.markerImage = markerObject.Get_Component_In_Children<Image>(true);
  Radar_Prop_Dic.Add(key, prop);
}

void Radar_Control_CS::Remove_Object(Transform& objectTransform) {
  const Ref<Transform> key(objectTransform);
  const Radar_Prop* prop = Radar_Prop_Dic.Find(key);
  if (!prop) return;
  Scene& scene = gameObject().scene();
  if (prop->symbolRectTransform) scene.Destroy(prop->symbolRectTransform->gameObject());
  if (prop->markerTransform) scene.Destroy(prop->markerTransform->gameObject());
  Radar_Prop_Dic.Remove(key);
}

void Radar_Control_CS::After_Camera_Update() {
  if (!Player_Present() || !radarPivotTransform) {
    // Only the markers are hidden; the symbols stay on the disc where they were last placed.
    Radar_Prop_Dic.For_Each([](const Ref<Transform>&, Radar_Prop& prop) {
      if (prop.markerImage) prop.markerImage->Set_Enabled(false);
    });
    return;
  }
  const Transform& player = *Player_Spawner_CS::Player_Transform;
  Transform& pivot = *radarPivotTransform;
  // Only the yaw is copied, so the aircraft's pitch and roll do not shift the symbols, and local x
  // and z mean right and ahead on the level.
  pivot.Set_Position_And_Rotation(player.Position(), Euler(0, player.Euler_Angles().y, 0));
  Camera* camera = mainCamera.Get();
  // Narrowing the view from 60 to 20 degrees gives a zoom of 3, so markers grow as the camera
  // zooms in.
  const float zoom = camera && camera->fieldOfView > 0 ? initialFOV / camera->fieldOfView : 1.0f;

  Radar_Prop_Dic.For_Each([&](const Ref<Transform>& enemy, Radar_Prop& prop) {
    if (!enemy) return;  // destroyed without its message
    const Vec3 enemyPosition = enemy->Position();
    const Vec3 local = pivot.Inverse_Transform_Point(enemyPosition);
    Vec2 offset(local.x, local.z);
    const float length = glm::length(offset);
    // Shrinking both parts by one factor keeps the bearing of a far enemy. With maxDist 400 and
    // radius 240, an offset of (600, 800) has length 1000, becomes (240, 320) and lands at (144,
    // 192), which is on the rim.
    if (length > maxDist) offset = length > 0.00001f ? offset * (maxDist / length) : Vec2(0);
    if (prop.symbolRectTransform)
      if (Rect_Transform* rect = prop.symbolRectTransform->Rect())
        rect->anchoredPosition = Vec2(Sign(offset.x) * radius * Clamp01(std::abs(offset.x) / maxDist),
                                      Sign(offset.y) * radius * Clamp01(std::abs(offset.y) / maxDist));

    if (!camera || !prop.markerImage || !prop.markerTransform) return;
    const Vec3 screen = camera->World_To_Screen_Point(enemyPosition);
    if (screen.z <= 0) {
      prop.markerImage->Set_Enabled(false);
      return;
    }
    prop.markerImage->Set_Enabled(true);
    prop.markerTransform->Set_Position(Vec3(screen.x, screen.y, 0));
    const float distance = glm::distance(player.Position(), enemyPosition);
    // Runs from 0 at markerMinDist to 1 at half of maxDist: with 50 and 400, an enemy at 125 m
    // gives 75 / 150 = 0.5, hence alpha 0.375 and scale 1.5 times zoom. Near markers are large and
    // faint, far ones small and stronger. The distance includes height, unlike the offset on the
    // disc.
    const float t = Clamp01((distance - markerMinDist) / (maxDist * 0.5f - markerMinDist));
    prop.markerImage->color.w = 0.05f + 0.65f * t;
    prop.markerTransform->Set_Local_Scale(Vec3((2.5f - 2.0f * t) * zoom));
  });
}

}  // namespace sortie
