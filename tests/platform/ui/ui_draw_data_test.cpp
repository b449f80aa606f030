/*
 * Measures the triangles that UI_System::Build_Draw_Data makes from a loaded scene, so drawing is
 * checked without a renderer. The image tests load one image, change its fields, build again and
 * compare area, extent or distance from a centre in screen pixels. Where scale matters, the screen
 * size is set before the scene is loaded. Later tests cover canvas order, how sharply text is
 * rasterised, and the glyph atlas used on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/system/screen.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/test_world.h"
#include "ui_builders.h"

namespace sortie::test {
namespace {

// Alpha is the top byte of the packed colour, so 255 there gives 1.
float Alpha(const UI_Vertex& v) { return float(v.rgba >> 24) / 255.0f; }

// Area drawn, each triangle weighted by its mean alpha.
float Covered_Area(const UI_Draw_Data& d) {
  float area = 0;
  // Writing the bound as i + 2 avoids subtracting from an unsigned size, so empty index data gives
  // an area of 0.
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const UI_Vertex &a = d.vertices[d.indices[i]], &b = d.vertices[d.indices[i + 1]], &c = d.vertices[d.indices[i + 2]];
    const Vec2 ab = b.position - a.position, ac = c.position - a.position;
    // Half the cross product is the triangle's area, and abs makes the winding irrelevant. An
    // opaque 200 x 100 image is two triangles of 10000 each. On a soft edge the mean alpha counts
    // the fade in part, so the total stays close to the shape's true area. Overlapping triangles
    // would count twice.
    area += std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5f * (Alpha(a) + Alpha(b) + Alpha(c)) / 3.0f;
  }
  return area;
}

class Draw_Data : public ::testing::Test {
 protected:
  Image& One_Image(Vec2 position, Vec2 size) {
    Image* image = nullptr;
    // Each call loads a new scene in place of the last, so the returned image is the only thing
    // drawn and belongs to the latest call.
    world.Load([&](Scene& s) { image = &Make_Image(s, "Image", Make_Canvas(s, "Canvas").transform(), position, size); });
    return *image;
  }
  Test_World world;
};

TEST_F(Draw_Data, AFillAmountDrawsThatShareOfTheImage) {
  Image& image = One_Image(Vec2(100, 100), Vec2(200, 100));
  const struct {
    Fill_Method method;
    float amount;
    int origin;
    // Fill_Method::None ignores the amount, and -2 is treated as 0. The radial shares are whole
    // quarters because a quarter turn about the centre, starting from the middle of a side, cuts
    // off exactly a quarter of any rectangle; other angles need not match their share.
    float share;
  } cases[] = {
      {Fill_Method::None, 0.3f, 0, 1.0f},       {Fill_Method::Horizontal, 1.0f, 0, 1.0f},
      {Fill_Method::Horizontal, 0.5f, 0, 0.5f}, {Fill_Method::Horizontal, 0.25f, 1, 0.25f},
      {Fill_Method::Vertical, 0.7f, 0, 0.7f},   {Fill_Method::Vertical, 0.7f, 1, 0.7f},
      {Fill_Method::Radial, 0.5f, 0, 0.5f},     {Fill_Method::Radial, 0.25f, 2, 0.25f},
      {Fill_Method::Radial, 0.75f, 1, 0.75f},   {Fill_Method::Radial, 0.0f, 0, 0.0f},
      {Fill_Method::Horizontal, -2.0f, 0, 0.0f},
  };
  for (const auto& c : cases) {
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    image.fillOrigin = c.origin;
    EXPECT_NEAR(Covered_Area(UI_System::Build_Draw_Data()), 200 * 100 * c.share, 1.0f)
        << int(c.method) << " " << c.amount << " from " << c.origin;
  }
}

TEST_F(Draw_Data, AHorizontalFillGrowsFromItsOrigin) {
  Image& image = One_Image(Vec2(100, 100), Vec2(200, 100));
  image.fillMethod = Fill_Method::Horizontal;
  image.fillAmount = 0.5f;
  auto Extent = [] {
    const UI_Draw_Data& d = UI_System::Build_Draw_Data();
    // The bounds start inverted, so the first vertex replaces both.
    float low = 1e9f, high = -1e9f;
    for (const UI_Vertex& v : d.vertices) low = std::min(low, v.position.x), high = std::max(high, v.position.x);
    return Vec2(low, high);
  };
  // The image spans x 100 to 300, so half of it ends at 200. From origin 1 the same half lies
  // between 200 and 300.
  EXPECT_EQ(Extent(), Vec2(100, 200));
  image.fillOrigin = 1;
  EXPECT_EQ(Extent(), Vec2(200, 300));
}

TEST_F(Draw_Data, ARadialFillSweepsClockwiseFromTheTop) {
  Image& image = One_Image(Vec2(100, 100), Vec2(200, 200));
  image.fillMethod = Fill_Method::Radial;
  image.fillOrigin = 2;  // top
  image.fillAmount = 0.25f;
  // Clockwise from the top: the top-right quarter of the square.
  const UI_Draw_Data& d = UI_System::Build_Draw_Data();
  for (const UI_Vertex& v : d.vertices) {
    // The square runs from 100 to 300 on both axes with its centre at (200, 200). Since y points
    // up, no vertex of the top-right quarter may lie left of the centre or below it.
    EXPECT_GE(v.position.x, 200 - 1e-3f);
    EXPECT_GE(v.position.y, 200 - 1e-3f);
  }
}

// Areas of a 200 x 100 image. An outline is a band of lineWidth inside the
// edge (10 here): the inner shape is the outer one moved in by 10 along every
// side, so its area shrinks by ((r - 10) / r)^2 with r the inradius. Too wide
// a band leaves no hole and the shape is drawn filled.
TEST_F(Draw_Data, ShapesCoverTheirAreaFilledOrAsOutlines) {
  Image& image = One_Image(Vec2(100, 100), Vec2(200, 100));
  // Inradius of a diamond with half diagonals 100 and 50. A band of 10 leaves an inner shape of
  // (34.72 / 44.72)^2, about 60 percent, so the outline covers about 3972.
  const float diamondR = 100 * 50 / std::sqrt(100.0f * 100 + 50 * 50);  // 44.72
  // Inradius as area over half the perimeter: base 200 and two sides of 141.42 give 10000 /
  // 241.42. The outline then covers about 4246.
  const float triangleR = 10000 / (100 + std::sqrt(2.0f) * 100);        // 41.42
  const struct {
    const char* name;
    Image_Shape shape;
    bool hollow;
    float lineWidth;
    // The rectangle outline is 20000 - 14400 = 5600. A band of 50 is half the height of 100 and
    // closes the hole; for the diamond, 60 is more than its inradius of 44.72. The ring is the
    // difference of two ellipses, about 4398.
    float area;
  } cases[] = {
      {"diamond", Image_Shape::Diamond, false, 10, 10000},
      {"diamond outline", Image_Shape::Diamond, true, 10,
       10000 * (1 - std::pow((diamondR - 10) / diamondR, 2.0f))},
      {"diamond, band too wide", Image_Shape::Diamond, true, 60, 10000},
      {"rectangle outline", Image_Shape::Rectangle, true, 10, 20000 - 180 * 80},
      {"rectangle, band too wide", Image_Shape::Rectangle, true, 50, 20000},
      {"triangle outline", Image_Shape::Triangle, true, 10,
       10000 * (1 - std::pow((triangleR - 10) / triangleR, 2.0f))},
      {"ring ignores the flag", Image_Shape::Ring, true, 10,
       3.14159265f * (100 * 50 - 90 * 40)},
  };
  for (const auto& c : cases) {
    image.shape = c.shape;
    image.hollow = c.hollow;
    image.lineWidth = c.lineWidth;
    // The tolerance is relative, 1 percent, which leaves room for soft edges and for curves drawn
    // as polygons.
    EXPECT_NEAR(Covered_Area(UI_System::Build_Draw_Data()), c.area, c.area * 0.01f) << c.name;
  }
}

TEST_F(Draw_Data, ADiamondHasItsCornersAtTheMiddlesOfItsSides) {
  Image& image = One_Image(Vec2(100, 100), Vec2(200, 100));
  image.shape = Image_Shape::Diamond;
  Vec2 low(1e9f), high(-1e9f);
  for (const UI_Vertex& v : UI_System::Build_Draw_Data().vertices)
    if (Alpha(v) > 0.99f) low = glm::min(low, v.position), high = glm::max(high, v.position);
  // Solid vertices lie half a pixel inside the edge; the tips are mitred.
  EXPECT_NEAR(low.x, 100, 1.5f);
  // Moving both slanted edges in by half a pixel pulls the sharp side tips in by 0.5 / sin(26.57
  // degrees), about 1.12 pixels, which is why the tolerance is 1.5.
  EXPECT_NEAR(high.x, 300, 1.5f);
  EXPECT_NEAR(low.y, 100, 1.5f);
  EXPECT_NEAR(high.y, 200, 1.5f);
  const UI_Draw_Data& d = UI_System::Build_Draw_Data();
  int nearCorner = 0;
  // Each true comparison adds 1. The diamond's nearest edge passes 44.7 pixels from this corner,
  // so a radius of 20 stays well clear of it.
  for (const UI_Vertex& v : d.vertices) nearCorner += glm::distance(v.position, Vec2(100, 100)) < 20;
  EXPECT_EQ(nearCorner, 0) << "the rectangle's corners stay empty";
}

TEST_F(Draw_Data, ShapeEdgesStayOnePixelSoftAtEveryScale) {
  for (float scale : {1.0f, 2.0f, 0.5f}) {
    Screen::Set_Size(int(1280 * scale), int(720 * scale));
    Image& circle = One_Image(Vec2(300, 200), Vec2(200, 200));
    circle.shape = Image_Shape::Circle;
    const UI_Draw_Data& d = UI_System::Build_Draw_Data();
    // The circle's centre in canvas units is (300 + 100, 200 + 100). Vertices are in pixels, so
    // centre and radius are scaled but the half-pixel fade below is not: at scale 2 solid ends at
    // 199.5 and clear lies at 200.5.
    const Vec2 centre = Vec2(400, 300) * scale;
    const float radius = 100 * scale;
    float solidFar = 0, clearNear = 1e9f, clearFar = 0;
    for (const UI_Vertex& v : d.vertices) {
      const float r = glm::length(v.position - centre);
      if (Alpha(v) > 0.99f) solidFar = std::max(solidFar, r);
      if (Alpha(v) < 0.01f) clearNear = std::min(clearNear, r), clearFar = std::max(clearFar, r);
    }
    // Polygon corners sit on the circle; the fade spans one pixel across it.
    EXPECT_NEAR(solidFar, radius - 0.5f, 0.05f) << "scale " << scale;
    EXPECT_NEAR(clearFar, radius + 0.5f, 0.05f) << "scale " << scale;
    EXPECT_GT(clearNear, radius - 0.1f) << "scale " << scale;
    // And the round outline is cut finer as it grows (no visible facets).
    const float facet = 2 * radius * std::sin(3.14159265f / float(std::count_if(d.vertices.begin(), d.vertices.end(),
                                                                                [](const UI_Vertex& v) { return Alpha(v) < 0.01f; })));
    EXPECT_LE(facet, 8.0f) << "scale " << scale;
  }
}

TEST_F(Draw_Data, CanvasesDrawInSortOrderAndDisabledOnesNotAtAll) {
  world.Load([](Scene& s) {
    // The canvases are created in the order 3, -1, 1, so creation order cannot pass for sort
    // order.
    Canvas& top = Make_Canvas(s, "Top", 3);
    Make_Image(s, "Red", top.transform(), Vec2(0), Vec2(10, 10)).color = Vec4(1, 0, 0, 1);
    Canvas& bottom = Make_Canvas(s, "Bottom", -1);
    Make_Image(s, "Green", bottom.transform(), Vec2(0), Vec2(10, 10)).color = Vec4(0, 1, 0, 1);
    Canvas& off = Make_Canvas(s, "Off", 1);
    off.Set_Enabled(false);
    Make_Image(s, "Blue", off.transform(), Vec2(0), Vec2(10, 10)).color = Vec4(0, 0, 1, 1);
  });
  const UI_Draw_Data& d = UI_System::Build_Draw_Data();
  // Two images of four vertices each; the disabled canvas adds none.
  ASSERT_EQ(d.vertices.size(), 8u);
  EXPECT_EQ(d.vertices.front().rgba, Pack_Rgba(0, 255, 0, 255)) << "the lowest sort order first";
  EXPECT_EQ(d.vertices.back().rgba, Pack_Rgba(255, 0, 0, 255));
  ASSERT_EQ(d.commands.size(), 1u) << "one texture, one command";
  // The single command must cover the indices of both canvases.
  EXPECT_EQ(d.commands[0].indexCount, d.indices.size());
  EXPECT_EQ(d.screenWidth, 1280);
}

TEST_F(Draw_Data, TextIsDrawnFromTheAtlasAtTheCanvasScale) {
  auto Glyph_Texels = [&](float scale) {
    Screen::Set_Size(int(1280 * scale), int(720 * scale));
    world.Load([](Scene& s) {
      Game_Object& o = Make_Rect(s, "Label", Make_Canvas(s, "Canvas").transform(), Vec2(100, 100), Vec2(300, 100));
      Text& t = o.Add_Component<Text>();
      t.text = "H";
      t.fontSize = 40;
    });
    const UI_Draw_Data& d = UI_System::Build_Draw_Data();
    EXPECT_EQ(d.vertices.size(), 4u);
    const UI_Texture* atlas = d.Find_Texture(d.commands.at(0).textureId);
    EXPECT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->format, UI_Texture_Format::A8);
    // Texture coordinates lie between 0 and 1, so these starting bounds are inverted too.
    float lowV = 1, highV = 0, lowY = 1e9f, highY = -1e9f;
    for (const UI_Vertex& v : d.vertices) {
      EXPECT_GE(v.uv.x, 0.0f);
      EXPECT_LE(v.uv.x, 1.0f);
      lowV = std::min(lowV, v.uv.y), highV = std::max(highV, v.uv.y);
      lowY = std::min(lowY, v.position.y), highY = std::max(highY, v.position.y);
    }
    // Texels of the glyph per pixel drawn: 1 means the glyph was rasterised
    // for this size, not stretched.
    return (highV - lowV) * float(atlas->height) / (highY - lowY);
  };
  EXPECT_NEAR(Glyph_Texels(1.0f), 1.0f, 1e-3f);
  // A glyph rasterised for scale 1 and stretched to scale 2 would give 0.5 here.
  EXPECT_NEAR(Glyph_Texels(2.0f), 1.0f, 1e-3f);
}

TEST(Glyph_Atlas_Test, GrowsAndStartsOverWhenFullWithoutLosingNewGlyphs) {
  Glyph_Atlas atlas;
  const Font* font = Fonts::Get(Font_Face::Sans).get();
  ASSERT_NE(font, nullptr);
  const uint64_t firstVersion = atlas.Texture().version;
  bool restarted = false;
  int glyph = font->Glyph_Index(U'W');
  // Each size needs its own 26 entries, so the atlas fills up, grows to its height limit and
  // starts over. The loop ends at the first restart, or fails the check below after size 256.
  for (int size = 20; size <= 256 && !restarted; ++size) {
    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.Glyph(*font, font->Glyph_Index(c), size);
    restarted = atlas.Take_Restarted();
  }
  EXPECT_TRUE(restarted);
  EXPECT_LE(atlas.Texture().height, Glyph_Atlas::kMax_Height);
  EXPECT_GT(atlas.Texture().version, firstVersion);
  // Asked for after the restart, so it must be found or rasterised again in the emptied atlas.
  const Glyph_Atlas::Entry e = atlas.Glyph(*font, glyph, 64);
  EXPECT_GT(e.width, 0);
  // One byte per texel, so the buffer must have kept up with the height. The cast comes first so
  // that the product is computed as size_t.
  EXPECT_EQ(atlas.Texture().pixels.size(), size_t(atlas.Texture().width) * atlas.Texture().height);
  // Take_Restarted clears the flag as it returns it; the call in the loop already took the one
  // restart.
  EXPECT_FALSE(atlas.Take_Restarted()) << "reported once";
}

}  // namespace
}  // namespace sortie::test
