// What the follow camera does about scenery between it and the hero: trees and bushes are looked
// through (a window opens in them round the hero; never pulled in for), a wall behind him (a hut's
// too) makes the view rise over it at its distance, and one too tall to rise over pulls the view in
// and fades him instead of showing the inside of his shirt.
#include "fixture.h"

#include "bf/core/layers.h"
#include "bf/graphics/camera.h"
#include "bf/graphics/mesh_renderer.h"
#include "bf/physics/scene/box_collider.h"
#include "bf/physics/scene/capsule_collider.h"
#include "player/player_camera.h"
#include "world/see_through_volume.h"

namespace bf::test {
namespace {

using namespace bf::game;

TEST(SegmentDistance, ClosestPointsStayOnBothSegments) {
  struct Case {
    const char* what;
    glm::vec3 a0, a1, b0, b1;
    float distance;
  };
  const Case cases[] = {
      {"crossing at right angles, one above the other", {-1, 0, 0}, {1, 0, 0}, {0, 2, -1}, {0, 2, 1}, 2.f},
      {"parallel side by side", {0, 0, 0}, {0, 0, 4}, {3, 0, 1}, {3, 0, 2}, 3.f},
      {"in line, a gap between the ends", {0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 5}, 2.f},
      {"the nearest point is an end of each", {0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {2, 0, 5}, std::sqrt(2.f)},
      {"a point against a segment", {0, 1, 0}, {0, 1, 0}, {-2, 0, 0}, {2, 0, 0}, 1.f},
      {"touching", {0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}, 0.f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SegmentDistance(c.a0, c.a1, c.b0, c.b1), c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(SegmentDistance(c.b1, c.b0, c.a1, c.a0), c.distance, 1e-4f) << c.what << ", reversed";
  }
}

class CameraViewTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    // A third-person view as the gameplay scene has it: on a child of the hero, with a body to fade.
    GameObject& body = world->CreateObject("Body", &hero->transform());
    heroMesh = body.AddComponent<MeshRenderer>();
    heroMesh->color = {0.2f, 0.3f, 0.9f, 1.f};
    GameObject& eye = world->CreateObject("View", &hero->transform());
    eye.AddComponent<Camera>();
    view = eye.AddComponent<PlayerCamera>();
    view->playerMovement = Ref<PlayerMovement>(movement);
    view->CharacterAnimator = ObjectRef(hero);
    Step(30);
  }

  // How far the view stands from the hero's head.
  float Reach() const {
    return glm::distance(view->transform().position(), hero->transform().position() + glm::vec3(0, 1.6f, 0));
  }

  // A tree as the level templates make it: a trunk on the props' layer, its room in the air, a mesh.
  MeshRenderer* AddTree(const glm::vec3& at) {
    GameObject& tree = world->CreateObject("Tree");
    tree.SetLayer(LayerByName("Prop"));
    tree.transform().SetPosition(at);
    auto* trunk = tree.AddComponent<physics::CapsuleCollider>();
    trunk->center = {0, 1.5f, 0};
    trunk->radius = 0.4f;
    trunk->height = 3.f;
    auto* room = tree.AddComponent<SeeThroughVolume>();
    room->height = 4.f;
    room->radius = 1.6f;
    GameObject& model = world->CreateObject("Model", &tree.transform());
    auto* mesh = model.AddComponent<MeshRenderer>();
    mesh->color = {0.2f, 0.6f, 0.2f, 1.f};
    return mesh;
  }

  PlayerCamera* view = nullptr;
  MeshRenderer* heroMesh = nullptr;
};

TEST_F(CameraViewTest, ATreeOpensAWindowALowWallIsRisenOverATallOnePullsTheViewIn) {
  const float open = Reach();
  ASSERT_GT(open, 3.f);
  const glm::vec3 at = hero->transform().position();  // the hero faces +Z; the view is behind him

  MeshRenderer* behind = AddTree(at + glm::vec3(0, 0, -2));
  MeshRenderer* aside = AddTree(at + glm::vec3(6, 0, 2));
  Step(30);
  EXPECT_NEAR(Reach(), open, 0.05f) << "not pulled in for a trunk";
  EXPECT_EQ(behind->cutaway, 1.f) << "the tree in the way opens a window";
  EXPECT_EQ(behind->color.w, 1.f) << "and stays solid round it: no pale slab over the screen";
  const glm::vec4 window = view->gameObject().GetComponent<Camera>()->cutaways[0];
  EXPECT_LT(glm::distance(glm::vec3(window), at), 1.5f) << "the window is round the hero";
  EXPECT_GT(window.w, 0.5f);
  EXPECT_EQ(aside->cutaway, 0.f);
  EXPECT_EQ(heroMesh->color.w, 1.f);
  behind->gameObject().transform().parent()->SetPosition(at + glm::vec3(-6, 0, 0));
  Step(20);
  EXPECT_EQ(behind->cutaway, 0.f) << "whole again out of the way";

  GameObject& wall = world->CreateObject("Wall");
  wall.SetLayer(LayerByName("Prop"));
  wall.transform().SetPosition(at + glm::vec3(0, 1.f, -1.2f));
  auto* box = wall.AddComponent<physics::BoxCollider>();
  box->size = {4, 3, 0.2f};
  auto* roof = wall.AddComponent<SeeThroughVolume>();  // as a hut has: faded above, walls still stop
  roof->base = {0, 1.6f, 0};
  roof->height = 1.f;
  roof->radius = 0.2f;
  roof->stopsCamera = true;
  Step(60);
  EXPECT_GT(Reach(), 2.9f) << "risen over the wall, not pushed into his back";
  EXPECT_GT(view->rise(), 20.f);
  EXPECT_EQ(heroMesh->color.w, 1.f);

  box->size = {4, 14, 0.2f};  // far too tall to look over, and right at his back
  wall.transform().SetPosition(at + glm::vec3(0, 1.f, -0.7f));
  Step(30);
  EXPECT_LT(Reach(), 1.2f) << "in front of the wall";
  EXPECT_LT(heroMesh->color.w, 0.5f) << "the hero, right in front of the view, is faded";
  wall.SetActive(false);
  Step(240);
  EXPECT_NEAR(Reach(), open, 0.05f) << "back down once the wall is gone";
  EXPECT_EQ(heroMesh->color, glm::vec4(0.2f, 0.3f, 0.9f, 1.f));
}

}  // namespace
}  // namespace bf::test
