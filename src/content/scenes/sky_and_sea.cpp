#include "content/scenes/sky_and_sea.h"

#include "game/core/layers.h"
#include "game/enemy/sea_prop.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/render/environment.h"
#include "platform/render/sea_surface.h"

namespace sortie::content {

void Add_Sky_And_Sea(Scene& scene) {
  scene.Create_Object("Environment").Add_Component<Render_Environment>();
  Game_Object& sun = scene.Create_Object("Sun");
  sun.transform.Set_Rotation(Euler(32, 215, 0));  // low ahead and to the right, so the sea glitters
  sun.Add_Component<Directional_Light>();

  Game_Object& simpleSea = scene.Create_Object("Sea_Simple");
  simpleSea.Add_Component<Sea_Surface>().quality = Sea_Quality::Simple;
  simpleSea.Add_Component<Sea_Prop_CS>().isHighQuality = false;
  simpleSea.Set_Active(false);
  Game_Object& highSea = scene.Create_Object("Sea_High");
  highSea.Add_Component<Sea_Surface>().quality = Sea_Quality::High;
  highSea.Add_Component<Sea_Prop_CS>().isHighQuality = true;

  // The water that bullets and wrecks strike: a slab whose top is the surface.
  Game_Object& water = scene.Create_Object("Water_Surface");
  water.layer = layers::kWater;
  auto& slab = water.Add_Component<Box_Collider>();
  slab.size = Vec3(40000, 20, 40000);
  slab.center = Vec3(0, -10, 0);
}

}  // namespace sortie::content
