/*
 * Turns a pair of YAML texts into a ready Animator for tests. MakeAnimator calls ParseAssets,
 * which parses the clips first because the controller is checked against them, and then shares
 * both results with the animator. A parse error is recorded as a test failure without stopping,
 * and an empty asset takes the place of the broken one. LogSink and BodyX let a test observe the
 * outcome through log lines and the pose.
 */
#pragma once
// Builds animators straight from YAML text so each test shows the assets it runs on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bf/animation/animator.h"
#include "bf/animation/clip_parser.h"
#include "bf/animation/controller_parser.h"

namespace bf::anim::test {

// Clips that hold "Body" still at x = 0, 1, 2, 3 (A, B, C, D), one second long and looping.
inline const char* kStillClips = R"(
clips:
  - {name: A, length: 1, loop: true, tracks: {Body: {position: [{time: 0, value: [0, 0, 0]}]}}}
  - {name: B, length: 1, loop: true, tracks: {Body: {position: [{time: 0, value: [1, 0, 0]}]}}}
  - {name: C, length: 1, loop: true, tracks: {Body: {position: [{time: 0, value: [2, 0, 0]}]}}}
  - {name: D, length: 1, loop: true, tracks: {Body: {position: [{time: 0, value: [3, 0, 0]}]}}}
)";

struct AnimatorBuild {
  std::shared_ptr<const ClipLibrary> clips;
  std::shared_ptr<const Controller> controller;
};

inline AnimatorBuild ParseAssets(const std::string& clipsYaml, const std::string& controllerYaml) {
  auto clips = ParseClipLibrary(clipsYaml, "test.clips.yaml");
  EXPECT_TRUE(clips.has_value()) << ToText(clips.error());
  // On failure an empty library is used, so the pointer is never null and the controller can still
  // be parsed.
  auto library =
      std::make_shared<const ClipLibrary>(clips.has_value() ? std::move(clips).value() : ClipLibrary{});
  auto controller = ParseController(controllerYaml, "test.controller.yaml", *library);
  EXPECT_TRUE(controller.has_value()) << ToText(controller.error());
  auto shared = std::make_shared<const Controller>(controller.has_value() ? std::move(controller).value()
                                                                          : Controller{});
  return {library, shared};
}

// Collects log lines so tests can count warnings.
struct LogSink {
  std::vector<std::string> lines;
  Animator::LogCallback callback() {
    // The callback holds a pointer to this sink, so the sink must stay in place for as long as the
    // callback may be called. The line is copied, since a string_view does not own its text.
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
};

inline Animator MakeAnimator(const std::string& clipsYaml, const std::string& controllerYaml,
                             const HookRegistry& hooks = {}, Animator::LogCallback log = {}) {
  AnimatorBuild build = ParseAssets(clipsYaml, controllerYaml);
  return Animator(build.controller, build.clips, hooks, std::move(log));
}

inline float BodyX(const Animator& animator) {
  const PartPose* body = animator.GetPose().Find("Body");
  // The value for an absent part lies far from the 0 to 3 used by the still clips, so it cannot
  // pass for a real position.
  return body ? body->position.x : -1000.0f;
}

}  // namespace bf::anim::test
