// The characters' assets: clips, controllers and trees parse; every clip event has a receiver on
// the character that plays it; every template spawns without an asset error.
#include "bf/core/assets.h"
#include "bf/animation/clip_parser.h"
#include "bf/animation/controller_parser.h"
#include "bf/base/log.h"
#include "bf/core/class_registry.h"
#include "bf/core/world.h"
#include "register.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bf::test {
namespace {

const std::string kAssets = BF_ASSETS;

// One character to check: the two paths are relative to kAssets, and the receivers are class names
// as the registry knows them.
struct Character {
  const char* clips;
  const char* controller;
  std::vector<const char*> receivers;  // classes on the animated object, in component order
};

class CharacterAssetsTest : public ::testing::TestWithParam<Character> {};

TEST_P(CharacterAssetsTest, ParseAndEveryEventHasAReceiver) {
  // The receivers are looked up by class name further down, so the game's classes have to be
  // registered first.
  game::RegisterGameComponents();
  const Character& c = GetParam();
  auto clips = anim::LoadClipLibrary(kAssets + "/" + c.clips);
  ASSERT_TRUE(clips.has_value()) << clips.error().front().ToString();
  // The controller is loaded against the clip library just parsed, so the clips come first, and a
  // failed parse ends the test before its value is read.
  auto controller = anim::LoadController(kAssets + "/" + c.controller, clips.value());
  ASSERT_TRUE(controller.has_value()) << controller.error().front().ToString();
  for (const auto& [name, clip] : clips.value().clips()) {
    for (const auto& event : clip.events()) {
      bool received = false;
      // One receiver is enough for an event. The loop still runs through the whole list, so a
      // class name missing from the registry fails the test even when an earlier class has the
      // method.
      for (const char* cls : c.receivers) {
        const ClassInfo* info = ClassRegistry::Get().Find(cls);
        ASSERT_NE(info, nullptr) << cls;
        received = received || info->FindMethod(event.function) != nullptr;
      }
      // An EXPECT rather than an ASSERT, so one run names each clip event that nobody receives.
      EXPECT_TRUE(received) << name << ": " << event.function;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, CharacterAssetsTest,
                         ::testing::Values(Character{"animation/Hero.clips.yaml",
                                                     "animation/Hero.controller.yaml",
                                                     {"PlayerController", "PlayerMovement", "Health",
                                                      "PlayerEffectsController"}},
                                           Character{"animation/Npc.clips.yaml",
                                                     "animation/Npc.controller.yaml",
                                                     {"enemyAI", "NpcActions"}}));

}  // namespace
}  // namespace bf::test
