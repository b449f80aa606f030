/*
 * Builds a model view for each mission and each aircraft, all around one spot, and the camera that
 * looks at them. Missions and aircraft have separate parents, and views are stored in list order,
 * so index i in a view list belongs to entry i of its data. Every view is created up front and
 * none is hidden here.
 */
#include "content/menu/menu_views.h"

#include <string>

#include "content/meshes/island_meshes.h"
#include "content/meshes/models.h"
#include "content/player/aircraft_list.h"
#include "game/menu/camera_control.h"
#include "platform/math/rotation.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"

namespace sortie::content::menu {
namespace {

// The camera looks at the spot from behind and above, a little to the side,
// so the panels on the left leave the models in view on the right.
const Vec3 kCamera_Offset{-14, 9, -26};

// Position, heading and scale are local to `parent`; the heading turns about the vertical axis.
Game_Object& Child(Scene& scene, const std::string& name, Transform& parent, Vec3 at, float scale = 1,
                   float heading = 0) {
  Game_Object& o = scene.Create_Object(name, &parent);
  o.transform.Set_Local_Position(at);
  o.transform.Set_Local_Rotation(Angle_Axis(heading, Vec3(0, 1, 0)));
  o.transform.Set_Local_Scale(Vec3(scale));
  return o;
}

// Each mission shows its own water: islands of its own seed and a ship or
// two, small enough to sit beside the aircraft models.
void Build_Mission_View(Scene& scene, Game_Object& view, size_t index) {
  // Wraps round when there are more missions than island variants: with 3 variants, mission index
  // 4 gets variant 1 and its small island variant 2. The heading of 40 per index, here 160, shows
  // a repeated island from another side.
  const int variant = int(index % kIsland_Variants);
  Add_Island_Model(Child(scene, "Island", view.transform, Vec3(6, 0, 10), 0.06f, 40.0f * float(index)), variant);
  Add_Island_Model(Child(scene, "Island_Small", view.transform, Vec3(-10, 0, 22), 0.035f, 90),
                   (variant + 1) % kIsland_Variants);
  Add_Warship_Model(Child(scene, "Ship", view.transform, Vec3(-4, 0, -2), 0.18f, 30));
  if (index > 0) Add_Warship_Model(Child(scene, "Ship_2", view.transform, Vec3(3, 0, -9), 0.14f, 200));
}

}  // namespace

Menu_Views Build_Menu_Views(Scene& scene, const std::vector<Scene_Data>& missions, const Player_Data_Base& aircraft) {
  Menu_Views views;
  Game_Object& spot = scene.Create_Object("View_Spot");
  Game_Object& sceneParent = scene.Create_Object("Scene_Views", &spot.transform);
  views.sceneViewsParent = sceneParent;
  for (size_t i = 0; i < missions.size(); ++i) {
    Game_Object& view = Child(scene, "Scene_View_" + missions[i].Scene_Name, sceneParent.transform, Vec3(0));
    Build_Mission_View(scene, view, i);
    views.sceneViews.emplace_back(view);
  }
  Game_Object& playerParent = scene.Create_Object("Player_Views", &spot.transform);
  views.playerViewsParent = playerParent;
  for (size_t i = 0; i < aircraft.playerData.size(); ++i) {
    Game_Object& view = Child(scene, "Player_View_" + aircraft.playerData[i].Name, playerParent.transform,
                              Vec3(0, 3, 0), 1.0f, 150);
    // Meshes are picked by index alone, so the database must keep the order of the aircraft list.
    Add_Fighter_Model(view, Listed_Aircraft_Meshes(i));
    views.playerViews.emplace_back(view);
  }

  Game_Object& cameraObject = scene.Create_Object("Menu_Camera");
  cameraObject.tag = "MainCamera";
  Camera& camera = cameraObject.Add_Component<Camera>();
  camera.fieldOfView = 40;
  camera.farClipPlane = 4000;
  cameraObject.transform.Set_Position(spot.transform.Position() + kCamera_Offset);
  // The aim point is relative to the spot, giving the direction (7, -7, 30). It lies left of the
  // spot, which pushes the models to the right of the picture.
  cameraObject.transform.Set_Rotation(Look_Rotation(Vec3(-7, 2, 4) - kCamera_Offset));
  auto& orbit = cameraObject.Add_Component<Menu_Camera_Control_CS>();
  orbit.chaseTarget = spot.transform;
  // The same offset the camera was just placed with, so the orbit begins from this position.
  orbit.offsetPos = kCamera_Offset;
  orbit.useRotation = true;
  return views;
}

}  // namespace sortie::content::menu
