// Pixel tests on a real GL context: SDL's offscreen driver (EGL on Mesa llvmpipe). Frames are kept
// tiny because CI machines may have two cores.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bf/render/draw_list.h"
#include "bf/render/font_library.h"
#include "bf/render/mesh_generators.h"
#include "bf/render/render_device.h"
#include "bf/render/text_layout.h"
#include "frame_plan.h"  // internal: the statistics the null device reports

namespace bf::gfx {
namespace {

constexpr glm::vec3 kSkyBlue{0.1f, 0.2f, 0.9f};

// What a lit surface shows: its colour and the light meet in linear light (a 2.2 power curve).
float Linear(float shown) {
  return std::pow(shown, 2.2f);
}
float Shown(float linear) {
  // The inverse of Linear. Ambient light of 0.2 on a full colour shows as about 0.48, or 123 of
  // 255.
  return std::pow(linear, 1.0f / 2.2f);
}

// Draws small scenes on one GL device shared by the whole suite and compares single pixels with
// computed colours. A test builds a DrawList, usually from Scene(), passes it to Render() and
// reads the returned picture, whose row 0 is the top. As the device outlives a test, SetUp
// restores the size and render scale that another test may have changed.
class OffscreenRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RenderDeviceConfig config;
    config.width = 160;
    config.height = 90;
    config.mode = RenderMode::Offscreen;
    auto created = RenderDevice::Create(config);
    if (created.has_value()) {
      device_ = std::move(created).value();
    } else {
      // A missing GL context is kept as a message rather than failing the suite; SetUp then skips
      // each test with it.
      skipReason_ = created.error();
    }
  }
  // Released here, the device does not linger until static objects are destroyed at program exit.
  static void TearDownTestSuite() { device_.reset(); }

  void SetUp() override {
    if (!device_) GTEST_SKIP() << "no EGL/GL context could be made: " << skipReason_;
    // The pixel positions in the tests assume 160x90, and Camera() takes its aspect from the
    // device, so the size must be back before a scene is built.
    device_->Resize({160, 90});
    device_->SetRenderScale(1.0f);
  }

  // A camera at the origin looking down +Z over a plain blue sky, lit from behind the camera.
  static DrawList Scene() {
    DrawList list;
    Environment& env = list.environment();
    // One colour for all three parts of the gradient lets a test compare a sky pixel anywhere in
    // the picture.
    env.sky = {kSkyBlue, kSkyBlue, kSkyBlue, 1.0f};
    // The direction is the way the light travels, so +Z strikes the faces that look back at the
    // camera.
    env.sun.direction = {0, 0, 1};
    env.sun.colour = glm::vec3(1.0f);
    // Sun 0.8 and ambient 0.2 add up to 1, so a surface squarely facing the light shows its
    // material colour unchanged.
    env.sun.intensity = 0.8f;
    env.ambientColour = glm::vec3(1.0f);
    env.ambientIntensity = 0.2f;
    list.AddCamera(Camera(glm::vec3(0.0f), glm::quat(1, 0, 0, 0)));
    return list;
  }
  // The vertical field of view is 60 degrees, so at distance z the picture reaches z x tan(30 deg)
  // above and below its centre. On 90 rows that is 45 pixels, which the position sums in the tests
  // build on.
  static CameraView Camera(glm::vec3 position, glm::quat rotation) {
    const CameraMatrixPair m = CameraMatrices(position, rotation, 60.0f, device_->aspect(), 0.1f, 200.0f);
    CameraView c;
    c.view = m.view;
    c.projection = m.projection;
    return c;
  }
  static Image Render(const DrawList& list) {
    device_->Render(list);
    auto pixels = device_->ReadPixels();
    // A fatal ASSERT needs a function returning void, so a failed read is recorded here and an
    // empty image handed back.
    EXPECT_TRUE(pixels.has_value()) << pixels.error();
    return pixels.has_value() ? std::move(pixels).value() : Image();
  }
  static void ExpectColour(const Image& image, int x, int y, glm::vec3 expected, int tolerance = 3) {
    const glm::u8vec4 p = image.At(x, y);
    for (int i = 0; i < 3; ++i) {
      // Adding 0.5 before the cut to int rounds to the nearest step: 0.2 becomes 51. The alpha
      // channel is not compared.
      EXPECT_NEAR(int(p[i]), int(expected[i] * 255.0f + 0.5f), tolerance)
          << "channel " << i << " of pixel (" << x << ", " << y << ")";
    }
  }

  static inline std::unique_ptr<RenderDevice> device_;
  static inline std::string skipReason_;
};

TEST_F(OffscreenRenderTest, LitBoxOnBlueSkyInLinearLight) {
  const Mesh box = device_->CreateMesh(MakeBox());
  struct Case {
    const char* name;
    glm::vec3 sunDirection;
    Shading shading;
    float red;    // the material's red, as shown
    float light;  // ambient 0.2 plus sun 0.8 when the face looks at the light
    bool unlit;
  };
  // With the sun at 60 degrees, the cosine between the light and the face is 0.5, so the light is
  // 0.2 + 0.8 x 0.5 = 0.6 and full red shows as about 0.79, or 202 of 255.
  const Case cases[] = {
      {"sun behind the camera", {0, 0, 1}, Shading::Smooth, 1.0f, 1.0f, false},
      {"sun behind the box", {0, 0, -1}, Shading::Smooth, 1.0f, 0.2f, false},
      {"flat shading faces the same way", {0, 0, 1}, Shading::Flat, 1.0f, 1.0f, false},
      {"sun from above, 60 degrees", glm::vec3(0, -std::sqrt(3.0f) / 2, 0.5f), Shading::Smooth, 1.0f,
       0.2f + 0.8f * 0.5f, false},
      {"a mid-tone takes the light in linear light", {0, 0, -1}, Shading::Smooth, 0.5f, 0.2f, false},
      {"unlit shows its colour as authored", {0, 0, -1}, Shading::Smooth, 0.5f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list = Scene();
    list.environment().sun.direction = c.sunDirection;
    Material red;
    red.colour = {c.red, 0, 0, 1};
    red.shading = c.shading;
    red.unlit = c.unlit;
    list.AddMesh(box, red, glm::translate(glm::mat4(1.0f), {0, 0, 4}));
    const Image image = Render(list);
    ASSERT_EQ(image.width, 160);
    // For the mid-tone, 0.5 is about 0.218 in linear light; times 0.2 and converted back it shows
    // as 0.24. Multiplying the shown values directly would give 0.1, far outside the tolerance. An
    // unlit material skips the sum, so its light entry is not used.
    ExpectColour(image, 80, 45, {c.unlit ? c.red : Shown(Linear(c.red) * c.light), 0, 0});
    // Two opposite corners lie clear of the box: the sky must keep its colour whichever way the
    // sun points.
    ExpectColour(image, 2, 2, kSkyBlue);
    ExpectColour(image, 157, 87, kSkyBlue);
  }
  // The statistics are those of the last Render: one call for the sky and one for the box, with 12
  // triangles for the box and a single one for the sky.
  EXPECT_EQ(device_->stats().drawCalls, 2u);
  EXPECT_EQ(device_->stats().triangles, 13u);
}

TEST_F(OffscreenRenderTest, AnOnTopSurfaceShowsThroughTheWorldYetHidesBehindAnotherOnTop) {
  const Mesh box = device_->CreateMesh(MakeBox());
  Material wall;
  wall.colour = {1, 0, 0, 1};
  wall.unlit = true;
  // Copied from the wall, the guide differs in nothing but its colour and the onTop flag, so the
  // flag alone decides what the centre pixel shows.
  Material guide = wall;
  guide.onTop = true;
  guide.colour = {0, 1, 0, 1};
  Material nearGuide = guide;
  nearGuide.colour = {1, 1, 0, 1};

  DrawList list = Scene();
  list.AddMesh(box, wall, glm::translate(glm::mat4(1.0f), {0, 0, 3}));  // in front of everything
  list.AddMesh(box, guide, glm::translate(glm::mat4(1.0f), {0, 0, 8}));
  // An ordinary box at the guide's distance, placed so that it does not cover the centre pixel.
  list.AddMesh(box, wall, glm::translate(glm::mat4(1.0f), {3, 0, 8}));  // plain, off to the side
  Image image = Render(list);
  ExpectColour(image, 80, 45, {0, 1, 0});     // the far guide over the near wall
  EXPECT_EQ(device_->stats().drawCalls, 4u);  // sky and three boxes

  // Two guides still sort by depth between themselves, whichever is submitted first.
  list.AddMesh(box, nearGuide, glm::translate(glm::mat4(1.0f), {0, 0, 6}));
  // Render takes the list as const, so the first three boxes are still in it. The new guide at z =
  // 6 stands before the one at z = 8 and must cover it, though both ignore the wall at z = 3.
  image = Render(list);
  ExpectColour(image, 80, 45, {1, 1, 0});
}

// The cutaway needs three things at once: a wall material that allows it, a hole with a size above
// zero in its fourth component, and a hole point behind the wall. Each case after the first two
// takes one of them away and expects the wall to be whole again.
TEST_F(OffscreenRenderTest, AWallWithACutawayOpensARoundWindowOnlyInFrontOfTheHolesPoint) {
  const Mesh box = device_->CreateMesh(MakeBox());
  Material wall;
  wall.colour = {1, 0, 0, 1};
  wall.unlit = true;
  Material target = wall;
  target.colour = {0, 1, 0, 1};
  // The scale applies before the move, so the unit box becomes a slab 8 m wide centred at z = 3.
  // At that distance the view is about 6 m wide, so the slab fills the picture.
  const glm::mat4 wallAt = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 3}), {8, 8, 0.2f});
  const glm::mat4 targetAt = glm::translate(glm::mat4(1.0f), {0, 0, 8});
  struct Case {
    const char* what;
    float cutaway;     // the wall's
    glm::vec4 hole;    // the camera's first hole
    glm::vec3 centre;  // what shows in the middle of the picture
  };
  const Case cases[] = {
      {"a whole wall hides the target", 0.0f, {0, 0, 8, 1.5f}, {1, 0, 0}},
      {"the hole shows the target through the wall", 1.0f, {0, 0, 8, 1.5f}, {0, 1, 0}},
      {"a point in front of the wall opens nothing", 1.0f, {0, 0, 2, 1.5f}, {1, 0, 0}},
      {"no hole, no window", 1.0f, {0, 0, 8, 0.0f}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraView camera = Camera(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    camera.cutaways[0] = c.hole;
    DrawList list;
    // Just the environment is taken over: adding to Scene()'s own list would leave its camera,
    // which has no hole, in the picture too.
    list.environment() = Scene().environment();
    list.AddCamera(camera);
    Material w = wall;
    w.cutaway = c.cutaway;
    list.AddMesh(box, w, wallAt);
    // The target is about 10 pixels wide on screen, enough for the centre pixel and far from the
    // two pixels checked for a whole wall.
    list.AddMesh(box, target, targetAt);
    const Image image = Render(list);
    ExpectColour(image, 80, 45, c.centre);
    ExpectColour(image, 20, 45, {1, 0, 0});  // far from the hole the wall stays whole
    ExpectColour(image, 80, 5, {1, 0, 0});
  }
}

TEST_F(OffscreenRenderTest, ACutawaySurfaceRightByTheLensThinsOutToNothing) {
  const Mesh box = device_->CreateMesh(MakeBox());
  Material wall;
  wall.colour = {1, 0, 0, 1};
  wall.unlit = true;
  wall.cutaway = 1.0f;
  const glm::mat4 nearWall = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 0.8f}), {8, 8, 0.1f});
  // Without clearance the near wall at 0.8 m hides the view; with a clearance of 2 m it lies well
  // within that distance and must vanish altogether.
  for (const float clearance : {0.0f, 2.0f}) {
    SCOPED_TRACE(clearance);
    CameraView camera = Camera(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    camera.nearCutaway = clearance;
    DrawList list;
    list.environment() = Scene().environment();
    list.AddCamera(camera);
    list.AddMesh(box, wall, nearWall);
    Material whole = wall;
    whole.cutaway = 0.0f;  // the same wall without a cutaway stays, further off
    list.AddMesh(box, whole, glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 1.2f}), {1, 1, 0.1f}));
    const Image image = Render(list);
    // The smaller wall behind reaches about 34 pixels from the centre, so at (20, 10) there is
    // nothing but the near wall or, once that has gone, the sky.
    ExpectColour(image, 20, 10, clearance > 0.0f ? kSkyBlue : glm::vec3(1, 0, 0));
    // The centre is red in both rounds: first from the near wall, then from the wall behind it,
    // which has no cutaway and so stays although it too is within 2 m.
    ExpectColour(image, 80, 45, {1, 0, 0});
  }
}

// Guards the sign of the light direction and of the normals: light travelling along +X must
// brighten the left side of the picture. A sphere of radius 1 at 4 m spans about columns 60 to
// 100, so 64 and 96 lie just inside its edges.
TEST_F(OffscreenRenderTest, TheSideOfASphereFacingTheSunIsBright) {
  const Mesh sphere = device_->CreateMesh(MakeSphere(1.0f, 32, 16));
  struct Case {
    glm::vec3 sunDirection;  // the way the light travels
    int litX, darkX;         // pixel columns near the left and right limbs of the sphere
  };
  for (const Case& c : {Case{{1, 0, 0}, 64, 96}, Case{{-1, 0, 0}, 96, 64}}) {
    DrawList list = Scene();
    list.environment().sun.direction = c.sunDirection;
    Material red;
    red.colour = {1, 0, 0, 1};
    list.AddMesh(sphere, red, glm::translate(glm::mat4(1.0f), {0, 0, 4}));
    const Image image = Render(list);
    // Near the edge the surface meets the light at a slant, so a lower bound stands in for an
    // exact value. It lies clearly above the 123 of ambient light alone.
    EXPECT_GT(image.At(c.litX, 45).r, 150);
    EXPECT_NEAR(image.At(c.darkX, 45).r, std::lround(Shown(0.2f) * 255), 3);  // ambient only
  }
}

// Soft particles: a white puff just in front of a wall fades into it (no hard edge where it meets
// the surface behind), one well in front of the wall shows in full, and one in open sky too.
TEST_F(OffscreenRenderTest, AParticleFadesNearTheSurfaceBehindIt) {
  const Mesh box = device_->CreateMesh(MakeBox());
  DrawList list = Scene();
  // Unlit, the wall has one known colour, (51, 153, 51), against which the share of white can be
  // judged.
  Material wall;
  wall.colour = {0.2f, 0.6f, 0.2f, 1};
  wall.unlit = true;
  // A wall 6 m wide across the left two thirds of the view, its face at z = 4.5.
  list.AddMesh(box, wall, glm::scale(glm::translate(glm::mat4(1.0f), {-1.5f, 0, 5}), {6, 6, 1}));
  const auto puff = [&](glm::vec3 at) {
    ParticleDraw p;
    p.position = at;
    p.size = 0.8f;
    p.colour = {1, 1, 1, 1};
    list.AddParticle(p);
  };
  // Both puffs have the same size and opaque white colour, so their distance to the wall is what
  // can make them look different.
  puff({-0.6f, 0, 4.45f});    // 5 cm in front of the wall
  // Raised by half a metre, this puff has its centre at pixel (61, 29), away from the other one at
  // (69, 45).
  puff({-0.6f, 0.5f, 2.5f});  // 2 m in front of it
  const Image image = Render(list);
  // Screen positions: 45 pixels from the centre to the top edge reach tan(30 deg) x the distance.
  const auto px = [](glm::vec3 at) {
    // At 4.45 m a metre is about 17.5 pixels, at 2.5 m about 31. The height is subtracted because
    // image rows run downwards.
    const float perMetre = 45.0f / (at.z * std::tan(glm::radians(30.0f)));
    return glm::ivec2(int(std::lround(80 + at.x * perMetre)), int(std::lround(45 - at.y * perMetre)));
  };
  const glm::ivec2 close = px({-0.6f, 0, 4.45f}), clear = px({-0.6f, 0.5f, 2.5f});
  ExpectColour(image, clear.x, clear.y, {1, 1, 1}, 12);
  const glm::u8vec4 c = image.At(close.x, close.y);
  // The wall's red is 51 and a full puff would give 255, so less than 90 leaves the white a small
  // share. Green above 140, next to the wall's 153, shows that the fade does not darken the wall
  // either.
  EXPECT_LT(int(c.r), 90) << "the puff against the wall shows mostly the wall";
  EXPECT_GT(int(c.g), 140);
}

TEST_F(OffscreenRenderTest, AutoModeFallsBackToOffscreenWithoutADisplay) {
  // With a display set, Auto could open a real window, so the fallback can be tested only where
  // neither variable exists.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is available here";
  RenderDeviceConfig config;
  config.width = 32;
  config.height = 32;
  auto device = RenderDevice::Create(config);  // RenderMode::Auto
  ASSERT_TRUE(device.has_value()) << device.error();
  EXPECT_EQ(device.value()->mode(), RenderMode::Offscreen);
  EXPECT_TRUE(device.value()->hasGpu());
  // Asked for outright, a window must not be swapped for an offscreen device: creation fails and
  // the error says what was wanted.
  config.mode = RenderMode::Window;
  const auto window = RenderDevice::Create(config);
  ASSERT_FALSE(window.has_value());
  EXPECT_NE(window.error().find("window"), std::string::npos) << window.error();
}

// The same shader bodies must compile and draw the same under GLES 3.0.
TEST_F(OffscreenRenderTest, GlesContextDrawsTheSameFrame) {
  const Mesh box = device_->CreateMesh(MakeBox());
  DrawList list = Scene();
  Material red;
  red.colour = {1, 0, 0, 1};
  red.shading = Shading::Flat;
  list.AddMesh(box, red, glm::translate(glm::mat4(1.0f), {0, 0, 4}));
  list.overlay().DrawRect({10, 20, 30, 15}, {0, 1, 0, 1});
  // The reference picture is taken before the second device is made.
  const Image desktop = Render(list);

  RenderDeviceConfig config;
  config.width = 160;
  config.height = 90;
  config.mode = RenderMode::Offscreen;
  config.preferGles = true;
  auto gles = RenderDevice::Create(config);
  ASSERT_TRUE(gles.has_value()) << gles.error();
  ASSERT_TRUE(gles.value()->isGles()) << gles.value()->description();
  // The list for the second device is built anew with a mesh which that device created, rather
  // than reusing one that refers to the first device's box.
  const Mesh glesBox = gles.value()->CreateMesh(MakeBox());
  // Scene() takes the aspect from the shared device. Both are 160x90, so the two pictures have the
  // same camera.
  DrawList glesList = Scene();
  glesList.AddMesh(glesBox, red, glm::translate(glm::mat4(1.0f), {0, 0, 4}));
  glesList.overlay().DrawRect({10, 20, 30, 15}, {0, 1, 0, 1});
  // Then at half the render scale with multisampling: GLES 3.0 refuses a blit into a multisampled
  // framebuffer, so this draws only if the scaled view keeps to what it allows.
  for (const float scale : {1.0f, 0.5f}) {
    gles.value()->SetRenderScale(scale);
    gles.value()->SetMultisampling(scale == 1.0f ? 0 : 4);
    gles.value()->Render(glesList);
    const Image image = gles.value()->ReadPixels().value();
    // One point on the box, one in the sky and one inside the overlay rectangle, so the three
    // kinds of drawing are compared.
    for (const glm::ivec2 p : {glm::ivec2(80, 45), glm::ivec2(2, 2), glm::ivec2(20, 25)}) {
      const glm::u8vec4 a = desktop.At(p.x, p.y), b = image.At(p.x, p.y);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(int(a[i]), int(b[i]), 2) << p.x << "," << p.y << " at " << scale;
    }
  }
}

TEST_F(OffscreenRenderTest, DenseFogHidesDistantGeometry) {
  // Ten metres wide, the box still covers the centre pixel from 60 m away. Its front face lies at
  // 59.5 m, the distance used in the fog sums below.
  const Mesh box = device_->CreateMesh(MakeBox({10, 10, 1}));
  DrawList list = Scene();
  list.environment().fog = {true, {0.5f, 0.5f, 0.5f}, 0.05f};
  Material red;
  red.colour = {1, 0, 0, 1};
  list.AddMesh(box, red, glm::translate(glm::mat4(1.0f), {0, 0, 60}));
  // exp(-(0.05 * 59.5)^2) is about 1e-4: all fog.
  ExpectColour(Render(list), 80, 45, {0.5f, 0.5f, 0.5f});
  // The same list is drawn again with a fifth of the density, which leaves a mix of box and fog to
  // measure.
  list.environment().fog.density = 0.01f;
  // exp(-(0.01 * 59.5)^2) = 0.70 of the lit red, the rest fog, mixed in linear light.
  const float f = std::exp(-(0.595f * 0.595f)), fog = (1.0f - f) * Linear(0.5f);
  // The box faces the sun, so its red is 1 before the fog. Red becomes 0.70 + 0.30 x 0.218, which
  // shows as about 0.89; green and blue get the fog's share alone and show as about 0.29.
  ExpectColour(Render(list), 80, 45, {Shown(f + fog), Shown(fog), Shown(fog)}, 4);
}

TEST_F(OffscreenRenderTest, SkyGradientRunsFromBottomThroughHorizonToTop) {
  DrawList list = Scene();
  // The colours go top, horizon, bottom: blue above, white in the middle, green below.
  list.environment().sky = {{0, 0, 1}, {1, 1, 1}, {0, 1, 0}, 1.0f};
  const Image image = Render(list);
  // Row 45 lies just below the exact horizon, so a little of the bottom colour is already mixed
  // in; hence the wider tolerance.
  ExpectColour(image, 80, 45, {1, 1, 1}, 12);  // horizon straight ahead
  const glm::u8vec4 top = image.At(80, 0), bottom = image.At(80, 89);
  // The picture reaches just 30 degrees above and below the horizon, so its edge rows are still a
  // mix. The checks ask for a clear lean towards the end colour rather than the pure colour.
  EXPECT_GT(top.b, top.r + 60);  // towards the top colour
  EXPECT_GT(bottom.g, bottom.r + 60);
  EXPECT_GT(bottom.g, bottom.b + 60);
}

TEST_F(OffscreenRenderTest, OverlayQuadCoversItsPixelRectFromTheTopLeft) {
  DrawList list = Scene();
  list.overlay().DrawRect({10, 20, 30, 15}, {0, 1, 0, 1});
  // The clip stays in force until it is popped, so the first rectangle, drawn before it, is not
  // cut.
  list.overlay().PushClip({100, 0, 20, 70});
  list.overlay().DrawRect({90, 60, 40, 20}, {1, 1, 0, 1});
  list.overlay().PopClip();
  const Image image = Render(list);
  // The rectangle covers x 10 to 39 and y 20 to 34. Its two opposite corners must be exact,
  // without a blended edge.
  ExpectColour(image, 10, 20, {0, 1, 0}, 0);
  ExpectColour(image, 39, 34, {0, 1, 0}, 0);
  // The next four pixels lie one step outside on the left, top, right and bottom, so a shift or
  // growth by a single pixel is caught.
  ExpectColour(image, 9, 20, kSkyBlue);
  ExpectColour(image, 10, 19, kSkyBlue);
  ExpectColour(image, 40, 34, kSkyBlue);
  ExpectColour(image, 10, 35, kSkyBlue);
  // The clipped quad shows only inside x 100..119, y 60..69.
  ExpectColour(image, 100, 65, {1, 1, 0}, 0);
  ExpectColour(image, 119, 69, {1, 1, 0}, 0);
  ExpectColour(image, 99, 65, kSkyBlue);
  ExpectColour(image, 120, 65, kSkyBlue);
  ExpectColour(image, 105, 70, kSkyBlue);
}

TEST_F(OffscreenRenderTest, TexturesAreUprightOnQuadsAndBoxFaces) {
  // 2x2 image, top row red then green, bottom row blue then white.
  Image image(2, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(1, 0, {0, 255, 0, 255});
  image.Set(0, 1, {0, 0, 255, 255});
  image.Set(1, 1, {255, 255, 255, 255});
  // Nearest filtering keeps the four texels as solid blocks. Blending between them would spoil the
  // exact comparisons below.
  const Texture texture = device_->CreateTexture(image, {TextureFilter::Nearest, TextureWrap::Clamp, false});
  DrawList list = Scene();
  // Stretched to 20x20 pixels, a texel covers 10x10, and the samples at 5 and 15 fall in the
  // middle of the blocks.
  list.overlay().DrawImage({0, 0, 20, 20}, &texture, {}, glm::vec4(1));
  const Mesh box = device_->CreateMesh(MakeBox());
  Material m;
  m.texture = &texture;
  // Unlit, the box shows the texture's colours as they are, so they too can be compared exactly.
  m.unlit = true;
  // The front face, at 1.5 m, reaches about 26 pixels from the centre, so samples 10 pixels off
  // fall in its four quarters.
  list.AddMesh(box, m, glm::translate(glm::mat4(1.0f), {0, 0, 2}));
  const Image out = Render(list);
  ExpectColour(out, 5, 5, {1, 0, 0}, 0);
  ExpectColour(out, 15, 5, {0, 1, 0}, 0);
  ExpectColour(out, 5, 15, {0, 0, 1}, 0);
  ExpectColour(out, 15, 15, {1, 1, 1}, 0);
  // The box face the camera sees shows the image the right way up and round.
  ExpectColour(out, 70, 35, {1, 0, 0}, 0);
  ExpectColour(out, 90, 35, {0, 1, 0}, 0);
  ExpectColour(out, 70, 55, {0, 0, 1}, 0);
  ExpectColour(out, 90, 55, {1, 1, 1}, 0);
}

TEST_F(OffscreenRenderTest, TextDrawsInsideItsBoxOnly) {
  FontLibrary fonts;
  Font* font = fonts.Get(kDefaultFontPath, 16);
  ASSERT_NE(font, nullptr);
  DrawList list = Scene();
  // Copied by value before Clear() empties the list. The scene's camera draws the sky, and against
  // black a pixel that is not zero can come from the text alone.
  CameraView black = list.cameras()[0];
  black.clear = ClearMode::Colour;
  black.clearColour = {0, 0, 0, 1};
  list.Clear();
  list.AddCamera(black);
  const Rect box{20, 30, 120, 24};
  const TextLayout layout = LayoutText(*font, "Hello, world", box.size(), TextSettings{});
  list.overlay().DrawText(layout, box.position(), {1, 1, 1, 1});
  const Image image = Render(list);
  int inside = 0, outside = 0, bright = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 p = image.At(x, y);
      // Even the faintest edge of a glyph counts as lit, so a soft fringe spilling out of the box
      // would be noticed.
      const bool lit = p.r > 0 || p.g > 0 || p.b > 0;
      (box.Contains({float(x), float(y)}) ? inside : outside) += lit;
      // White text on black has equal channels, so red alone tells how solid a pixel is.
      bright += p.r > 230;
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(bright, 40);  // whole-pixel glyphs keep solid stems, not a grey blur
}

TEST_F(OffscreenRenderTest, CamerasHonourViewportsAndDepthOrder) {
  DrawList list = Scene();
  CameraView inset = list.cameras()[0];
  inset.viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter (origin bottom-left)
  inset.clear = ClearMode::Colour;
  inset.clearColour = {1, 0, 1, 1};
  inset.depth = 1;
  CameraView hidden = inset;
  hidden.clearColour = {0, 1, 0, 1};
  hidden.depth = -1;  // drawn first, then painted over
  list.AddCamera(inset);
  // Added after the inset, the green camera would win if cameras were drawn in the order of the
  // list. Its lower depth must put it first, under both the scene and the inset.
  list.AddCamera(hidden);
  const Image image = Render(list);
  // The viewport covers columns 80 to 159 and rows 45 to 89 of the image. The next two pixels lie
  // in quarters it must leave alone.
  ExpectColour(image, 120, 70, {1, 0, 1}, 0);  // image rows run top-down
  ExpectColour(image, 120, 20, kSkyBlue);
  ExpectColour(image, 40, 70, kSkyBlue);
}

// The 3D view is drawn at its own size and stretched over the frame, while the overlay is drawn at
// frame size. The scales run below, above and at 1, so shrinking, enlarging and the plain path are
// all covered.
TEST_F(OffscreenRenderTest, RenderScaleStretchesTheViewOverTheFrameAndKeepsTheOverlaySharp) {
  struct Case {
    float scale;
    glm::ivec2 view;
  };
  // A part pixel is rounded: 90 x 0.75 = 67.5 gives 68 rows.
  for (const Case& c :
       {Case{0.5f, {80, 45}}, Case{0.75f, {120, 68}}, Case{2.0f, {320, 180}}, Case{1.0f, {160, 90}}}) {
    device_->SetRenderScale(c.scale);
    DrawList list = Scene();
    CameraView inset = list.cameras()[0];
    inset.viewport = {0.5f, 0.0f, 0.5f, 0.5f};  // bottom-right quarter of the view
    inset.clear = ClearMode::Colour;
    inset.clearColour = {1, 0, 1, 1};
    inset.depth = 1;
    list.AddCamera(inset);
    list.overlay().DrawRect({11, 21, 31, 15}, {0, 1, 0, 1});  // odd pixels: no half-size grid could hit them
    const Image image = Render(list);
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(device_->viewSize(), c.view);
    ASSERT_EQ(image.width, 160);
    ASSERT_EQ(image.height, 90);
    // The view fills the whole frame, its quarters where they belong.
    ExpectColour(image, 120, 70, {1, 0, 1}, 0);
    ExpectColour(image, 120, 20, kSkyBlue);
    ExpectColour(image, 40, 70, kSkyBlue);
    // The last pixel of the frame must be covered too, even when the view's rows were rounded and
    // do not divide the frame evenly.
    ExpectColour(image, 159, 89, {1, 0, 1}, 0);
    // The overlay at the frame's own pixels.
    ExpectColour(image, 11, 21, {0, 1, 0}, 0);
    // The rectangle covers x 11 to 41 and y 21 to 35. Exact corners with sky right beside them
    // show that it was not scaled along with the view.
    ExpectColour(image, 41, 35, {0, 1, 0}, 0);
    ExpectColour(image, 10, 21, kSkyBlue);
    ExpectColour(image, 42, 35, kSkyBlue);
    ExpectColour(image, 11, 36, kSkyBlue);
  }
}

// The planner's count, made without drawing, must agree with what the GL device reports for the
// same list. The list mixes opaque, transparent and unseen boxes, two kinds of particle and two
// kinds of overlay quad, so that the ways of splitting a frame into draw calls are exercised.
TEST_F(OffscreenRenderTest, StatsMatchTheNullDevice) {
  const Mesh box = device_->CreateMesh(MakeBox());
  DrawList list = Scene();
  Material glass;
  glass.alphaBlend = true;
  glass.colour = {1, 1, 1, 0.5f};
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1.0f), {0, 0, 5}));
  list.AddMesh(box, glass, glm::translate(glm::mat4(1.0f), {1, 0, 4}));
  // This box lies behind the camera and must not cost a draw call.
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1.0f), {0, 0, -5}));
  const Texture spark = device_->CreateTexture(Image(4, 4, {255, 255, 255, 255}));
  list.AddParticle({{0, 1, 4}, 0.5f});
  // Another texture and another blend mode than the first particle, so the two cannot share a draw
  // call.
  list.AddParticle({{0, 1, 3}, 0.5f, glm::vec4(1), 0.0f, &spark, ParticleBlend::Additive});
  list.overlay().DrawRect({0, 0, 5, 5}, glm::vec4(1));
  list.overlay().DrawImage({5, 0, 5, 5}, &spark, {}, glm::vec4(1));
  device_->Render(list);
  const FrameStats gpu = device_->stats();
  // PlanFrame needs the frame size as well as the list, so it is given the size of the device it
  // is compared with.
  const FrameStats counted = detail::CountFrame(detail::PlanFrame(list, device_->size()), list);
  EXPECT_EQ(gpu.drawCalls, counted.drawCalls);
  EXPECT_EQ(gpu.triangles, counted.triangles);
  // One call for the sky, two for the boxes in view, two for the particles and two for the overlay
  // quads, which differ in texture.
  EXPECT_EQ(gpu.drawCalls, 1u + 2u + 2u + 2u);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesTheLastFrame) {
  const Mesh box = device_->CreateMesh(MakeBox());
  DrawList list = Scene();
  list.AddMesh(box, Material{}, glm::translate(glm::mat4(1.0f), {0, 0, 4}));
  list.overlay().DrawRect({0, 0, 8, 8}, {1, 0, 0, 1});
  const Image frame = Render(list);
  const std::string path = ::testing::TempDir() + "/render_screenshot.png";
  const Expected<void> written = device_->Screenshot(path);
  ASSERT_TRUE(written.has_value()) << written.error();
  const auto loaded = LoadImage(path);
  ASSERT_TRUE(loaded.has_value()) << loaded.error();
  // PNG is lossless, so the file read back must match the frame byte for byte.
  EXPECT_EQ(loaded->rgba, frame.rgba);
  EXPECT_EQ(loaded->At(1, 1), glm::u8vec4(255, 0, 0, 255));  // the top-left stays top-left
  // A path that cannot be written must come back as an error value, not pass unnoticed.
  const Expected<void> bad = device_->Screenshot("/no/such/folder/shot.png");
  EXPECT_FALSE(bad.has_value());
}

// Writes a busier scene to look at by eye: ground, props, fog, gradient sky, particles and UI.
TEST_F(OffscreenRenderTest, ShowcasePicture) {
  // Resized before the camera is built, because the projection takes its aspect from the device.
  // SetUp brings the small size back for the next test.
  device_->Resize({480, 270});
  const Mesh ground = device_->CreateMesh(MakePlane({80, 80}, 8));
  const Mesh box = device_->CreateMesh(MakeBox());
  const Mesh sphere = device_->CreateMesh(MakeSphere(0.5f, 32, 16));
  const Mesh capsule = device_->CreateMesh(MakeCapsule(0.4f, 1.8f));
  const Mesh cylinder = device_->CreateMesh(MakeCylinder(0.5f, 1.0f, 24));
  const Mesh cone = device_->CreateMesh(MakeCone(0.5f, 1.2f, 24));
  DrawList list;
  Environment& env = list.environment();
  env.sun = {{-0.5f, -1.0f, 0.6f}, {1.0f, 0.95f, 0.85f}, 1.0f};
  env.fog = {true, {0.75f, 0.85f, 0.95f}, 0.035f};
  // A positive turn about X tips the +Z view downwards: from 2.5 m up, the centre of the picture
  // meets the ground about 9.3 m ahead.
  const glm::quat look = glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
  const CameraMatrixPair m = CameraMatrices({0, 2.5f, -6}, look, 60.0f, device_->aspect(), 0.1f, 200.0f);
  CameraView camera;
  camera.view = m.view;
  camera.projection = m.projection;
  list.AddCamera(camera);
  Material grass;
  grass.colour = {0.35f, 0.6f, 0.3f, 1};
  list.AddMesh(ground, grass, glm::mat4(1.0f));
  // The heights passed in are half those of the shapes, so the props rest on the ground at y = 0:
  // the capsule, 1.8 m tall, is centred at 0.9.
  const auto at = [](float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); };
  Material red, blue, gold, white, flat;
  red.colour = {0.85f, 0.2f, 0.2f, 1};
  blue.colour = {0.25f, 0.4f, 0.9f, 1};
  gold.colour = {0.95f, 0.75f, 0.3f, 1};
  white.colour = {0.9f, 0.9f, 0.9f, 1};
  // The copy must follow the line that sets blue's colour, or the flat sphere would miss it.
  flat = blue;
  flat.shading = Shading::Flat;
  list.AddMesh(box, red, glm::rotate(at(-2.5f, 0.5f, 2), glm::radians(30.0f), glm::vec3(0, 1, 0)));
  list.AddMesh(sphere, blue, at(-1, 0.5f, 1));
  list.AddMesh(sphere, flat, at(0.2f, 0.5f, 1));
  list.AddMesh(capsule, gold, at(1.5f, 0.9f, 2));
  list.AddMesh(cylinder, white, at(3, 0.5f, 3));
  list.AddMesh(cone, red, at(0.5f, 0.6f, 4));
  // Twelve boxes lead away from z = 8 to z = 41, so the fog can be seen thickening along the row.
  for (int i = 0; i < 12; ++i)
    list.AddMesh(box, white, at(-6.0f + float(i) * 1.2f, 0.5f, 8.0f + float(i) * 3.0f));
  for (int i = 0; i < 20; ++i) {
    list.AddParticle({{-1.0f + 0.1f * float(i), 1.6f + 0.05f * float(i % 5), 1.0f},
                      0.35f,
                      {1.0f, 0.6f, 0.2f, 0.7f},
                      float(i) * 10.0f,
                      nullptr,
                      ParticleBlend::Additive});
  }
  FontLibrary fonts;
  Overlay& ui = list.overlay();
  ui.DrawRect({10, 10, 200, 60}, {0, 0, 0, 0.55f});
  SpriteStyle sliced;
  sliced.mode = SpriteDrawMode::Sliced;
  // With the centre left out, the sliced sprite adds a border and the dark panel beneath stays
  // visible.
  sliced.fillCentre = false;
  ui.DrawSprite({10, 10, 200, 60}, Sprite{nullptr, {}, {3, 3, 3, 3}}, sliced, {1, 1, 1, 0.9f});
  const TextLayout title =
      LayoutText(fonts, kDefaultBoldFontPath, 18, "Brindlefrost", {190, 24}, TextSettings{});
  ui.DrawText(title, {18, 14}, {1, 1, 1, 1});
  TextSettings wrapped;
  const TextLayout body = LayoutText(fonts, kDefaultFontPath, 12,
                                     "Crisp text, wrapped at spaces inside its box.", {190, 40}, wrapped);
  ui.DrawText(body, {18, 38}, {0.9f, 0.9f, 0.9f, 1});
  SpriteStyle radial;
  radial.mode = SpriteDrawMode::Filled;
  radial.fillMethod = FillMethod::Radial360;
  radial.fillOrigin = FillOrigin::Top;
  radial.fillAmount = 0.65f;
  ui.DrawSprite({420, 10, 50, 50}, Sprite{}, radial, {0.2f, 0.8f, 1.0f, 0.9f});
  SpriteStyle bar;
  bar.mode = SpriteDrawMode::Filled;
  bar.fillAmount = 0.7f;
  ui.DrawRect({10, 245, 200, 14}, {0.1f, 0.1f, 0.1f, 0.8f});
  // The bar sits 2 pixels inside its dark backing on all sides; filled to 0.7, it covers about 137
  // of its 196 pixels.
  ui.DrawSprite({12, 247, 196, 10}, Sprite{}, bar, {0.9f, 0.2f, 0.2f, 1});
  const TextLayout icons = LayoutText(fonts, kIconFontPath, 24, "\xef\x80\x95 \xef\x80\x84 \xef\x80\x93",
                                      {120, 30}, TextSettings{});
  ui.DrawText(icons, {350, 235}, {1, 1, 1, 1});
  device_->Render(list);
  const std::string path = ::testing::TempDir() + "/render_showcase.png";
  const Expected<void> written = device_->Screenshot(path);
  ASSERT_TRUE(written.has_value()) << written.error();
  // The path is printed so that whoever runs the test can open the picture.
  std::printf("showcase picture: %s (%s)\n", path.c_str(), device_->description().c_str());
  // The ground in the foreground faces the sun; fog turns the far boxes towards the fog colour.
  const Image image = device_->ReadPixels().value();
  // The one pixel checked is low in the middle of the picture, on the grass, whose green of 0.6
  // must outweigh its red of 0.35. The rest is left to the eye.
  EXPECT_GT(image.At(240, 260).g, image.At(240, 260).r);
}

}  // namespace
}  // namespace bf::gfx
