/*
 * Drives capsule characters through a physics world and checks where they stop, what they climb
 * and which contacts they report. The fixture lays a floor before each test; tests add blocks or
 * ramps, place a character with Spawn or directly in the air, and move it in small steps with
 * Walk, MoveCharacter or SimpleMove. Grounding results from earlier moves, so the way a character
 * is placed matters. Expected positions are derived from the descriptor's radius, height and skin
 * rather than written as bare numbers.
 */
#include <gtest/gtest.h>

#include "scene_builders.h"

namespace bf::physics {
namespace {

using testing::AddBlock;
using testing::AddFloor;
using testing::AddRamp;

class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override { AddFloor(world_); }

  /// A character standing with its feet at `feet`, settled onto the ground so that it counts as grounded.
  BodyId Spawn(glm::vec3 feet) {
    // Bodies are placed by their centre. For feet at 0 the centre goes to 0.9 + 0.02 = 0.92,
    // leaving the skin as a gap above the floor.
    const BodyId id =
        world_.AddCharacter(desc_, feet + glm::vec3(0.0f, desc_.height * 0.5f + desc_.skinWidth, 0.0f), 0);
    // The 0.1 m drop is longer than the 0.02 m gap, so a character over ground touches it and
    // becomes grounded. One placed in mid-air merely sinks by 0.1 m and stays airborne.
    world_.MoveCharacter(id, {0.0f, -0.1f, 0.0f});
    return id;
  }

  /// Moves `moves` times by `step` plus a fall of `fall`, as a game applies its gravity each frame; returns
  /// every flag raised on the way.
  CollisionFlags Walk(BodyId id, glm::vec3 step, int moves, float fall = 0.05f) {
    // Flags are gathered over all moves because a contact may show up in one move and be gone in
    // the next.
    CollisionFlags seen;
    for (int i = 0; i < moves; ++i) {
      const CollisionFlags flags = world_.MoveCharacter(id, step - glm::vec3(0.0f, fall, 0.0f));
      seen.below |= flags.below;
      seen.sides |= flags.sides;
      seen.above |= flags.above;
    }
    return seen;
  }

  // Dereferences the lookup without a check, so the id must belong to a character in this world.
  glm::vec3 Position(BodyId id) const { return *world_.CharacterPosition(id); }
  // Bottom of the capsule without the skin; a character at rest on the floor reads about 0.02, not
  // 0.
  float FeetY(BodyId id) const { return Position(id).y - desc_.height * 0.5f; }

  PhysicsWorld world_;
  CharacterDesc desc_{};  // radius 0.4, height 1.8, step 0.3, slope 45 degrees, skin 0.02
};

TEST_F(CharacterTest, FlatGroundGroundsAndAirDoesNot) {
  const BodyId standing = Spawn({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(world_.IsGrounded(standing));
  const CollisionFlags flags = world_.MoveCharacter(standing, {0.0f, -0.05f, 0.0f});
  EXPECT_TRUE(flags.below);
  EXPECT_FALSE(flags.sides);
  EXPECT_TRUE(world_.IsGrounded(standing));

  const BodyId flying = Spawn({5.0f, 4.0f, 0.0f});
  EXPECT_FALSE(world_.IsGrounded(flying));
  EXPECT_FALSE(world_.MoveCharacter(flying, {0.0f, -0.05f, 0.0f}).Any());
  EXPECT_FALSE(world_.IsGrounded(flying));
}

TEST_F(CharacterTest, FallingLandsWithoutSinkingAndStaysGrounded) {
  // Added without Spawn, so it starts ungrounded with its feet 2.1 m above the floor.
  const BodyId id = world_.AddCharacter(desc_, {0.0f, 3.0f, 0.0f}, 0);
  bool groundedEveryFrameAfterLanding = true;
  bool landed = false;
  for (int frame = 0; frame < 180; ++frame) {
    world_.SimpleMove(id, {0.0f, 0.0f, 0.0f}, 1.0f / 60.0f);
    // Looks at the landing state from earlier frames before the next line updates it, so only
    // frames after the first contact are judged.
    if (landed && !world_.IsGrounded(id)) groundedEveryFrameAfterLanding = false;
    landed = landed || world_.IsGrounded(id);
  }
  EXPECT_TRUE(landed);
  EXPECT_TRUE(groundedEveryFrameAfterLanding);
  // Resting on the skin: neither inside the floor nor hovering noticeably above it.
  EXPECT_NEAR(FeetY(id), desc_.skinWidth, 0.01f);
}

TEST_F(CharacterTest, SimpleMoveFallsUnderWorldGravity) {
  // With this gravity the fall is 10 * 0.0004 * 465 = 1.86 m, ending at y = 18.14, well above the
  // floor. The sideways part is 1 m/s over 30 * 0.02 s.
  world_.SetGravity({0.0f, -10.0f, 0.0f});
  const BodyId id = world_.AddCharacter(desc_, {0.0f, 20.0f, 0.0f}, 0);
  for (int frame = 0; frame < 30; ++frame) world_.SimpleMove(id, {1.0f, 0.0f, 0.0f}, 0.02f);
  // 0.6 s of free fall from rest (semi-implicit Euler: g * dt^2 * n(n+1)/2) and 0.6 m sideways.
  EXPECT_NEAR(Position(id).y, 20.0f - 10.0f * 0.02f * 0.02f * 30 * 31 / 2, 1e-3f);
  EXPECT_NEAR(Position(id).x, 0.6f, 1e-4f);
}

struct WallSlideCase {
  const char* name;
  int moves;
  glm::vec3 stepPerMove;
};

// Runs the same 1.5 m diagonal once as a single move and once as 20 moves of 0.075 m, so sliding
// must not depend on how the distance is divided.
class WallSlideTest : public CharacterTest, public ::testing::WithParamInterface<WallSlideCase> {};

TEST_P(WallSlideTest, KeepsTheAlongWallComponentAt45Degrees) {
  // A wall whose face is the plane x = 1, facing -X.
  AddBlock(world_, {1.0f, 0.0f, -20.0f}, {2.0f, 3.0f, 20.0f});
  const BodyId id = Spawn({0.0f, 0.0f, 0.0f});
  const WallSlideCase& c = GetParam();
  // No fall is added, so the requested motion is purely horizontal.
  const CollisionFlags seen = Walk(id, c.stepPerMove, c.moves, 0.0f);
  const glm::vec3 p = Position(id);
  const float intendedZ = c.stepPerMove.z * static_cast<float>(c.moves);
  EXPECT_TRUE(seen.sides);
  EXPECT_NEAR(p.z, intendedZ, 0.02f) << "the along-wall component is lost";
  // The centre can come no closer than the radius: 1.0 - 0.4 = 0.6. Together with the next check
  // this confines x to between 0.56 and 0.601.
  EXPECT_LE(p.x, 1.0f - desc_.radius + 1e-3f) << "went into the wall";
  EXPECT_GE(p.x, 1.0f - desc_.radius - 2.0f * desc_.skinWidth) << "stopped short of the wall";
}

// GoogleTest builds the test names from the returned strings, so case names must be unique and
// free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Character, WallSlideTest,
                         ::testing::Values(WallSlideCase{"OneLongMove", 1, {1.5f, 0.0f, 1.5f}},
                                           WallSlideCase{"ManyShortMoves", 20, {0.075f, 0.0f, 0.075f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each wall removes one component of the motion. Of the 2 m asked along each axis the character
// gets about 0.6 m, and sliding along one wall must not push it through the other.
TEST_F(CharacterTest, CornerStopsBothComponents) {
  AddBlock(world_, {1.0f, 0.0f, -20.0f}, {2.0f, 3.0f, 20.0f});
  AddBlock(world_, {-20.0f, 0.0f, 1.0f}, {20.0f, 3.0f, 2.0f});
  const BodyId id = Spawn({0.0f, 0.0f, 0.0f});
  Walk(id, {0.1f, 0.0f, 0.1f}, 20, 0.0f);
  EXPECT_NEAR(Position(id).x, 1.0f - desc_.radius, 2.0f * desc_.skinWidth);
  EXPECT_NEAR(Position(id).z, 1.0f - desc_.radius, 2.0f * desc_.skinWidth);
}

struct LedgeCase {
  const char* name;
  float height;
  bool climbs;
};

class LedgeTest : public CharacterTest, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeTest, ClimbsOnlyLedgesBelowTheStepOffset) {
  const LedgeCase& c = GetParam();
  AddBlock(world_, {1.0f, 0.0f, -5.0f}, {4.0f, c.height, 5.0f});
  const BodyId id = Spawn({0.0f, 0.0f, 0.0f});
  Walk(id, {0.05f, 0.0f, 0.0f}, 50);
  if (c.climbs) {
    EXPECT_GT(Position(id).x, 2.0f);
    EXPECT_NEAR(FeetY(id), c.height + desc_.skinWidth, 0.02f);
    EXPECT_TRUE(world_.IsGrounded(id));
  } else {
    // A refused ledge acts as a wall: the centre stays at 0.6 or less and the feet remain at floor
    // height.
    EXPECT_LE(Position(id).x, 1.0f - desc_.radius + 1e-3f);
    EXPECT_NEAR(FeetY(id), desc_.skinWidth, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Character, LedgeTest,
                         ::testing::Values(LedgeCase{"Low", 0.2f, true},
                                           LedgeCase{"JustBelowStep", 0.28f, true},
                                           LedgeCase{"JustAboveStep", 0.34f, false},
                                           LedgeCase{"High", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, NoStepUpWhileAirborne) {
  AddBlock(world_, {1.0f, 0.0f, -5.0f}, {4.0f, 1.0f, 5.0f});
  // Sinking slowly past the ledge's face with its feet 0.2 m below the top, within a grounded step.
  const glm::vec3 start{0.5f, 0.8f + desc_.height * 0.5f, 0.0f};
  // Added directly rather than through Spawn, whose downward move could ground it; the test
  // depends on it never having touched ground.
  const BodyId id = world_.AddCharacter(desc_, start, 0);
  // Ten moves ask for 0.5 m forward but sink only 0.01 m, so the feet stay about 0.2 m below the
  // top throughout. A grounded character could step that high.
  for (int i = 0; i < 10; ++i) world_.MoveCharacter(id, {0.05f, -0.001f, 0.0f});
  EXPECT_LT(Position(id).y, start.y);
  EXPECT_LT(Position(id).x, 1.0f - 0.5f * desc_.radius) << "its lower cap may reach over the edge, no more";
  EXPECT_FALSE(world_.IsGrounded(id));
}

struct SlopeCase {
  const char* name;
  float degrees;
  bool walksUp;
};

class SlopeTest : public CharacterTest, public ::testing::WithParamInterface<SlopeCase> {};

// The ramp begins at x = 1, and 60 moves of 0.05 m ask for 3 m in total.
TEST_P(SlopeTest, WalksUpOnlySlopesWithinTheLimit) {
  const SlopeCase& c = GetParam();
  AddRamp(world_, 1.0f, c.degrees);
  const BodyId id = Spawn({0.0f, 0.0f, 0.0f});
  Walk(id, {0.05f, 0.0f, 0.0f}, 60);
  const float climbed = FeetY(id) - desc_.skinWidth;
  if (c.walksUp) {
    // Three metres of walking, of which about two on the ramp.
    EXPECT_GT(Position(id).x, 2.9f);
    // For 30 degrees this requires a climb of more than 1.6 * 0.577, about 0.92 m.
    EXPECT_GT(climbed, 1.6f * std::tan(glm::radians(c.degrees)));
    EXPECT_TRUE(world_.IsGrounded(id));
  } else {
    // On a slope that is too steep the character has to stay at the foot, even though the motion
    // keeps pushing it into the ramp.
    EXPECT_LT(climbed, 0.05f);
    EXPECT_LT(Position(id).x, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Character, SlopeTest,
                         ::testing::Values(SlopeCase{"Gentle20", 20.0f, true},
                                           SlopeCase{"Walkable30", 30.0f, true},
                                           SlopeCase{"Steep60", 60.0f, false},
                                           SlopeCase{"Steep75", 75.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, CeilingStopsAJumpAndRaisesAbove) {
  AddBlock(world_, {-5.0f, 2.5f, -5.0f}, {5.0f, 3.0f, 5.0f});
  const BodyId id = Spawn({0.0f, 0.0f, 0.0f});
  // The head starts at about 1.82 m, so an unhindered rise of 2 m would carry it well past the
  // ceiling's underside at 2.5 m.
  const CollisionFlags flags = world_.MoveCharacter(id, {0.0f, 2.0f, 0.0f});
  EXPECT_TRUE(flags.above);
  EXPECT_LE(Position(id).y + desc_.height * 0.5f, 2.5f + 1e-3f);
  EXPECT_GT(Position(id).y + desc_.height * 0.5f, 2.5f - 2.0f * desc_.skinWidth);
}

TEST_F(CharacterTest, CharactersBlockEachOther) {
  const BodyId mover = Spawn({0.0f, 0.0f, 0.0f});
  const BodyId blocker = Spawn({2.0f, 0.0f, 0.0f});
  Walk(mover, {0.1f, 0.0f, 0.0f}, 30);
  // Two radii of 0.4 keep the centres 0.8 m apart, so the mover stops at x = 1.2 or before,
  // although it asks for 3 m.
  EXPECT_LE(Position(mover).x, 2.0f - 2.0f * desc_.radius + 1e-3f);
  // The mover's push must not shift a character that is not being moved itself.
  EXPECT_FLOAT_EQ(Position(blocker).x, 2.0f);
}

TEST_F(CharacterTest, SetPositionTeleportsAndClearsGrounded) {
  const BodyId id = Spawn({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(world_.IsGrounded(id));
  ASSERT_TRUE(world_.SetCharacterPosition(id, {3.0f, 5.0f, 1.0f}));
  EXPECT_EQ(Position(id), glm::vec3(3.0f, 5.0f, 1.0f));
  // The grounded state belonged to the old place, so a teleport has to drop it without waiting for
  // another move.
  EXPECT_FALSE(world_.IsGrounded(id));
}

TEST_F(CharacterTest, PushedOutWhenPlacedInsideGeometry) {
  // Teleported so its feet are 0.1 m into the floor: the next move first resolves the overlap.
  const BodyId id = Spawn({0.0f, 0.0f, 0.0f});
  // Puts the centre at 0.8, so the feet are at -0.1.
  world_.SetCharacterPosition(id, {0.0f, desc_.height * 0.5f - 0.1f, 0.0f});
  world_.MoveCharacter(id, {0.0f, -0.01f, 0.0f});
  // Bounded on both sides: the overlap must be gone, but the correction may not throw the
  // character noticeably above the floor.
  EXPECT_GE(FeetY(id), -1e-3f);
  EXPECT_LT(FeetY(id), 0.05f);
}

}  // namespace
}  // namespace bf::physics
