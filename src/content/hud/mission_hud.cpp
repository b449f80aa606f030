#include "content/hud/mission_hud.h"

#include "content/hud/hud_widgets.h"
#include "content/hud/radar_marks.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "game/hud/barrel_indicator.h"
#include "game/hud/boost_indicator.h"
#include "game/hud/fps_counter.h"
#include "game/hud/hit_direction_indicator.h"
#include "game/hud/hit_point_indicator.h"
#include "game/hud/mission_status.h"
#include "game/hud/locked_marker_control.h"
#include "game/hud/radar_control.h"
#include "game/hud/reticle_control.h"
#include "game/input/touch_event_listener.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/slider.h"

namespace sortie::content {
namespace {

using namespace hud;
using Listener = Touch_Event_Listener_CS;

// Fill and lit colour work as a pair. The resting look is a tint on the lit colour and cannot go
// above 1, so keep the lit channels at or above those of the fill, as they are now, or the resting
// disc comes out darker than the fill.
const Vec4 kButton_Fill{0.10f, 0.14f, 0.20f, 0.45f};
const Vec4 kButton_Ring{1, 1, 1, 0.7f};
const Vec4 kButton_Lit{0.30f, 0.62f, 0.95f, 0.85f};
const Vec4 kLabel_Colour{0.85f, 0.95f, 1.0f, 0.95f};
const Vec4 kWarning_Colour{1.0f, 0.28f, 0.16f, 1.0f};

// Pointer-down and pointer-up of a control call the listener's pair.
template <void (Listener::*Down)(), void (Listener::*Up)()>
void Bind(Pointer_Trigger& trigger, Listener& listener) {
  // Both handlers hold their own copy of the reference, because they run long after this function
  // has returned, and they test it at the press in case the listener is gone. The two methods are
  // template arguments, so the handlers need not store them.
  const Ref<Listener> l(listener);
  trigger.onPointerDown = [l] { if (l) (l.Get()->*Down)(); };
  trigger.onPointerUp = [l] { if (l) (l.Get()->*Up)(); };
}

Pointer_Trigger& Add_Button(Scene& scene, Transform& canvas, const char* control, const char* name,
                            const char* english, const char* japanese, Vec2 offset, float size) {
  // Anchored at the bottom right of the screen, so x offsets are negative and y offsets positive.
  // The one size gives the disc's width and height and also scales the label: 150 gives a font
  // size of 30, and 84 gives 16.8, cut to 16.
  Game_Object& button = Rect_Object(scene, name, canvas, Vec2(1, 0), Vec2(size), offset);
  Image& disc = Add_Image(button, Image_Shape::Circle, kButton_Fill);
  disc.raycastTarget = true;  // the touch area
  Add_Image(Rect_Object(scene, "Ring", button.transform, Vec2(0.5f), Vec2(size), Vec2(0)), Image_Shape::Ring, kButton_Ring);
  Add_Label(Rect_Object(scene, "Label", button.transform, Vec2(0.5f), Vec2(size, 30), Vec2(0)), english, japanese,
            int(size * 0.2f), Text_Anchor::Middle_Center);
  auto& trigger = button.Add_Component<Pointer_Trigger>();
  // This is the control's own name, such as "fire"; it is separate from the object's name, such as
  // "Fire_Button".
  trigger.controlName = control;
  // Replaces the fill colour given to the disc above: the disc becomes lit, and the trigger's
  // resting tint brings it back to the fill.
  Light_When_Pressed(trigger, disc, kButton_Fill, kButton_Lit);
  return trigger;
}

On_Screen_Joystick& Add_Stick(Scene& scene, Transform& canvas, Listener& listener) {
  Game_Object& stick = Rect_Object(scene, "Joystick", canvas, Vec2(0, 0), Vec2(220), Vec2(50, 40));
  Add_Image(stick, Image_Shape::Circle, Vec4(0.10f, 0.14f, 0.20f, 0.35f)).raycastTarget = true;
  Add_Image(Rect_Object(scene, "Rim", stick.transform, Vec2(0.5f), Vec2(220), Vec2(0)), Image_Shape::Ring,
            Vec4(1, 1, 1, 0.55f));
  // The knob's image ignores touches, so a finger that lands on it still reaches the large disc
  // beneath, and the stick can be taken hold of anywhere on its 220 units.
  Game_Object& knob = Rect_Object(scene, "Knob", stick.transform, Vec2(0.5f), Vec2(90), Vec2(0));
  Add_Image(knob, Image_Shape::Circle, Vec4(0.92f, 0.95f, 1.0f, 0.8f));
  auto& joystick = stick.Add_Component<On_Screen_Joystick>();
  joystick.knob = knob.transform;
  // Two components share the stick: the joystick has the knob, and this trigger tells the listener
  // when the stick is touched and let go.
  auto& trigger = stick.Add_Component<Pointer_Trigger>();
  trigger.controlName = "stick";
  Bind<&Listener::joystickDown, &Listener::joystickUp>(trigger, listener);
  return joystick;
}

// A small light inside the view button, lit while the cockpit view is on.
Image& Add_View_Light(Scene& scene, Transform& viewButton) {
  // The point (0.5, 0.2) is anchor and pivot at once. In a button of 84 the anchor is 16.8 units
  // up and the light's own pivot 2.8, so its lower edge sits 14 units above the button's.
  Game_Object& light = Rect_Object(scene, "Cockpit_View_Indicator", viewButton, Vec2(0.5f, 0.2f), Vec2(14), Vec2(0));
  return Add_Image(light, Image_Shape::Circle, Vec4(0.45f, 1.0f, 0.55f, 1.0f));
}

void Add_Controls(Scene& scene, Transform& canvas, Listener& listener, Mission_HUD& out) {
  out.joystick = &Add_Stick(scene, canvas, listener);
  // Fire takes up 60 to 210 units from the right edge and boost 235 to 335, which leaves 25
  // between them. Zoom starts 25 above boost and view 25 above fire. Check these gaps when a size
  // or an offset changes.
  Bind<&Listener::FireButtonDown, &Listener::FireButtonUp>(
      Add_Button(scene, canvas, "fire", "Fire_Button", "FIRE", "射撃", Vec2(-60, 60), 150), listener);
  Bind<&Listener::BoostButtonDown, &Listener::BoostButtonUp>(
      Add_Button(scene, canvas, "boost", "Boost_Button", "BOOST", "加速", Vec2(-235, 40), 100), listener);
  Bind<&Listener::ZoomButtonDown, &Listener::ZoomButtonUp>(
      Add_Button(scene, canvas, "zoom", "Zoom_Button", "ZOOM", "ズーム", Vec2(-210, 165), 84), listener);
  // Kept in a variable, unlike the other buttons, because the light has to be made as its child.
  Pointer_Trigger& view = Add_Button(scene, canvas, "view", "View_Button", "VIEW", "視点", Vec2(-100, 235), 84);
  Bind<&Listener::ViewButtonDown, &Listener::ViewButtonUp>(view, listener);
  out.viewIndicator = &Add_View_Light(scene, view.transform());
}

void Add_Boost_Gauge(Scene& scene, Transform& canvas) {
  Game_Object& gauge = Rect_Object(scene, "Boost_Gauge", canvas, Vec2(0, 1), Vec2(240, 16), Vec2(32, -52));
  auto& indicator = gauge.Add_Component<UI_Boost_Indicator_CS>();
  indicator.boostSlider = Add_Gauge(scene, gauge, Vec4(0.35f, 0.75f, 1.0f, 0.95f));
  // The label is placed on the canvas, not inside the gauge. Its box runs from 22 to 46 units
  // below the top edge and the bar starts at 52, leaving 6 between; the barrel gauge repeats the
  // pair 60 units lower.
  Game_Object& label = Rect_Object(scene, "Boost_Label", canvas, Vec2(0, 1), Vec2(240, 24), Vec2(32, -22));
  indicator.labelText = Add_Label(label, "BOOST", "ブースト", 18, Text_Anchor::Lower_Left);
  indicator.labelNormalColor = kLabel_Colour;
  indicator.labelEmptyColor = kWarning_Colour;
}

void Add_Barrel_Gauge(Scene& scene, Transform& canvas) {
  Game_Object& gauge = Rect_Object(scene, "Barrel_Gauge", canvas, Vec2(0, 1), Vec2(240, 16), Vec2(32, -112));
  auto& indicator = gauge.Add_Component<UI_Barrel_Indicator_CS>();
  indicator.temperatureSlider = Add_Gauge(scene, gauge, Vec4(1.0f, 0.62f, 0.22f, 0.95f));
  Game_Object& label = Rect_Object(scene, "Barrel_Label", canvas, Vec2(0, 1), Vec2(240, 24), Vec2(32, -82));
  indicator.labelText = Add_Label(label, "GUN TEMP", "銃身温度", 18, Text_Anchor::Lower_Left);
  indicator.labelNormalColor = kLabel_Colour;
  indicator.labelOverHeatingColor = kWarning_Colour;
  // Placed by a share of the screen, 70% up and centred, instead of next to the gauge, so the
  // warning shows where the player is looking.
  Game_Object& notice = Rect_Object(scene, "Over_Heating_Text", canvas, Vec2(0.5f, 0.7f), Vec2(600, 60), Vec2(0));
  indicator.overHeatingText = Add_Label(notice, "OVERHEAT", "オーバーヒート", 40, Text_Anchor::Middle_Center, kWarning_Colour);
  // The source sits on the same object as the indicator, which is handed only the sound. It must
  // not play on awake, or the alarm could sound as the mission begins.
  Audio_Source& alarm = Add_Effect_Source(gauge);
  alarm.playOnAwake = false;
  indicator.overHeatingSound = Overheat_Alarm_Sound();
}

// Under the gun temperature, built the same way, green while the aircraft
// holds; a red wash over it flashes at each hit.
void Add_Hit_Point_Gauge(Scene& scene, Transform& canvas) {
  Game_Object& gauge = Rect_Object(scene, "Hit_Point_Gauge", canvas, Vec2(0, 1), Vec2(240, 16), Vec2(32, -172));
  auto& indicator = gauge.Add_Component<UI_Hit_Point_Indicator_CS>();
  indicator.hitPointSlider = Add_Gauge(scene, gauge, Vec4(0.45f, 0.92f, 0.5f, 0.95f));
  indicator.hitPointSlider->Set_Value(1);
  Game_Object& flash = scene.Create_Object("Hit_Flash", &gauge.transform);
  flash.transform.Make_Rect().Fill_Parent();
  Image& wash = Add_Image(flash, Image_Shape::Rounded_Rectangle, Vec4(0));
  wash.cornerRadius = 5;
  indicator.flashImage = wash;
  indicator.flashColor = Vec4(1.0f, 0.3f, 0.2f, 0.6f);  // the level still shows through
  Game_Object& label = Rect_Object(scene, "Hit_Point_Label", canvas, Vec2(0, 1), Vec2(240, 24), Vec2(32, -142));
  indicator.labelText = Add_Label(label, "HP", "耐久", 18, Text_Anchor::Lower_Left);
  indicator.labelNormalColor = kLabel_Colour;
  indicator.labelLowColor = kWarning_Colour;
}

// Red arrowheads, long and narrow so their point reads at a glance, on a
// ring round the reticle inside the stick, the buttons and the gauges.
void Add_Hit_Direction(Scene& scene, Transform& canvas) {
  Game_Object& holder = scene.Create_Object("Hit_Direction", &canvas);
  holder.transform.Make_Rect().Fill_Parent();
  auto& indicator = holder.Add_Component<UI_Hit_Direction_CS>();
  for (int i = 0; i < 4; ++i) {
    Game_Object& mark = Rect_Object(scene, "Hit_Direction_Cue", holder.transform, Vec2(0.5f), Vec2(26, 42), Vec2(0));
    mark.transform.Rect()->pivot = Vec2(0.5f);
    indicator.cueImages.emplace_back(Add_Image(mark, Image_Shape::Triangle, Vec4(1.0f, 0.22f, 0.12f, 0)));
  }
}

// Right under the radar, right-aligned with it: the objective, then the
// count of enemies left or the points against the target.
void Add_Mission_Status(Scene& scene, Transform& canvas) {
  Game_Object& status = Rect_Object(scene, "Mission_Status", canvas, Vec2(1, 1), Vec2(440, 60), Vec2(-28, -242));
  auto& lines = status.Add_Component<UI_Mission_Status_CS>();
  Game_Object& objective = Rect_Object(scene, "Objective_Text", status.transform, Vec2(1, 1), Vec2(440, 26), Vec2(0));
  lines.objectiveText = Add_Label(objective, "", "", 18, Text_Anchor::Upper_Right, kLabel_Colour);
  Game_Object& count = Rect_Object(scene, "Enemies_Left_Text", status.transform, Vec2(1, 1), Vec2(440, 30), Vec2(0, -28));
  lines.countText = Add_Label(count, "", "", 24, Text_Anchor::Upper_Right, Vec4(1, 1, 1, 0.95f));
}

void Add_Frame_Counter(Scene& scene, Transform& canvas) {
  Game_Object& counter = Rect_Object(scene, "FPS_Counter", canvas, Vec2(1, 1), Vec2(160, 28), Vec2(-28, -18));
  counter.Add_Component<UI_FPS_Counter_CS>().thisText =
      Add_Label(counter, "", "", 18, Text_Anchor::Upper_Right, Vec4(1, 1, 1, 0.7f));
}

void Add_Lock_Marker(Scene& scene, Transform& canvas) {
  Game_Object& marker = Rect_Object(scene, "Locked_Marker", canvas, Vec2(0.5f), Vec2(64), Vec2(0));
  Image& ring = Add_Image(marker, Image_Shape::Ring, Vec4(1.0f, 0.25f, 0.2f, 0.9f));
  ring.lineWidth = 3;
  // The control goes on the canvas object, not on the marker, so it does not depend on the
  // marker's object being active.
  canvas.gameObject().Add_Component<Locked_Marker_Control_CS>().lockedMarkerImage = ring;
}

// Crosshair and ring in the radar's green, each stroke edged dark so it
// reads against bright sky and glittering sea alike on a small screen.
void Add_Reticle(Scene& scene, Transform& canvas) {
  const Vec4 bright{0.6f, 1.0f, 0.65f, 0.95f};
  const Vec4 edge{0.0f, 0.08f, 0.04f, 0.55f};
  // A holder without size marks the centre of the screen and carries the control. The two rings
  // are children of the crosshair's object, so they move with it.
  Game_Object& holder = Rect_Object(scene, "Reticle", canvas, Vec2(0.5f), Vec2(0), Vec2(0));
  Game_Object& sight = Rect_Object(scene, "Reticle_Image", holder.transform, Vec2(0.5f), Vec2(52), Vec2(0));
  Image& cross = Add_Image(sight, Image_Shape::Crosshair, bright);
  cross.lineWidth = 3;
  // Made before the bright ring so that it lies beneath. At 6 wide against 2.5, and nearly the
  // same diameter, it leaves a dark line on both sides of the bright one.
  Add_Image(Rect_Object(scene, "Reticle_Edge", sight.transform, Vec2(0.5f), Vec2(90), Vec2(0)), Image_Shape::Ring, edge)
      .lineWidth = 6;
  Add_Image(Rect_Object(scene, "Reticle_Ring", sight.transform, Vec2(0.5f), Vec2(88), Vec2(0)), Image_Shape::Ring, bright)
      .lineWidth = 2.5f;
  holder.Add_Component<Reticle_Control_CS>().reticleImage = cross;
}

void Add_Radar(Scene& scene, Transform& canvas) {
  Game_Object& radar = Rect_Object(scene, "Radar", canvas, Vec2(1, 1), Vec2(180), Vec2(-28, -52));
  Add_Image(radar, Image_Shape::Circle, Vec4(0.04f, 0.16f, 0.10f, 0.45f));
  Add_Image(Rect_Object(scene, "Rim", radar.transform, Vec2(0.5f), Vec2(180), Vec2(0)), Image_Shape::Ring,
            Vec4(0.5f, 1.0f, 0.6f, 0.6f))
      .lineWidth = 2;
  // The player's mark is a fixed picture at the centre and is not handed to the control.
  Add_Image(Rect_Object(scene, "Player", radar.transform, Vec2(0.5f), Vec2(12, 16), Vec2(0)), Image_Shape::Triangle,
            Vec4(1, 1, 1, 0.9f));
  auto& control = radar.Add_Component<Radar_Control_CS>();
  // The drawn disc reaches 90 units from the centre, so a mark at the full radius of 82 is still 8
  // units inside the rim.
  control.radius = 82;  // the disc's radius in canvas units
  Set_Radar_Marks(control);
}

// Top middle: the countdown of a time-limited mission under its label; the
// label is part of it, so both go when a mission has no clock.
void Add_Countdown(Scene& scene, Transform& canvas, Mission_HUD& out) {
  Game_Object& time = Rect_Object(scene, "Time_Text", canvas, Vec2(0.5f, 1), Vec2(300, 44), Vec2(0, -34));
  out.timeText = &Add_Label(time, "", "", 34, Text_Anchor::Middle_Center);
  Game_Object& label = Rect_Object(scene, "Time_Left_Label", time.transform, Vec2(0.5f, 1), Vec2(300, 22), Vec2(0, 22));
  Add_Label(label, "TIME LEFT", "残り時間", 17, Text_Anchor::Lower_Center, kLabel_Colour);
}

// The kill message's tints are pale, and so is the sky behind it: a dark
// layer over the faintly tinted plate keeps the texts readable.
constexpr Vec4 kMessage_Backing{0.03f, 0.05f, 0.09f, 0.75f};

// Pops in a little large, settles, and fades after a moment, so each kill
// catches the eye without hiding the next target for long. The plate stays
// faint under its texts, which carry the same tint.
Clip_Ref Message_Pop_Clip() {
  constexpr float kShown = 1.6f, kGone = 2.0f;
  auto clip = std::make_shared<Animation_Clip>();
  clip->name = "Kill_Message_Pop";
  clip->duration = kGone;
  clip->Add_Curve("", Animated_Property::Local_Scale, Key_Interpolation::Smooth)
      .Key(0, Vec3(1.35f))
      .Key(0.18f, Vec3(1))
      .Key(kGone, Vec3(1));
  clip->Add_Curve("", Animated_Property::Alpha).Key(0, 0.3f).Key(kShown, 0.3f).Key(kGone, 0);
  clip->Add_Curve("Message_Backing", Animated_Property::Alpha)
      .Key(0, kMessage_Backing.w)
      .Key(kShown, kMessage_Backing.w)
      .Key(kGone, 0);
  for (const char* line : {"Message_Text", "Message_Dist_Text"})
    clip->Add_Curve(line, Animated_Property::Alpha).Key(0, 1).Key(kShown, 1).Key(kGone, 0);
  return clip;
}

// Upper middle, clear of the reticle: the name and count, the shot's
// distance below, on a plate tinted by the kind of unit.
void Add_Kill_Message(Scene& scene, Transform& canvas, Mission_HUD& out) {
  // 400 wide: on a 4:3 screen it still clears the gauges at the left.
  Game_Object& message = Rect_Object(scene, "Kill_Message", canvas, Vec2(0.5f, 0.78f), Vec2(400, 78), Vec2(0));
  message.transform.Rect()->pivot = Vec2(0.5f);
  Image& plate = Add_Image(message, Image_Shape::Rounded_Rectangle, Vec4(1, 1, 1, 0));
  plate.cornerRadius = 10;
  out.messageImage = &plate;
  Game_Object& backing = Rect_Object(scene, "Message_Backing", message.transform, Vec2(0.5f), Vec2(420, 78), Vec2(0));
  // Unseen until a message pops it up, as the plate is.
  Add_Image(backing, Image_Shape::Rounded_Rectangle, Vec4(Vec3(kMessage_Backing), 0)).cornerRadius = 10;
  Game_Object& line1 = Rect_Object(scene, "Message_Text", message.transform, Vec2(0.5f, 1), Vec2(400, 40), Vec2(0, -4));
  out.messageText = &Add_Label(line1, "", "", 30, Text_Anchor::Middle_Center);
  Game_Object& line2 =
      Rect_Object(scene, "Message_Dist_Text", message.transform, Vec2(0.5f, 0), Vec2(400, 30), Vec2(0, 4));
  out.messageDistText = &Add_Label(line2, "", "", 22, Text_Anchor::Middle_Center);
  for (Text* line : {out.messageText, out.messageDistText}) line->shadowOffset = Vec2(1.5f, -1.5f);
  auto& pop = message.Add_Component<Animation>();
  pop.clip = Message_Pop_Clip();
  out.messageAnimation = &pop;
}

}  // namespace

Mission_HUD Build_Mission_HUD(Scene& scene) {
  Mission_HUD out;
  Game_Object& canvasObject = scene.Create_Object("Mission_HUD");
  Canvas& canvas = canvasObject.Add_Component<Canvas>();
  canvas.matchWidthOrHeight = 1;  // landscape: the controls keep their size against the screen's height
  out.canvas = &canvasObject;
  Transform& root = canvasObject.transform;
  auto& listener = canvasObject.Add_Component<Listener>();

  Add_Radar(scene, root);
  Add_Reticle(scene, root);
  Add_Lock_Marker(scene, root);
  Add_Controls(scene, root, listener, out);
  Add_Boost_Gauge(scene, root);
  Add_Barrel_Gauge(scene, root);
  Add_Hit_Point_Gauge(scene, root);
  Add_Hit_Direction(scene, root);
  Add_Mission_Status(scene, root);
  Add_Frame_Counter(scene, root);
  Add_Countdown(scene, root, out);
  Add_Kill_Message(scene, root, out);
  return out;
}

}  // namespace sortie::content
