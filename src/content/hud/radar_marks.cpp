#include "content/hud/radar_marks.h"

#include "content/hud/hud_widgets.h"
#include "game/hud/radar_control.h"

namespace sortie::content {
namespace {

using hud::Add_Image;

const Vec4 kAir{1.0f, 0.32f, 0.26f, 1};
const Vec4 kGround{1.0f, 0.72f, 0.25f, 1};
const Vec4 kSea{0.35f, 0.72f, 1.0f, 1};
const Vec4 kAce{0.86f, 0.45f, 1.0f, 1};

// A dot on the disc.
Template Symbol(Vec4 colour) {
  return [colour](Game_Object& root) {
    root.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(10));
    Add_Image(root, Image_Shape::Circle, colour);
  };
}

// A ring over the enemy on the screen; the radar sets its place, size and
// opacity every frame.
Template Marker(Vec4 colour) {
  return [colour](Game_Object& root) {
    root.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(22));
    Add_Image(root, Image_Shape::Ring, colour).lineWidth = 2;
  };
}

}  // namespace

void Set_Radar_Marks(Radar_Control_CS& radar) {
  radar.airSymbolPrefab = Symbol(kAir);
  radar.groundSymbolPrefab = Symbol(kGround);
  radar.seaSymbolPrefab = Symbol(kSea);
  radar.aceSymbolPrefab = Symbol(kAce);
  radar.airMarkerPrefab = Marker(kAir);
  radar.groundMarkerPrefab = Marker(kGround);
  radar.seaMarkerPrefab = Marker(kSea);
  radar.aceMarkerPrefab = Marker(kAce);
}

}  // namespace sortie::content
