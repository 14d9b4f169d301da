// What a player waits for in a level, measured headless (null renderer, fixed 1/60 s frames): the time
// from pressing a level's button on the level map to its first playable frame, and the cost of each
// whole engine frame (game code, physics, animation, navigation, behaviour trees, UI) while the
// autoplayer plays the level to its end. A timed scenario rather than a Google Benchmark loop, because
// a level is played once, start to finish, and its frames differ from one moment to the next.
#include <algorithm>
#include <chrono>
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
#include "engine_setup.h"
#include "player/bot.h"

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
  bool reachedLevel = false;
  double pressToPlayableMs = 0;
  long loadFrames = 0;
  std::vector<double> frameMs;  // one whole World::Frame each, while the autoplayer plays
  long slowestFrame = -1;       // index into the played frames, 0 = the first playable frame's next
  std::string outcome;          // "complete", "fail", or why it stopped
};

// Steps frames until `done` holds; false if it does not within `maxFrames`.
template <class Done>
bool StepUntil(bf::World& world, long maxFrames, Done done, long* frames = nullptr) {
  for (long i = 0; i < maxFrames; ++i) {
    world.Frame(kStep);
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
// `mode` Null is the headless runner; Offscreen draws every frame on the GPU (llvmpipe without one),
// and then `beforeFrame(i)` may change the settings of played frame i, whose time includes waiting
// for the GPU to finish it.
LevelRun PlayLevel(int level, const std::string& assetDir,
                   bf::gfx::RenderMode mode = bf::gfx::RenderMode::Null, long maxFrames = kMaxPlayFrames,
                   const std::function<void(long)>& beforeFrame = {}) {
  using namespace bf;
  LevelRun run;
  run.level = level;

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
  app::RegisterAllComponents();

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
  world->AddSystem(Phase::PreUpdate, [] { Input::BeginFrame(); });
  app::InstallSimulationSystems(*world);
  ui::InstallUi(*world);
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
      &run.loadFrames);
  run.pressToPlayableMs = Milliseconds(Clock::now() - pressed);
  if (!playable) {
    run.outcome = "the level never became playable";
    return run;
  }
  run.reachedLevel = true;

  game::SetBotEnabled(true);
  run.frameMs.reserve(static_cast<size_t>(maxFrames));
  run.outcome = "no end within " + std::to_string(maxFrames) + " frames";
  const bool gpu = device->hasGpu();
  if (gpu) device->Finish();
  for (long i = 0; i < maxFrames; ++i) {
    if (beforeFrame) beforeFrame(i);
    const auto start = Clock::now();
    world->Frame(kStep);
    if (gpu) device->Finish();
    run.frameMs.push_back(Milliseconds(Clock::now() - start));
    if (run.slowestFrame < 0 || run.frameMs.back() > run.frameMs[static_cast<size_t>(run.slowestFrame)])
      run.slowestFrame = i;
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
  const std::string assetDir = argc > 1 ? argv[1] : BF_GAME_ASSETS;
  std::vector<LevelRun> runs;
  for (int level : {0, 6}) runs.push_back(PlayLevel(level, assetDir));

  std::printf("\n%-6s %-9s %14s %12s %8s %11s %8s %8s %10s\n", "level", "outcome", "press->play ms",
              "load frames", "frames", "median ms", "p90 ms", "max ms", "max frame");
  int failures = 0;
  for (LevelRun& r : runs) {
    std::sort(r.frameMs.begin(), r.frameMs.end());
    if (!r.reachedLevel || r.outcome != "complete") ++failures;
    std::printf("%-6d %-9s %14.1f %12ld %8zu %11.3f %8.3f %8.3f %10ld\n", r.level,
                r.outcome == "complete" || r.outcome == "fail" ? r.outcome.c_str() : "stopped",
                r.pressToPlayableMs, r.loadFrames, r.frameMs.size(), Quantile(r.frameMs, 0.5),
                Quantile(r.frameMs, 0.9), r.frameMs.empty() ? 0.0 : r.frameMs.back(), r.slowestFrame);
    if (r.outcome != "complete") std::printf("  level %d: %s\n", r.level, r.outcome.c_str());
  }

  // The drawn frame of level 1 at 1400x800 offscreen, sun shadows on and off in turn frame by frame
  // (so both see the same moments of play), with the autoplayer playing.
  std::vector<double> on, off;
  const long shadowFrames = argc > 2 ? std::atol(argv[2]) : 600;
  const LevelRun drawn = PlayLevel(0, assetDir, bf::gfx::RenderMode::Offscreen, shadowFrames,
                                   [](long i) { bf::RenderSettings::SetShadows(i % 2 == 0); });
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
