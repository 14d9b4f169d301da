// brindlefrost-soak: plays the game headless for a long time with the autoplayer and a random
// monkey, through every scene, and reports frames, scene visits and any fault. Build it with the
// sanitizers (the ci preset) so that a memory or undefined-behaviour fault ends the run loudly.
#include "bf/base/log.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/random.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/graphics_system.h"
#include "bf/input/input.h"
#include "bf/render/render_device.h"
#include "bf/ui/ui_system.h"
#include "monkey.h"
#include "register.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#ifndef BF_DEFAULT_ASSET_DIR
#define BF_DEFAULT_ASSET_DIR "assets"
#endif

int main(int argc, char** argv) {
  using namespace bf;
  long frames = 100000;
  uint64_t seed = 1;
  long stuckFrames = 36000;  // ten minutes of game time in one scene before the soak moves on
  std::string dataDir, assetDir = BF_DEFAULT_ASSET_DIR, reportFile;
  CLI::App cli{"Soaks the game: the autoplayer and a random monkey play headless through every scene."};
  cli.add_option("--frames", frames, "Frames to run")->check(CLI::Range(1L, 1000000000L));
  cli.add_option("--seed", seed, "Seed of the game's and the monkey's random numbers");
  cli.add_option("--stuck-frames", stuckFrames,
                 "Frames in one scene before the soak loads the least visited one")
      ->check(CLI::Range(600L, 100000000L));
  cli.add_option("--data-dir", dataDir, "Save folder (default: a fresh temporary folder)");
  cli.add_option("--assets", assetDir, "Folder of the game's asset files");
  cli.add_option("--report", reportFile, "Also write the report as JSON to this file");
  CLI11_PARSE(cli, argc, argv);

  if (dataDir.empty()) {
    char folder[] = "/tmp/brindlefrost-soak.XXXXXX";
    if (!mkdtemp(folder)) {
      std::cerr << "brindlefrost-soak: cannot make a temporary save folder\n";
      return 2;
    }
    dataDir = folder;
  }
  Random::Seed(seed);
  Application::SetPersistentDataPath(dataDir);
  Input::InstallDefaultBindings();
  game::RegisterGameComponents();

  gfx::RenderDeviceConfig config;
  config.mode = gfx::RenderMode::Null;
  auto created = gfx::RenderDevice::Create(config);
  if (!created) {
    std::cerr << "brindlefrost-soak: " << created.error() << "\n";
    return 1;
  }
  std::unique_ptr<gfx::RenderDevice> device = std::move(created).value();
  auto assets = std::make_shared<AssetDatabase>(assetDir);
  World world(assets);
  const int sceneCount = world.scenes().sceneCount();
  if (sceneCount == 0) {
    std::cerr << "brindlefrost-soak: no scenes in " << assetDir << "\n";
    return 2;
  }

  soak::Monkey monkey(seed ^ 0x9e3779b97f4a7c15ULL);
  game::InstallGameSystems(world, [&] { monkey.Step(world); });
  InstallGraphics(world, *device);

  std::map<int, long> visits;
  long quits = 0, errors = 0, forcedLoads = 0;
  std::vector<std::string> firstErrors;
  int lastScene = -1;
  long enteredAt = 0;
  const auto started = std::chrono::steady_clock::now();
  world.scenes().LoadSceneImmediately(0);
  // The splash may hand over to the main menu within its first frame, so its visit counts at the load.
  lastScene = world.scenes().activeSceneIndex();
  ++visits[lastScene];
  log::SetMinimumPrintedLevel(LogLevel::Error);
  std::optional<log::Capture> capture(std::in_place);
  std::string fault;
  try {
    while (Time::frameCount() < frames) {
      world.Frame(1.f / 60.f);
      const int scene = world.scenes().activeSceneIndex();
      if (scene != lastScene) {
        ++visits[scene];
        lastScene = scene;
        enteredAt = Time::frameCount();
      }
      if (Application::quitRequested()) {
        // The monkey found the way out (Escape on the bare main menu, or a quit button): count it
        // and start the game again, as a player would.
        ++quits;
        Application::Reset();
        Application::SetPersistentDataPath(dataDir);
        world.scenes().LoadScene(0);
      } else if (Time::frameCount() - enteredAt > stuckFrames) {
        // Some scenes need more than random presses to leave; visit the least visited instead.
        int least = 1;
        for (int i = 1; i < sceneCount; ++i)
          if (visits[i] < visits[least]) least = i;
        ++forcedLoads;
        enteredAt = Time::frameCount();
        world.scenes().LoadScene(least);
      }
      // Errors are counted from a capture renewed every few thousand frames, so memory stays flat.
      if (Time::frameCount() % 3600 == 0 || Time::frameCount() >= frames) {
        for (const auto& line : capture->lines()) {
          if (line.level != LogLevel::Error) continue;
          ++errors;
          if (firstErrors.size() < 10)
            firstErrors.push_back(fmt::format("frame {}: {}", Time::frameCount(), line.text));
        }
        capture.reset();
        capture.emplace();
      }
      if (Time::frameCount() % 100000 == 0)
        std::cerr << fmt::format("brindlefrost-soak: {} frames, scene {}, {} monkey actions\n",
                                 Time::frameCount(), scene, monkey.actions());
    }
  } catch (const std::exception& e) {
    fault = fmt::format("frame {}: exception: {}", Time::frameCount(), e.what());
  }
  capture.reset();

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  nlohmann::json report;
  report["frames"] = Time::frameCount();
  report["seed"] = seed;
  report["wallSeconds"] = seconds;
  report["gameSeconds"] = Time::realtimeSinceStartup();
  report["monkeyActions"] = monkey.actions();
  for (const auto& [scene, n] : visits) report["sceneVisits"][std::to_string(scene)] = n;
  report["quits"] = quits;
  report["forcedLoads"] = forcedLoads;
  report["errorsLogged"] = errors;
  report["firstErrors"] = firstErrors;
  report["fault"] = fault.empty() ? nlohmann::json(nullptr) : nlohmann::json(fault);
  bool everyScene = true;
  for (int i = 0; i < sceneCount; ++i) everyScene = everyScene && visits[i] > 0;
  report["everySceneVisited"] = everyScene;
  // The errors it quotes may hold text that is not UTF-8 (a folder's name): replaced, not thrown on.
  const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::cout << text << "\n";
  if (!reportFile.empty()) std::ofstream(reportFile) << text << "\n";
  return fault.empty() ? 0 : 1;
}
