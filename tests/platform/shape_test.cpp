/*
 * Tests shapes on their way from JSON text to pixels. The loader tests feed good and bad input to
 * the parser and the file and folder loaders, then check the resulting primitives or the error
 * text. The drawing tests render through DrawShape into a headless window, read the frame back and
 * sample pixels whose positions follow from the shape's geometry. Each drawing test makes its own
 * ShapeMeshes, the store of triangles that DrawShape fills and reuses, so no mesh carries over
 * between tests. Tests that use real assets read them from LEAPFIN_ASSET_DIR.
 */
#include "render/shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "headless.h"
#include "render/shape_draw.h"

namespace platform {

using namespace ::render;
namespace {

using testing::At;
using testing::Near;
using testing::Show;

// When parsing succeeds, the placeholder returned contains none of the phrases the cases look for,
// so the search fails and the placeholder shows up in the test output. Exceptions not derived from
// std::runtime_error pass through.
std::string ErrorFrom(const std::string& json) {
  try {
    ParseShapes(json, "bad.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ShapeLoader, ErrorsNameTheFileTheShapeAndThePrimitive) {
  struct Case {
    std::string json;
    std::vector<std::string> mentions;
  };
  const std::string ok = R"({"type": "circle", "radius": 1, "color": "#ffffff"})";
  // Puts the primitive under test after a valid circle. Primitives are numbered from 0, so the
  // faulty one must be reported as "primitive 1"; an index stuck at 0 would be noticed.
  auto in = [&](const std::string& second) {
    return R"({"shapes": {"ball": {"primitives": [)" + ok + ", " + second + "]}}}";
  };
  // Each case breaks one rule. Some limits depend on other values: a corner of 0.6 is more than
  // half the shorter side of a 1 by 2 box, and the points (0, 0), (1, 1), (2, 2) lie on one line
  // and enclose nothing.
  const std::vector<Case> cases = {
      {"{\"shapes\": {", {"bad.json", "not valid JSON"}},
      {"[]", {"bad.json", "shapes"}},
      {R"({"shapes": {}, "colours": {}})", {"bad.json", "unknown field \"colours\""}},
      {R"({"shapes": {"ball": {"primitives": []}}})", {"bad.json", "shape \"ball\"", "at least one"}},
      {in(R"({"type": "circle", "color": "#ffffff"})"), {"bad.json", "shape \"ball\"", "primitive 1", "\"radius\""}},
      {in(R"({"type": "circle", "radius": -2, "color": "#ffffff"})"), {"primitive 1", "\"radius\"", "greater than 0"}},
      {in(R"({"type": "circle", "radius": "big", "color": "#ffffff"})"), {"primitive 1", "\"radius\"", "number"}},
      {in(R"({"type": "triangle"})"), {"primitive 1", "unknown type \"triangle\""}},
      {in(R"({"type": "circle", "raduis": 1, "color": "#ffffff"})"), {"primitive 1", "unknown field \"raduis\""}},
      {in(R"({"type": "circle", "radius": 1})"), {"primitive 1", "\"color\" or \"tint\""}},
      {in(R"({"type": "circle", "radius": 1, "color": "#12345"})"), {"primitive 1", "#12345"}},
      {in(R"({"type": "circle", "radius": 1, "color": "teal"})"), {"primitive 1", "\"teal\"", "palette"}},
      {in(R"({"type": "circle", "radius": 1, "color": [1, 0, 2]})"), {"primitive 1", "0..1"}},
      {in(R"({"type": "circle", "radius": 1, "color": "#ffffff", "alpha": 1.5})"), {"primitive 1", "\"alpha\""}},
      {in(R"({"type": "circle", "radius": 1, "material": 4})"), {"primitive 1", "\"material\"", "0 to 3"}},
      {in(R"({"type": "circle", "radius": 1, "material": "lamp"})"), {"primitive 1", "\"material\""}},
      {in(R"({"type": "circle", "radius": 1, "center": [1], "color": "#ffffff"})"), {"primitive 1", "\"center\"", "[x, y]"}},
      {in(R"({"type": "box", "size": [1, 2], "corner": 0.6, "color": "#ffffff"})"), {"primitive 1", "\"corner\""}},
      {in(R"({"type": "ellipse", "radii": [1, 0], "color": "#ffffff"})"), {"primitive 1", "\"radii\""}},
      {in(R"({"type": "polygon", "points": [[0, 0], [1, 1]], "color": "#ffffff"})"), {"primitive 1", "at least 3"}},
      {in(R"({"type": "polygon", "points": [[0, 0], [1, 1], [2, 2]], "color": "#ffffff"})"), {"primitive 1", "no area"}},
      {in(R"({"type": "stroke", "points": [[0, 0], [1, 1]], "color": "#ffffff"})"), {"primitive 1", "\"width\""}},
      {in(R"({"type": "use", "shape": "wheel"})"), {"shape \"ball\"", "primitive 1", "\"wheel\""}},
      {in(R"({"type": "use", "shape": "ball"})"), {"shape \"ball\"", "primitive 1", "uses \"ball\""}},
      {R"({"palette": {"sea": "blue"}, "shapes": {}})", {"bad.json", "palette \"sea\""}},
      // Numbers beyond a double's range stop the parse; beyond a float's, the field.
      {in(R"({"type": "circle", "radius": 1e400, "color": "#ffffff"})"), {"bad.json", "line 1, column ", "1e400", "out of range"}},
      {in(R"({"type": "circle", "radius": 1e39, "color": "#ffffff"})"), {"primitive 1", "\"radius\"", "float range"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string error = ErrorFrom(c.json);
    // Fragments are searched for one by one, so a message may change its wording or order as long
    // as it still names these things.
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

TEST(ShapeLoader, ReadsEveryPrimitiveKindColourFormAndInclusion) {
  const ShapeLibrary library = ParseShapes(R"({
    // Comments are allowed, for notes to the next artist.
    "palette": {"sea": "#0080ff"},
    "shapes": {
      "wheel": {"primitives": [
        {"type": "circle", "center": [1, 2], "radius": 0.5, "color": "sea"},
        {"type": "stroke", "points": [[0, 0], [1, 0]], "width": 0.1, "closed": false, "color": [1, 0, 0]}
      ]},
      "cart": {"primitives": [
        {"type": "box", "size": [2, 1], "corner": 0.25, "rotation": 10, "tint": true, "z": 0.5},
        {"type": "use", "shape": "wheel", "offset": [10, 0]},
        {"type": "ellipse", "radii": [1, 0.5], "color": "#ff000080", "alpha": 0.5},
        {"type": "polygon", "points": [[0, 0], [2, 0], [2, 2], [1, 1], [0, 2]], "color": "#00ff00"}
      ]}
    }})",
                                           "good.json");
  ASSERT_EQ(library.size(), 2u);
  const Shape* cart = FindShape(library, "cart");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(FindShape(library, "bus"), nullptr);
  // The box, the ellipse and the polygon, plus the wheel's two primitives, which replace the "use"
  // entry.
  ASSERT_EQ(cart->primitives.size(), 5u);

  // The box is farthest (z 0.5) so it comes first; the rest keep file order.
  const ShapePrimitive& box = cart->primitives[0];
  EXPECT_EQ(box.kind, PrimitiveKind::Box);
  EXPECT_TRUE(box.tint);
  // The box gives a tint but no colour, so its own colour must default to white, which leaves a
  // multiplied tint unchanged.
  EXPECT_EQ(box.colour, (Rgba{1, 1, 1, 1}));
  EXPECT_FLOAT_EQ(box.cornerRadius, 0.25f);
  EXPECT_FLOAT_EQ(box.rotation, 10);

  const ShapePrimitive& wheel = cart->primitives[1];
  EXPECT_EQ(wheel.kind, PrimitiveKind::Circle);
  // The wheel's centre (1, 2) moved by the inclusion's offset (10, 0).
  EXPECT_EQ(wheel.centre, glm::vec2(11, 2));
  EXPECT_FLOAT_EQ(wheel.radii.x, 0.5f);
  EXPECT_NEAR(wheel.colour.b, 1, 1e-6);
  // The palette's "sea" is #0080ff, and hex 80 is 128 of 255.
  EXPECT_NEAR(wheel.colour.g, 128 / 255.0f, 1e-6);

  const ShapePrimitive& spoke = cart->primitives[2];
  EXPECT_EQ(spoke.kind, PrimitiveKind::Stroke);
  // Stroke points take the offset too: (1, 0) becomes (11, 0).
  EXPECT_EQ(spoke.points[1], glm::vec2(11, 0));
  EXPECT_FLOAT_EQ(spoke.width, 0.1f);

  // Hex 80 in the colour's fourth pair gives 128 / 255, and the separate "alpha" of 0.5 halves it
  // to about 0.251.
  EXPECT_NEAR(cart->primitives[3].colour.a, 128 / 255.0f * 0.5f, 1e-6);  // alpha multiplies
  // Five corners make 5 - 2 = 3 triangles of three entries each. The corner at (1, 1) is a notch,
  // so a plain fan from the first corner is not enough in general.
  EXPECT_EQ(cart->primitives[4].triangles.size(), 9u);                    // concave, triangulated once
}

TEST(ShapeLoader, FilesAndFolders) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "leapfin_shape_test";
  // Clears what an aborted earlier run may have left; a stale b.json would make the first load
  // fail.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a loader opens it.
  auto write = [&](const char* name, const char* text) { std::ofstream(folder / name) << text; };
  const char* dot = R"({"shapes": {"dot": {"primitives": [{"type": "circle", "radius": 1, "tint": true}]}}})";
  write("a.json", dot);
  write("notes.txt", "not a shape file");
  // notes.txt is not valid JSON, so this load succeeds only if files of other kinds are skipped.
  EXPECT_EQ(LoadShapeFolder(folder.string()).count("dot"), 1u);

  // Same name, different radius. Neither file may silently win, and the error has to name both so
  // that the clash can be found.
  write("b.json", R"({"shapes": {"dot": {"primitives": [{"type": "circle", "radius": 2, "tint": true}]}}})");
  try {
    LoadShapeFolder(folder.string());
    ADD_FAILURE() << "a shape defined twice must be an error";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("a.json"), std::string::npos) << what;
    EXPECT_NE(what.find("b.json"), std::string::npos) << what;
  }

  const std::string missing = (folder / "missing.json").string();
  try {
    LoadShapeFile(missing);
    ADD_FAILURE() << "a missing file must be an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(folder);
}

TEST(ShapeAssets, EveryShapeTheGameDrawsIsThere) {
  // The macro must expand to a string literal, since it is joined to "/shapes" at compile time.
  const ShapeLibrary library = LoadShapeFolder(LEAPFIN_ASSET_DIR "/shapes");
  for (const char* name : {"fish", "fish_blink", "fish_dead", "jumper", "cannon_base", "cannon_barrel", "aquarium",
                           "worm_can", "death", "preview_dot", "helmet", "box", "circle", "icon_pause",
                           "icon_mute_on", "icon_mute_off", "icon_life", "icon_can", "icon_lock", "button",
                           "panel"}) {
    const Shape* shape = FindShape(library, name);
    // Ends the test at the first missing name, because the next check dereferences the pointer.
    // Extra shapes in the folder go unnoticed.
    ASSERT_NE(shape, nullptr) << name;
    EXPECT_FALSE(shape->primitives.empty()) << name;
  }
}

// Two overlapping squares: the tinted one is written first but is nearer (z -1).
const char* kTintFixture = R"({"shapes": {"card": {"primitives": [
  {"type": "box", "center": [-0.25, 0], "size": [1, 1], "color": "#ffffff", "tint": true, "z": -1},
  {"type": "box", "center": [0.25, 0], "size": [1, 1], "color": "#ff0000"}
]}}})";

TEST(ShapeDraw, TintColoursOnlyTintedPartsAndDepthSetsTheOrder) {
  const ShapeLibrary library = ParseShapes(kTintFixture, "card.json");
  ShapeMeshes meshes;
  auto window = testing::OpenHeadless(64, 64);
  Canvas& canvas = window->BeginFrame({0, 0, 0, 1});
  // Forty pixels per unit around (32, 32), with y negated because pixel rows count downwards. The
  // tinted box covers x from 2 to 42 and the red one from 22 to 62, so samples at 8, 32 and 56 hit
  // the tinted part, the overlap and the untinted part.
  DrawShape(canvas, meshes, *FindShape(library, "card"), Translate2D({32, 32}) * Scale2D({40, -40}), {0, 1, 0, 1});
  const Image image = window->ReadPixels();
  EXPECT_TRUE(Near(At(image, 8, 32), {0, 255, 0}, 2)) << Show(At(image, 8, 32));    // tinted only
  EXPECT_TRUE(Near(At(image, 32, 32), {0, 255, 0}, 2)) << Show(At(image, 32, 32));  // overlap: the nearer one
  EXPECT_TRUE(Near(At(image, 56, 32), {255, 0, 0}, 2)) << Show(At(image, 56, 32));  // untinted keeps its colour

  // The tint's alpha fades every part, tinted or not.
  DrawShape(window->BeginFrame({0, 0, 0, 1}), meshes, *FindShape(library, "card"), Translate2D({32, 32}) * Scale2D({40, -40}),
            {1, 1, 1, 0.5f});
  const Image faded = window->ReadPixels();
  // Half of white over opaque black is about 128. Both samples lie where a single box covers the
  // pixel, so only one blend is involved.
  EXPECT_TRUE(Near(At(faded, 8, 32), {128, 128, 128}, 3)) << Show(At(faded, 8, 32));
  EXPECT_TRUE(Near(At(faded, 56, 32), {128, 0, 0}, 3)) << Show(At(faded, 56, 32));
}

// A primitive naming a material slot takes that slot's colour; the others the first slot's.
TEST(ShapeDraw, APrimitiveNamingAMaterialSlotIsTintedByIt) {
  const ShapeLibrary library = ParseShapes(R"({"shapes": {"lamp post": {"primitives": [
    {"type": "box", "center": [-0.25, 0], "size": [0.5, 1], "color": "#ffffff", "tint": true},
    {"type": "box", "center": [0.25, 0], "size": [0.5, 1], "color": "#ffffff", "material": 1}
  ]}}})", "post.json");
  const Shape& post = *FindShape(library, "lamp post");
  EXPECT_EQ(post.primitives[1].material, 1);
  EXPECT_TRUE(post.primitives[1].tint) << "naming a slot tints";
  ShapeMeshes meshes;
  auto window = testing::OpenHeadless(64, 64);
  // The two unused slots are red, so picking either by mistake cannot pass for the expected blue
  // or green.
  const Rgba slots[kShapeMaterialSlots] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
  const glm::mat4 world = glm::scale(glm::mat4(1.0f), glm::vec3(40, 40, 1));
  // Read right to left: flip y, then move the origin to the middle of the window. With the world
  // scale of 40 the boxes cover x from 12 to 32 and from 32 to 52, and the samples at 22 and 42
  // are their centres.
  const glm::mat4 toPixels = glm::translate(glm::mat4(1.0f), glm::vec3(32, 32, 0)) * glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1));
  DrawShape(window->BeginFrame({0, 0, 0, 1}), meshes, post, world, toPixels, slots[0], {}, slots);
  const Image image = window->ReadPixels();
  EXPECT_TRUE(Near(At(image, 22, 32), {0, 0, 255}, 2)) << Show(At(image, 22, 32));
  EXPECT_TRUE(Near(At(image, 42, 32), {0, 255, 0}, 2)) << Show(At(image, 42, 32));
}

// A shape is tessellated once per size on screen: moving and turning it, or
// a small change of size, reuses its triangles; a much larger size does not.
TEST(ShapeDraw, MeshesAreKeptPerPrimitiveAndSize) {
  const ShapeLibrary library = LoadShapeFolder(LEAPFIN_ASSET_DIR "/shapes");
  const Shape& fish = *FindShape(library, "fish");
  ShapeMeshes meshes;
  auto window = testing::OpenHeadless(96, 96);
  // All draws share one ShapeMeshes, so its count shows whether a draw had to tessellate again.
  // The returned bytes let whole frames be compared.
  auto draw = [&](const Xform& at) {
    DrawShape(window->BeginFrame({0, 0, 0, 1}), meshes, fish, at);
    return window->ReadPixels().rgba;
  };
  const auto first = draw(Translate2D({48, 48}) * Scale2D({30, -30}));
  const size_t kept = meshes.Count();
  // A lower bound, as a primitive may need more than one mesh.
  EXPECT_GE(kept, fish.primitives.size());
  EXPECT_EQ(draw(Translate2D({48, 48}) * Scale2D({30, -30})), first) << "a kept mesh draws the same";
  // Position and angle change, and the scale grows by about 3%, from 30 to 31; none of this may
  // add a mesh.
  draw(Translate2D({40, 50}) * Rotate2D(0.7f) * Scale2D({31, -31}));
  EXPECT_EQ(meshes.Count(), kept);
  // Twice the first scale, where the old triangles would be too coarse for curves, so new meshes
  // are expected.
  draw(Translate2D({48, 48}) * Scale2D({60, -60}));
  EXPECT_GT(meshes.Count(), kept);
}

// Distance between the outermost bright pixels of a row, both included: ink from 30 to 49 gives
// 20. Gaps between them count as ink. A row without ink leaves lo at the width and hi at -1, which
// gives 0.
int InkWidth(const Image& image, int row) {
  int lo = image.width, hi = -1;
  for (int x = 0; x < image.width; ++x) {
    if (At(image, x, row).r > 128) lo = std::min(lo, x), hi = std::max(hi, x);
  }
  return hi < lo ? 0 : hi - lo + 1;
}

// Turned 60° about the vertical axis, a square seen from afar is half as wide.
TEST(ShapeDraw, ShapesTurnedIn3DForeshorten) {
  const ShapeLibrary library = LoadShapeFolder(LEAPFIN_ASSET_DIR "/shapes");
  const Shape& box = *FindShape(library, "box");
  ShapeMeshes meshes;
  // A narrow 10° view from 60 units away keeps perspective weak. About 10.5 units fill the 96
  // pixels, or some 9 pixels per unit, and the turned square's nearer and farther halves nearly
  // balance out.
  const glm::mat4 proj = glm::perspective(glm::radians(10.0f), 1.0f, 1.0f, 200.0f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 60), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  const glm::mat4 toPixel = PixelFromNdc(96, 96) * proj * view;
  auto window = testing::OpenHeadless(96, 96);

  DrawShape(window->BeginFrame({0, 0, 0, 1}), meshes, box, glm::scale(glm::mat4(1), glm::vec3(6)), toPixel);
  const int flat = InkWidth(window->ReadPixels(), 48);
  const glm::mat4 turned = glm::rotate(glm::mat4(1), glm::radians(60.0f), glm::vec3(0, 1, 0));
  DrawShape(window->BeginFrame({0, 0, 0, 1}), meshes, box, glm::scale(turned, glm::vec3(6)), toPixel);
  const int foreshortened = InkWidth(window->ReadPixels(), 48);

  // Without this guard an empty frame would pass, since 0 is half of 0.
  ASSERT_GT(flat, 40);
  // cos 60° is 0.5; the two pixels of slack cover edge rounding and the remaining perspective.
  EXPECT_NEAR(foreshortened, flat * 0.5, 2.0);
}

}  // namespace
}  // namespace platform
