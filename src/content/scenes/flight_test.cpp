/*
 * Builds a display scene in code: sky and sea, islands, warships, two circling fighters, a chase
 * camera and, in the full scene, a HUD. Small helpers create an object, add its model or
 * components and set the fields, while Add_Showcase_Flight decides where things stand. Effects are
 * instantiated as children of the aircraft or ship that carries them, so those owners must be
 * created first; the camera likewise needs the player to exist. The HUD refers to no object of the
 * world, so it can be left out.
 */
#include "content/scenes/flight_test.h"

#include "content/effects/effects.h"
#include "content/hud/hud_widgets.h"
#include "content/meshes/models.h"
#include "content/meshes/projectile_meshes.h"
#include "content/scenes/sky_and_sea.h"
#include "game/demo/chase_view.h"
#include "game/demo/circle_flight.h"
#include "game/demo/gun_bursts.h"
#include "game/demo/tracer.h"
#include "platform/particles/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/post_processing.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/ui/pointer_trigger.h"

namespace sortie::content {
namespace {

// Passed uncalled as the round template of Gun_Bursts_CS, so whatever a round needs has to be
// added here. The base colour is black, which leaves the glow to the emission; the trail starts in
// the same hue and fades to alpha 0 as it narrows.
void Build_Tracer(Game_Object& root) {
  Mesh_Renderer& round = root.Add_Component<Mesh_Renderer>();
  round.mesh = Tracer_Mesh();
  round.material.colour = Vec4(0, 0, 0, 1);
  round.material.emission = Vec3(1.0f, 0.8f, 0.4f);
  Trail_Renderer& trail = root.Add_Component<Trail_Renderer>();
  trail.time = 0.08f;
  trail.startWidth = 0.3f;
  trail.endWidth = 0.05f;
  trail.startColour = Vec4(1.0f, 0.8f, 0.4f, 0.9f);
  trail.endColour = Vec4(1.0f, 0.4f, 0.1f, 0.0f);
  trail.minVertexDistance = 1;
  root.Add_Component<Tracer_CS>();
}

// Particle effects of the content, with the emission switched as asked.
Particle_System& Add_Effect(Game_Object& parent, const Template& effect, Vec3 at, Quat rotation) {
  // Instantiate takes a world pose, so `at` and `rotation`, given in the parent's frame, are
  // converted first. The parent's rotation goes on the left; swapped, the effect would turn about
  // the world axes instead.
  Game_Object& o = parent.scene().Instantiate(effect, parent.transform.Transform_Point(at),
                                              parent.transform.Rotation() * rotation, &parent.transform);
  // The template must hold at least one particle system, as front() on an empty list is undefined.
  // Tuning through the returned reference reaches just the first system found.
  return *o.Get_Components_In_Children<Particle_System>().front();
}

Game_Object& Add_Fighter(Scene& scene, const char* name, const Aircraft_Meshes& meshes, Vec3 centre, float radius,
                         float heading, bool turnRight) {
  Game_Object& aircraft = scene.Create_Object(name);
  Add_Fighter_Model(aircraft, meshes);
  auto& flight = aircraft.Add_Component<Circle_Flight_CS>();
  flight.centre = centre;
  flight.radius = radius;
  flight.headingDegrees = heading;
  flight.turnRight = turnRight;
  // Place() comes after the circle's fields, so that it works from this fighter's values rather
  // than the defaults.
  flight.Place();
  // Vapour from the wingtips.
  for (float side : {-1.0f, 1.0f}) {
    Game_Object& tip = scene.Create_Object(side < 0 ? "Wingtip_L" : "Wingtip_R", &aircraft.transform);
    // `side` is -1, then 1, giving x = -5.2 for Wingtip_L and 5.2 for Wingtip_R in the aircraft's
    // own frame.
    tip.transform.Set_Local_Position(Vec3(side * 5.2f, 0.1f, -2.6f));
    auto& trail = tip.Add_Component<Trail_Renderer>();
    trail.time = 0.9f;
    trail.startWidth = 0.18f;
    trail.endWidth = 0.04f;
    trail.startColour = Vec4(1, 1, 1, 0.35f);
    trail.endColour = Vec4(1, 1, 1, 0);
    trail.minVertexDistance = 2;
    trail.additive = false;
  }
  return aircraft;
}

void Add_Ship(Scene& scene, const char* name, Vec3 at, float heading) {
  Game_Object& ship = scene.Create_Object(name);
  ship.transform.Set_Position_And_Rotation(at, Euler(0, heading, 0));
  Add_Warship_Model(ship);
}

// Adds the model but no collider, unlike the islands of the missions. `variant` is handed on
// unwrapped, so it must be one that Add_Island_Model accepts.
void Add_Island(Scene& scene, int variant, Vec3 at, float heading, float scale) {
  Game_Object& island = scene.Create_Object("Island");
  island.transform.Set_Position_And_Rotation(at, Euler(0, heading, 0));
  island.transform.Set_Local_Scale(Vec3(scale));
  Add_Island_Model(island, variant);
}

// Sans carries the Latin; the Japanese glyphs come from the fallback face.
Text& Showcase_Text(Game_Object& o, const char* text, int size, Text_Anchor alignment) {
  Text& t = hud::Add_Label(o, text, text, size, alignment);
  t.shadowOffset = Vec2(1.5f, -1.5f);
  return t;
}

// A round on-screen button that presses the control of that name.
void Add_Button(Scene& scene, Transform& hud, const char* control, const char* label, Vec2 offset, float size) {
  Game_Object& button = hud::Rect_Object(scene, label, hud, Vec2(1, 0), Vec2(size), offset);
  hud::Add_Image(button, Image_Shape::Circle, Vec4(0.10f, 0.14f, 0.20f, 0.45f)).raycastTarget = true;
  button.Add_Component<Pointer_Trigger>().controlName = control;
  Game_Object& ring = hud::Rect_Object(scene, "Ring", button.transform, Vec2(0.5f), Vec2(size), Vec2(0));
  hud::Add_Image(ring, Image_Shape::Ring, Vec4(1, 1, 1, 0.7f));
  Game_Object& text = hud::Rect_Object(scene, "Label", button.transform, Vec2(0.5f), Vec2(size, 30), Vec2(0));
  // The cast truncates: a button of 150 gets text of size 30, one of 84 gets 16 from 16.8.
  Showcase_Text(text, label, int(size * 0.2f), Text_Anchor::Middle_Center);
}

// The flight HUD: the stick bottom left, fire, boost, zoom and view bottom
// right, and a few lines of text in both of the game's languages.
void Add_Hud(Scene& scene) {
  Game_Object& hudObject = scene.Create_Object("HUD");
  hudObject.Add_Component<Canvas>();
  Transform& hud = hudObject.transform;

  Game_Object& stick = hud::Rect_Object(scene, "Joystick", hud, Vec2(0, 0), Vec2(220), Vec2(50, 40));
  hud::Add_Image(stick, Image_Shape::Circle, Vec4(0.10f, 0.14f, 0.20f, 0.35f)).raycastTarget = true;
  auto& joystick = stick.Add_Component<On_Screen_Joystick>();
  stick.Add_Component<Pointer_Trigger>().controlName = "stick";
  Game_Object& rim = hud::Rect_Object(scene, "Rim", stick.transform, Vec2(0.5f), Vec2(220), Vec2(0));
  hud::Add_Image(rim, Image_Shape::Ring, Vec4(1, 1, 1, 0.55f));
  Game_Object& knob = hud::Rect_Object(scene, "Knob", stick.transform, Vec2(0.5f), Vec2(90), Vec2(0));
  hud::Add_Image(knob, Image_Shape::Circle, Vec4(0.92f, 0.95f, 1.0f, 0.8f));
  joystick.knob = knob.transform;

  Add_Button(scene, hud, "fire", "FIRE", Vec2(-60, 60), 150);
  Add_Button(scene, hud, "boost", "BOOST", Vec2(-235, 40), 100);
  Add_Button(scene, hud, "zoom", "ZOOM", Vec2(-210, 165), 84);
  Add_Button(scene, hud, "view", "VIEW", Vec2(-100, 235), 84);

  Game_Object& reticle = hud::Rect_Object(scene, "Reticle", hud, Vec2(0.5f), Vec2(56), Vec2(0, 40));
  hud::Add_Image(reticle, Image_Shape::Crosshair, Vec4(0.55f, 1.0f, 0.6f, 0.85f));

  // The anchor (0, 1) is the top left corner, so the y offset is negative to bring the text down
  // into view.
  Game_Object& title = hud::Rect_Object(scene, "Title", hud, Vec2(0, 1), Vec2(600, 40), Vec2(36, -28));
  Showcase_Text(title, "SORTIE - Flight Test", 30, Text_Anchor::Upper_Left);
  Game_Object& japanese = hud::Rect_Object(scene, "Title_Japanese", hud, Vec2(0, 1), Vec2(600, 36), Vec2(36, -70));
  Showcase_Text(japanese, "出撃 ― 飛行テスト", 26, Text_Anchor::Upper_Left).font = Fonts::Get(Font_Face::Japanese_Gothic);
  Game_Object& status = hud::Rect_Object(scene, "Status", hud, Vec2(1, 1), Vec2(520, 70), Vec2(-36, -28));
  // The figures are fixed text that nothing here updates. The second line is Japanese but no face
  // is chosen for it, so it relies on the fallback.
  Showcase_Text(status, "Speed 216 km/h   Altitude 150 m\n速度 216 km/h   高度 150 m", 20, Text_Anchor::Upper_Right)
      .lineSpacing = 1.2f;
}

}  // namespace

void Add_Showcase_Flight(Scene& scene) {
  Add_Sky_And_Sea(scene);

  Add_Island(scene, 0, Vec3(-820, 0, 1500), 20, 1.0f);
  Add_Island(scene, 1, Vec3(420, 0, 2300), 140, 1.0f);
  Add_Island(scene, 2, Vec3(-2300, 0, 3300), 75, 1.0f);
  Add_Island(scene, 1, Vec3(1900, 0, 3900), 300, 1.4f);
  Add_Island(scene, 0, Vec3(600, 0, -1800), 200, 0.8f);

  Add_Ship(scene, "Warship_1", Vec3(-300, 0, 780), 62);
  Add_Ship(scene, "Warship_2", Vec3(-560, 0, 1060), 58);
  Add_Ship(scene, "Warship_3", Vec3(260, 0, 1400), 250);

  Game_Object& player = Add_Fighter(scene, "Player_Aircraft", Player_Fighter_Meshes(), Vec3(0, 150, 0), 500, 0, true);
  Add_Effect(player, Build_Afterburner_Effect, Vec3(0, 0, kFighter_Nozzle_Z), Identity_Rotation()).emission.enabled = true;
  player.Add_Component<Gun_Bursts_CS>().roundPrefab = Build_Tracer;
  // Seen from above the two circles cross: their centres are about 489 apart, with radii of 500
  // and 380. The centre heights, 150 and 175, differ by 25.
  Game_Object& enemy =
      Add_Fighter(scene, "Enemy_Aircraft", Enemy_Fighter_Meshes(), Vec3(-250, 175, 420), 380, 200, false);
  // Hit already: it trails dark smoke.
  Add_Effect(enemy, Build_Smoke_Effect, Vec3(0.4f, 0.2f, -4.0f), Angle_Axis(180, Vec3(0, 1, 0))).main.startColor =
      Vec4(0.35f, 0.35f, 0.36f, 0.5f);
  // A ship on fire: smoke rising from its stern.
  if (Game_Object* burning = scene.Find("Warship_3")) {
    // Turning -90 degrees about x takes +z to +y, and the ship itself is turned just about y, so
    // the effect's +z points straight up.
    Particle_System& smoke = Add_Effect(*burning, Build_Smoke_Effect, Vec3(0, 6, -12), Angle_Axis(-90, Vec3(1, 0, 0)));
    smoke.main.startColor = Vec4(0.22f, 0.22f, 0.23f, 0.55f);
    // Read as ranges and without drag, a puff climbs between 4 * 5 = 20 and 7 * 7 = 49 units in
    // its life.
    smoke.main.startSpeed = {4, 7};
    smoke.main.startSize = {5, 8};
    smoke.main.startLifetime = {5, 7};
  }

  Game_Object& rig = scene.Create_Object("Camera_Rig");
  rig.Add_Component<Post_Processing_Volume>();
  Game_Object& cameraObject = scene.Create_Object("Main_Camera", &rig.transform);
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.Add_Component<Camera>();
  camera.fieldOfView = 55;
  camera.nearClipPlane = 0.5f;
  // The farthest island centre lies about 4340 from the origin and the player's circle adds up to
  // 500, so roughly 4840 has to fit inside this range.
  camera.farClipPlane = 6000;
  cameraObject.Add_Component<Chase_View_CS>().target = Ref<Game_Object>(player);
}

void Build_Flight_Test(Scene& scene) {
  Add_Showcase_Flight(scene);
  Add_Hud(scene);
}

}  // namespace sortie::content
