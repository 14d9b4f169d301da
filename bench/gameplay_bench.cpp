// What a player waits for in a level, measured headless (null renderer, fixed 1/60 s frames): the time
// from pressing a level's button on the level map to its first playable frame, and the cost of each
// whole engine frame (game code, physics, animation, navigation, behaviour trees, UI) while the
// autoplayer plays the level to its end. A timed scenario rather than a Google Benchmark loop, because
// a level is played once, start to finish, and its frames differ from one moment to the next.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/random.h"
#include "bf/core/scene_manager.h"
#include "bf/core/world.h"
#include "bf/graphics/graphics_system.h"
#include "bf/graphics/render_settings.h"
#include "bf/input/input.h"
#include "bf/render/render_device.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/ui_system.h"
#include "player/bot.h"
#include "register.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 1.f / 60.f;
constexpr long kMaxPlayFrames = 20000;
constexpr long kMaxMenuFrames = 60 * 30;  // a menu that takes longer than this is stuck

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct LevelRun {
  int level = 0;
  int extra = 0;       // characters spawned at the first playable frame
  double spawnMs = 0;  // wall time of those spawns
  long frameLimit = kMaxPlayFrames;
  bool reachedLevel = false;
  double pressToPlayableMs = 0;
  long loadFrames = 0;
  double slowestLoadFrameMs = 0;  // the longest of the frames from the press to the first playable one
  std::vector<double> frameMs;    // one whole World::Frame each, while the autoplayer plays
  long slowestFrame = -1;         // index into the played frames, 0 = the first playable frame's next
  std::string outcome;            // "complete", "fail", or why it stopped
};

// Steps frames until `done` holds; false if it does not within `maxFrames`.
template <class Done>
bool StepUntil(bf::World& world, long maxFrames, Done done, long* frames = nullptr,
               double* slowestMs = nullptr) {
  for (long i = 0; i < maxFrames; ++i) {
    const auto start = Clock::now();
    world.Frame(kStep);
    if (slowestMs) *slowestMs = std::max(*slowestMs, Milliseconds(Clock::now() - start));
    if (done()) {
      if (frames) *frames = i + 1;
      return true;
    }
  }
  return false;
}

// Value at fraction `q` (0..1) of sorted `values`, nearest rank.
double Quantile(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(rank, sorted.size() - 1)];
}

// A fresh engine, set up as the game's headless runner does, with a save that has every level up to
// index 10 open; then from the main menu into `level`, and the autoplayer plays it.
struct PlayOptions {
  // Null is the headless runner; Offscreen draws every frame on the GPU (llvmpipe without one), and then
  // `beforeFrame(i)` may change the settings of played frame i, whose time includes waiting for the GPU.
  bf::gfx::RenderMode mode = bf::gfx::RenderMode::Null;
  long frameLimit = kMaxPlayFrames;
  std::function<void(long)> beforeFrame;
  // With `extra`, that many copies of `crowdTemplate` are spawned on a grid over the level at the first
  // playable frame, and the level is played for `frameLimit` frames whatever becomes of it.
  int extra = 0;
  std::string crowdTemplate;
};
LevelRun PlayLevel(int level, const std::string& assetDir, const PlayOptions& options = {}) {
  const bf::gfx::RenderMode mode = options.mode;
  const long frameLimit = options.frameLimit;
  const int extra = options.extra;
  const std::string& crowdTemplate = options.crowdTemplate;
  const auto& beforeFrame = options.beforeFrame;
  using namespace bf;
  LevelRun run;
  run.level = level;
  run.extra = extra;
  run.frameLimit = frameLimit;

  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("bf-gameplay-bench-" + std::to_string(level));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::ofstream(data / "PlayerPrefs.txt")
      << "currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean";

  ResetEngineStatics();
  Random::Seed(1);
  Application::SetScreenSize(1400, 800);
  Application::SetPersistentDataPath(data.string());
  Input::InstallDefaultBindings();
  game::RegisterGameComponents();

  gfx::RenderDeviceConfig config;
  config.width = 1400;
  config.height = 800;
  config.mode = mode;
  auto created = gfx::RenderDevice::Create(config);
  if (!created) {
    run.outcome = "no render device: " + created.error();
    return run;
  }
  std::unique_ptr<gfx::RenderDevice> device = std::move(created).value();

  auto world = std::make_unique<World>(std::make_shared<AssetDatabase>(assetDir));
  game::InstallGameSystems(*world);
  InstallGraphics(*world, *device);
  world->scenes().LoadSceneImmediately(0);

  auto press = [&](const std::string& id) {
    const std::string why = ui::PressById(*world, id);
    if (!why.empty()) run.outcome = "press " + id + ": " + why;
    return why.empty();
  };
  if (!StepUntil(*world, kMaxMenuFrames, [&] { return world->scenes().activeSceneIndex() == 1; })) {
    run.outcome = "the main menu never came up";
    return run;
  }
  if (!press("PlayPlayerMenu")) return run;
  if (!StepUntil(*world, kMaxMenuFrames, [&] { return world->FindWithTag("LevelSelectionMenu"); })) {
    run.outcome = "the level map never came up";
    return run;
  }

  const auto pressed = Clock::now();
  if (!press("OnLevelButtonPress:" + std::to_string(level))) return run;
  const bool playable = StepUntil(
      *world, kMaxMenuFrames,
      [&] { return world->scenes().activeSceneIndex() >= 2 && world->FindWithTag("Player"); },
      &run.loadFrames, &run.slowestLoadFrameMs);
  run.pressToPlayableMs = Milliseconds(Clock::now() - pressed);
  if (!playable) {
    run.outcome = "the level never became playable";
    return run;
  }
  run.reachedLevel = true;

  if (extra > 0) {
    const auto spawnStart = Clock::now();
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(extra))));
    for (int i = 0; i < extra; ++i) {
      const float x = -17.0f + 34.0f * static_cast<float>(i % side) / static_cast<float>(side);
      const float z = -17.0f + 34.0f * static_cast<float>(i / side) / static_cast<float>(side);
      if (!world->Instantiate(TemplateRef{crowdTemplate}, {x, 0.0f, z}, glm::quat(1, 0, 0, 0))) {
        run.outcome = "cannot spawn " + crowdTemplate;
        return run;
      }
    }
    run.spawnMs = Milliseconds(Clock::now() - spawnStart);
  }

  game::SetBotEnabled(true);
  run.frameMs.reserve(static_cast<size_t>(frameLimit));
  run.outcome = "no end within " + std::to_string(frameLimit) + " frames";
  const bool gpu = device->hasGpu();
  if (gpu) device->Finish();
  for (long i = 0; i < frameLimit; ++i) {
    if (beforeFrame) beforeFrame(i);
    const auto start = Clock::now();
    world->Frame(kStep);
    if (gpu) device->Finish();
    run.frameMs.push_back(Milliseconds(Clock::now() - start));
    if (run.slowestFrame < 0 || run.frameMs.back() > run.frameMs[static_cast<size_t>(run.slowestFrame)])
      run.slowestFrame = i;
    if (extra > 0) continue;  // a crowd is timed for its frames, not played to an end
    if (world->FindWithTag("LevelComplete")) {
      run.outcome = "complete";
      break;
    }
    if (world->FindWithTag("LevelFail")) {
      run.outcome = "fail";
      break;
    }
  }
  world.reset();
  std::filesystem::remove_all(data);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assetDir = BF_GAME_ASSETS;
  int crowd = 0;
  long crowdFrames = 600;
  long shadowFrames = 600;  // the second plain argument
  int plainArguments = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--crowd" && i + 1 < argc) {
      crowd = std::atoi(argv[++i]);
    } else if (arg == "--frames" && i + 1 < argc) {
      crowdFrames = std::max(1L, std::atol(argv[++i]));
    } else if (plainArguments++ == 0) {
      assetDir = arg;
    } else {
      shadowFrames = std::max(2L, std::atol(arg.c_str()));
    }
  }
  std::vector<LevelRun> runs;
  if (crowd > 0) {
    // Level 1 with a crowd: frames timed for ten seconds of play (or --frames N) after the spawns.
    for (const char* kind : {"characters/Enemy", "characters/Friend"}) {
      LevelRun r = PlayLevel(0, assetDir, {.frameLimit = crowdFrames, .extra = crowd, .crowdTemplate = kind});
      std::sort(r.frameMs.begin(), r.frameMs.end());
      std::printf(
          "level 0 + %d %s: spawning %.2f ms; %zu frames: median %.3f ms, p90 %.3f ms, max %.3f ms%s%s\n",
          crowd, kind, r.spawnMs, r.frameMs.size(), Quantile(r.frameMs, 0.5), Quantile(r.frameMs, 0.9),
          r.frameMs.empty() ? 0.0 : r.frameMs.back(),
          static_cast<long>(r.frameMs.size()) == crowdFrames ? "" : " -- ",
          static_cast<long>(r.frameMs.size()) == crowdFrames ? "" : r.outcome.c_str());
    }
    return EXIT_SUCCESS;
  }
  for (int level : {0, 6}) runs.push_back(PlayLevel(level, assetDir));

  std::printf("\n%-6s %-9s %14s %12s %14s %8s %11s %8s %8s %10s\n", "level", "outcome", "press->play ms",
              "load frames", "max load ms", "frames", "median ms", "p90 ms", "max ms", "max frame");
  int failures = 0;
  for (LevelRun& r : runs) {
    std::sort(r.frameMs.begin(), r.frameMs.end());
    if (!r.reachedLevel || r.outcome != "complete") ++failures;
    std::printf("%-6d %-9s %14.1f %12ld %14.3f %8zu %11.3f %8.3f %8.3f %10ld\n", r.level,
                r.outcome == "complete" || r.outcome == "fail" ? r.outcome.c_str() : "stopped",
                r.pressToPlayableMs, r.loadFrames, r.slowestLoadFrameMs, r.frameMs.size(),
                Quantile(r.frameMs, 0.5), Quantile(r.frameMs, 0.9),
                r.frameMs.empty() ? 0.0 : r.frameMs.back(), r.slowestFrame);
    if (r.outcome != "complete") std::printf("  level %d: %s\n", r.level, r.outcome.c_str());
  }

  // The drawn frame of level 1 at 1400x800 offscreen, sun shadows on and off in turn frame by frame
  // (so both see the same moments of play), with the autoplayer playing.
  std::vector<double> on, off;
  const LevelRun drawn = PlayLevel(
      0, assetDir,
      {.mode = bf::gfx::RenderMode::Offscreen, .frameLimit = shadowFrames, .beforeFrame = [](long i) {
         bf::RenderSettings::SetShadows(i % 2 == 0);
       }});
  for (size_t i = 0; i < drawn.frameMs.size(); ++i) (i % 2 == 0 ? on : off).push_back(drawn.frameMs[i]);
  if (!drawn.reachedLevel || on.empty() || off.empty()) {
    std::printf("\noffscreen level 1: %s\n", drawn.outcome.c_str());
    return EXIT_FAILURE;
  }
  std::sort(on.begin(), on.end());
  std::sort(off.begin(), off.end());
  const double onMedian = Quantile(on, 0.5), offMedian = Quantile(off, 0.5);
  std::printf("\noffscreen level 1, 1400x800, %zu frames each:\n", on.size());
  std::printf("%-12s %11s %8s\n", "shadows", "median ms", "p90 ms");
  std::printf("%-12s %11.3f %8.3f\n", "on", onMedian, Quantile(on, 0.9));
  std::printf("%-12s %11.3f %8.3f\n", "off", offMedian, Quantile(off, 0.9));
  std::printf("on/off ratio of the medians: %.3f\n", onMedian / offMedian);
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
