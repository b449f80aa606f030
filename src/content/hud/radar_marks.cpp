#include "content/hud/radar_marks.h"

#include "content/hud/hud_widgets.h"
#include "game/hud/radar_control.h"

namespace sortie::content {
namespace {

using hud::Add_Image;

// Each kind has its own shape, so the marks read apart on a small screen and
// for players who cannot tell the colours apart; the colour only backs it up.
struct Mark {
  Image_Shape shape;
  Vec4 colour;
};
const Mark kAir{Image_Shape::Circle, {1.0f, 0.32f, 0.26f, 1}};
const Mark kGround{Image_Shape::Rectangle, {1.0f, 0.72f, 0.25f, 1}};
const Mark kSea{Image_Shape::Diamond, {0.35f, 0.72f, 1.0f, 1}};
const Mark kAce{Image_Shape::Star, {0.86f, 0.45f, 1.0f, 1}};

// The filled shape on the disc.
Template Symbol(Mark mark) {
  return [mark](Game_Object& root) {
    root.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(mark.shape == Image_Shape::Star ? 18 : 14));
    Add_Image(root, mark.shape, mark.colour);
  };
}

// The same shape as an outline over the enemy, so the enemy stays visible
// inside it; the radar sets its place, size and opacity every frame.
Template Marker(Mark mark) {
  return [mark](Game_Object& root) {
    root.transform.Make_Rect().Anchor_At(Vec2(0.5f), Vec2(mark.shape == Image_Shape::Star ? 48 : 40));
    Image& image = Add_Image(root, mark.shape, mark.colour);
    image.hollow = true;
    image.lineWidth = 4;
    image.starInnerRatio = 0.5f;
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
