// brindlefrost: the game, and its headless, scriptable runner.
#include "bf/ads/ad_mediation_sdk.h"
#include "bf/analytics/analytics_sdk.h"
#include "bf/audio/mixer.h"
#include "bf/base/input_file.h"
#include "bf/base/log.h"
#include "bf/base/version.h"
#include "bf/core/application.h"
#include "bf/core/assets.h"
#include "bf/core/data_folder_lock.h"
#include "bf/core/frame_stats.h"
#include "bf/core/main_loop.h"
#include "bf/core/random.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/graphics/freetype_text_measurer.h"
#include "bf/graphics/graphics_system.h"
#include "bf/graphics/register.h"
#include "bf/graphics/system_info.h"
#include "bf/graphics/window.h"
#include "bf/input/input.h"
#include "bf/render/render_device.h"
#include "bf/ui/button_lookup.h"
#include "bf/ui/joystick.h"
#include "bf/ui/register.h"
#include "bf/ui/ui_system.h"
#include "demo.h"
#include "flow/constants.h"
#include "frame_time.h"
#include "player/bot.h"
#include "register.h"
#include "script.h"
#include "settings/game_settings.h"
#include "state_hash.h"
#include "user_files.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>

#ifndef BF_DEFAULT_ASSET_DIR
#define BF_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

struct Options {
  bool headless = false;
  std::string framesText;  // checked by hand below: CLI11 lets an overflowing number through
  long frames = -1;
  std::string dataDir;
  std::string seedText = "1";
  uint64_t seed = 1;
  std::string script;
  std::string stateOut;
  std::string assets;
  bool checkAssets = false;
  std::string size = "1400x800";
  std::string screenshot;
  bool stats = false;
  std::string adsConfig;
  std::string settings;
  std::string audioCapture;
  int systemMemoryMB = -1;
  bool verbose = false;
  std::string frameTimeText = "1/60";
};

// A whole decimal number from 0 to `largest`; false for anything else (signs, fractions, overflow).
template <class T>
bool ParseWhole(const std::string& text, T largest, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if (text.empty() || ec != std::errc() || p != end || out > largest) return false;
  if constexpr (std::is_signed_v<T>) return out >= 0;
  return true;
}

// "WxH" in pixels, each side 16..16384; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseWhole(text.substr(0, x), 16384, width) && ParseWhole(text.substr(x + 1), 16384, height) &&
         width >= 16 && height >= 16;
}

// Why a run cannot take screenshots, or empty when it can.
std::string NoPixelsReason(const bf::gfx::RenderDevice& device, bool headless) {
  if (device.hasGpu()) return {};
  return headless ? "screenshots need pixels, and --headless draws none (run without --headless)"
                  : "screenshots need pixels, and no display or offscreen GL context could be opened";
}

std::string FindAssets(const std::string& given, const char* argv0) {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (!given.empty()) return given;
  if (const char* env = std::getenv("BRINDLEFROST_ASSETS"); env && *env) candidates.emplace_back(env);
  std::error_code ec;
  // The running executable itself: argv[0] is a bare name when the game is started from PATH.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::canonical(fs::path(argv0), ec);
  if (!ec) {
    candidates.push_back(exe.parent_path() / "assets");
    // Installed: <prefix>/bin/brindlefrost with its assets in <prefix>/share/brindlefrost.
    candidates.push_back(exe.parent_path().parent_path() / "share" / "brindlefrost");
  }
  candidates.emplace_back(BF_DEFAULT_ASSET_DIR);
  for (const auto& c : candidates)
    if (fs::is_regular_file(c / "scenes" / "build.yaml", ec)) return c.string();
  return candidates.back().string();
}

bool WriteState(const std::string& path) {
  nlohmann::json state;
  bf::game::WriteGameState(state);
  state["stateHash"] = bf::app::StateHashText(bf::app::StateHash(bf::World::Current(), state));
  const bf::FrameStats::WholeFrames frames = bf::FrameStats::Summary();
  state["frameStats"] = {{"medianUs", frames.medianUs},
                         {"p99Us", frames.p99Us},
                         {"maxUs", frames.maxUs},
                         {"maxCpuUs", frames.maxCpuUs},
                         {"maxCpuFrame", frames.maxCpuFrame}};
  std::ofstream out(path);
  if (!out) {
    bf::log::Error("cannot write the state file {}", path);
    return false;
  }
  // Text from outside (a data folder's name in saveError) need not be UTF-8: it is written replaced.
  out << state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App cli{
      "Brindlefrost: a third-person action game. Without --headless it opens a window when a display "
      "is available."};
  cli.add_flag("--headless", o.headless, "No window, no audio device, fixed 1/60 s frames (--frame-time)");
  cli.add_option("--audio-capture", o.audioCapture,
                 "Write everything the sound mixer plays to this WAV file (16-bit stereo, 44.1 kHz), "
                 "in step with game time; nothing is heard then");
  cli.add_option("--frames", o.framesText, "Stop after this many frames");
  cli.add_option("--frame-time", o.frameTimeText,
                 "Headless: seconds per frame, a fraction or a decimal (default 1/60; e.g. 1/15, 0.05)");
  cli.add_option(
      "--data-dir", o.dataDir,
      "One folder for everything the game writes: the save, the settings, the log, the caches "
      "(default: $XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_STATE_HOME and $XDG_CACHE_HOME's brindlefrost)");
  cli.add_option("--seed", o.seedText,
                 "Seed of the random numbers, 0 to 18446744073709551615 (same seed, same run)");
  cli.add_option("--script", o.script, "Run the commands of this script file")->check(CLI::ExistingFile);
  cli.add_option("--state-out", o.stateOut, "Write the game's state as JSON to this file at exit");
  cli.add_option("--assets", o.assets, "Folder of the game's asset files");
  cli.add_flag("--check-assets", o.checkAssets, "Load every scene and template, report problems, exit");
  cli.add_option("--size", o.size, "Window and offscreen picture size in pixels, WxH (default 1400x800)");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame as a PNG to this file at exit");
  cli.add_flag("--stats", o.stats,
               "At exit, print the median and p90 time per frame of each phase (game code, physics, ...) "
               "and the slowest frames");
  cli.add_option("--ads-config", o.adsConfig,
                 "Ad network settings read over the defaults of data/ads.yaml (fill rate, latency, lengths)")
      ->check(CLI::ExistingFile);
  cli.add_option(
      "--settings", o.settings,
      "The settings file (volumes, window, quality, controls; default settings.ini in the config folder)");
  cli.add_option(
         "--system-memory", o.systemMemoryMB,
         "Run as on a device with this much memory in MB (low-memory devices get the cheapest quality)")
      ->check(CLI::Range(1, 1 << 20));
  cli.add_flag("--verbose", o.verbose,
               "Print information lines on the terminal too, not only in the log file");
  cli.set_version_flag("--version", "brindlefrost " + std::string(bf::kVersion),
                       "Print the version and exit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }

  if (!o.framesText.empty() && !ParseWhole(o.framesText, std::numeric_limits<long>::max(), o.frames)) {
    std::cerr << "brindlefrost: --frames: expected a whole number of frames from 0 to "
              << std::numeric_limits<long>::max() << ", got '" << o.framesText << "'\n";
    return 2;
  }
  if (!ParseWhole(o.seedText, std::numeric_limits<uint64_t>::max(), o.seed)) {
    std::cerr << "brindlefrost: --seed: expected a whole number from 0 to "
              << std::numeric_limits<uint64_t>::max() << ", got '" << o.seedText << "'\n";
    return 2;
  }
  const std::optional<float> frameTime = bf::app::ParseFrameTime(o.frameTimeText);
  if (!frameTime) {
    std::cerr << "brindlefrost: --frame-time: expected seconds from " << bf::app::kShortestFrameTime << " to "
              << bf::app::kLongestFrameTime << ", as a fraction (1/15) or a decimal (0.05), got '"
              << o.frameTimeText << "'\n";
    return 2;
  }
  int width = 0, height = 0;
  if (!ParseSize(o.size, width, height)) {
    std::cerr << "brindlefrost: --size: expected WxH in pixels (16 to 16384 each), got '" << o.size << "'\n";
    return 2;
  }

  using namespace bf;
  Random::Seed(o.seed);
  // The UI lays out for this size in every mode; a window reports its real drawable size later.
  Application::SetScreenSize(width, height);
  const app::UserFiles userFiles = app::SetUpUserFiles(o.dataDir, o.verbose);
  Input::InstallDefaultBindings();
  if (o.systemMemoryMB > 0) SystemInfo::SetSystemMemorySizeOverride(o.systemMemoryMB);
  game::RegisterGameComponents();
  // One game per data folder: a second one plays on without writing there.
  if (!o.checkAssets) DataFolderLock::Acquire(Application::persistentDataPath());
  // Before the window opens: it takes its fullscreen flag and size from the settings.
  if (const Expected<void> loaded =
          game::GameSettings::Load(o.settings.empty() ? userFiles.settingsFile : o.settings);
      !loaded && !o.settings.empty()) {
    std::cerr << "brindlefrost: --settings: " << loaded.error() << "\n";
    return 2;
  }
  const game::Settings& chosen = game::GameSettings::Get();
  const bool sizeGiven = cli.count("--size") > 0;
  if (!sizeGiven && chosen.windowWidth > 0) {
    width = chosen.windowWidth;
    height = chosen.windowHeight;
    Application::SetScreenSize(width, height);
  }

  const std::string assetDir = FindAssets(o.assets, argv[0]);
  if (!std::filesystem::is_regular_file(assetDir + "/scenes/build.yaml")) {
    std::cerr << "brindlefrost: no game assets found at " << assetDir << " (use --assets DIR)\n";
    return 2;
  }
  log::Info("assets from {}", assetDir);
  app::SetUpLanguage(assetDir, chosen.language);
  // Without a font every text would be blank: the game stops with the reason instead.
  if (const Expected<void> found = CheckUiFonts(*std::make_unique<gfx::FontLibrary>()); !found) {
    std::cerr << "brindlefrost: " << found.error() << "\n";
    return 1;
  }

  // The ad network stand-in: the release's settings, then the ones asked for on the command line.
  AdNetworkConfig adConfig;
  const std::string releaseAds = assetDir + "/data/ads.yaml";
  // Asset folders without ad settings (test fixtures) run with an unconfigured ad network.
  for (const std::string& file :
       {std::filesystem::exists(releaseAds) ? releaseAds : std::string(), o.adsConfig}) {
    if (file.empty()) continue;
    if (std::string error = ReadAdNetworkConfig(file, adConfig); !error.empty()) {
      std::cerr << "brindlefrost: " << error << "\n";
      return 2;
    }
  }
  AdMediationSdk::Configure(adConfig);

  // Headless: no GL at all. Otherwise a window when a display works, else pixels offscreen.
  gfx::RenderDeviceConfig config;
  config.width = width;
  config.height = height;
  config.mode = o.headless || o.checkAssets ? gfx::RenderMode::Null : gfx::RenderMode::Auto;
  config.fullscreen = chosen.fullscreen && !sizeGiven;
  config.appId = "org.brindlefrost.Brindlefrost";  // the desktop file's id
  config.iconFile = assetDir + "/sprites/window-icon.png";
  auto createdDevice = gfx::RenderDevice::Create(config);
  if (!createdDevice) {
    std::cerr << "brindlefrost: " << createdDevice.error() << "\n";
    return 1;
  }
  std::unique_ptr<gfx::RenderDevice> device = std::move(createdDevice).value();
  const bool windowed = device->mode() == gfx::RenderMode::Window;
  // Links open in the desktop's browser only when someone sits in front of a window.
  if (windowed) Application::SetUrlOpener(Application::OpenWithSystemHandler);
  if (!o.headless && !o.checkAssets && !windowed) {
    std::cerr << (device->hasGpu()
                      ? "brindlefrost: no display: rendering offscreen with fixed 1/60 s frames\n"
                      : "brindlefrost: no display and no offscreen GL context: running without "
                        "pixels, fixed 1/60 s frames\n");
  }

  // With no display to play on and nothing asked of it, the game shows itself: a short demo.
  const bool demo = !o.headless && !o.checkAssets && !windowed && o.script.empty() && o.frames < 0 &&
                    o.screenshot.empty() && o.stateOut.empty();
  if (demo) {
    std::cerr << "brindlefrost: no display, so here is a short demo: the autoplayer plays level 1\n";
    if (o.dataDir.empty()) {
      // The demo's progress is not the player's: it plays in a folder of its own.
      if (const std::string folder = app::FreshDemoFolder(userFiles.cacheFolder); !folder.empty()) {
        Application::SetPersistentDataPath(folder);
        Application::SetConfigPath(folder);
        DataFolderLock::Acquire(folder);  // the player's own folder stays free for a real game
      }
    }
    // Nobody sees the demo's pixels: play it headless.
    config.mode = gfx::RenderMode::Null;
    if (auto null = gfx::RenderDevice::Create(config)) device = std::move(null).value();
  }

  // Sound: a device for a player in a window; otherwise kept on clocks in step with game time (no
  // OpenAL: nobody listens), or mixed and written to a file when asked. A machine without a sound
  // card plays on without sound.
  audio::MixerConfig mixerConfig;
  mixerConfig.backend = audio::Backend::Silent;
  if (windowed && !demo) mixerConfig.backend = audio::Backend::Device;
  if (!o.audioCapture.empty()) mixerConfig.backend = audio::Backend::Capture;
  mixerConfig.captureFile = o.audioCapture;
  if (std::string error; !o.checkAssets && !audio::Mixer::Get().Open(mixerConfig, &error)) {
    std::cerr << "brindlefrost: --audio-capture: " << error << "\n";
    return 1;
  }
  // Closed before main returns, so the capture file is complete whichever way the run ends.
  struct CloseMixer {
    ~CloseMixer() { bf::audio::Mixer::Get().Close(); }
  } closeMixer;

  std::optional<app::ScriptRunner> runner;
  Window* windowSlot = nullptr;  // the window, once it exists
  if (!o.script.empty() || demo) {
    std::stringstream ss;
    if (demo) {
      ss << app::DemoScript();
    } else if (Expected<std::string> text = ReadInputFile(o.script, app::kMaxScriptBytes); text) {
      ss << *text;
    } else {
      std::cerr << "brindlefrost: --script: " << text.error() << "\n";
      return 2;
    }
    std::string error;
    auto commands = app::ParseScript(ss.str(), demo ? std::string("demo") : o.script, error);
    if (!commands) {
      std::cerr << "brindlefrost: bad script line: " << error << "\n";
      return 2;
    }
    app::ScriptHooks hooks;
    hooks.press = [](const std::string& id) { return ui::PressById(World::Current(), id); };
    hooks.tap = [](float x, float y) {
      return ui::TapAt(World::Current(), x, y) ? std::string()
                                               : std::string("the user interface is not running");
    };
    hooks.swipe = [](float x1, float y1, float x2, float y2, float seconds) {
      return ui::Swipe(World::Current(), x1, y1, x2, y2, seconds)
                 ? std::string()
                 : std::string("the user interface is not running");
    };
    hooks.joystick = [](float h, float v) {
      ui::Joystick* stick = World::Current().FindObjectOfType<ui::Joystick>();
      if (!stick) return std::string("no on-screen joystick is active");
      stick->SetValue(h, v);
      return std::string();
    };
    hooks.bot = [](bool on) {
      game::SetBotEnabled(on);
      return std::string();
    };
    // In a window the change travels as a window event through the window's own event handling;
    // headless, it goes straight to the application.
    hooks.focus = [&window = windowSlot](bool focused) {
      if (window && window->open())
        return window->PostFocusEvent(focused) ? std::string()
                                               : std::string("the window event was not queued");
      Application::SetFocused(focused);
      return std::string();
    };
    hooks.screenshot = [&device, headless = o.headless](const std::string& file) {
      if (std::string why = NoPixelsReason(*device, headless); !why.empty()) return why;
      // Offscreen frames are drawn on demand: this draws the world as the last frame left it.
      if (GraphicsSystem* graphics = GraphicsSystem::Find(World::Current())) graphics->Draw();
      const Expected<void> written = device->Screenshot(file);
      return written ? std::string() : written.error();
    };
    hooks.state = [](const std::string& file) {
      return WriteState(file) ? std::string() : fmt::format("cannot write the state file {}", file);
    };
    runner.emplace(std::move(*commands), demo ? std::string("demo") : o.script, std::move(hooks));
  }

  auto assets = std::make_shared<AssetDatabase>(assetDir);
  World world(assets);
  // Without a build list there is nothing to play: say why instead of running an empty world.
  if (world.scenes().sceneCount() == 0) {
    std::cerr << "brindlefrost: " << assetDir << "/scenes/build.yaml lists no scenes"
              << (assets->errors().empty() ? std::string() : ": " + assets->errors().front().ToString())
              << "\n";
    return 1;
  }
  if (o.checkAssets) {
    int problems = 0;
    for (int i = 0; i < world.scenes().sceneCount(); ++i) world.scenes().LoadSceneImmediately(i);
    // Templates no scene places (menus, popups, characters) are built too, without bringing them to life.
    for (const std::string& name : assets->TemplateNames())
      if (!assets->TemplateBuilt(name)) assets->BuildTemplate(world, name, nullptr);
    problems = static_cast<int>(assets->errors().size());
    std::cerr << "brindlefrost: " << problems << " asset problem(s)\n";
    return problems == 0 ? 0 : 1;
  }

  std::function<void()> script;
  if (runner) script = [&runner] { runner->Step(); };
  game::InstallGameSystems(world, script);
  app::DemoNarrator narrator;
  if (demo) world.AddSystem(Phase::EndOfFrame, [&narrator] { narrator.Step(); });
  GraphicsSystem& graphics = InstallGraphics(world, *device);
  // Nobody sees an offscreen run's frames but its screenshots, which draw the frame they take.
  if (!windowed) graphics.SetDrawEveryFrame(false);
  Window window(*device);
  windowSlot = &window;         // NOLINT(clang-analyzer-deadcode.DeadStores): read by the focus hook
  game::GameSettings::Apply();  // the graphics reloaded the quality levels
  // The fullscreen switch and the render scale act at once; the window's size is kept for next time.
  device->SetRenderScale(chosen.renderScale);
  const int settingsListener = game::GameSettings::AddListener([&device](const game::Settings& s) {
    device->SetRenderScale(s.renderScale);
    if (device->mode() == gfx::RenderMode::Window && device->fullscreen() != s.fullscreen)
      device->SetFullscreen(s.fullscreen);
  });

  const auto started = std::chrono::steady_clock::now();
  bool reportedStartup = false;
  world.scenes().LoadSceneImmediately(0);
  FrameStats::Enable(o.stats);
  FrameStats::EnableFrameTimes(o.stats || !o.stateOut.empty());
  const float fixedStep = *frameTime;
  // A window runs on the measured frame time, clamped so a stall does not become a leap; a slow
  // machine's 10 to 20 frames a second still play at the real pace.
  constexpr float kLongestStep = 1.f / 10.f;
  auto lastFrame = std::chrono::steady_clock::now();
  MainLoopConfig loop;
  // A window's frames follow the display; every other run steps fixed frames as fast as it can.
  loop.unpaced = !windowed;
  loop.frame = [&]() {
    if (Application::quitRequested() || (o.frames >= 0 && Time::frameCount() >= o.frames)) return false;
    float step = fixedStep;
    if (windowed) {
      window.PumpEvents(world);
      const auto now = std::chrono::steady_clock::now();
      if (Time::frameCount() > 0)
        step = std::clamp(std::chrono::duration<float>(now - lastFrame).count(), 0.f, kLongestStep);
      lastFrame = now;
    }
    world.Frame(step);
    if (!reportedStartup && world.scenes().activeSceneIndex() == game::Constants::MainMenu) {
      reportedStartup = true;
      const auto ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
      log::Info("main menu ready after {:.1f} ms ({} frames)", ms, Time::frameCount());
    }
    return true;
  };
  loop.finish = [&]() {
    game::GameSettings::RemoveListener(settingsListener);
    if (windowed) {  // F11 and resizing change the window without the settings menu
      const bool fullscreen = device->fullscreen();
      const glm::ivec2 size = device->size();
      game::GameSettings::Change([&](game::Settings& s) {
        s.fullscreen = fullscreen;
        if (fullscreen) return;
        s.windowWidth = size.x;
        s.windowHeight = size.y;
      });
    }
    if (o.stats) std::cout << FrameStats::Report() << std::flush;
    AnalyticsSdk::EndSession();
    if (!o.stateOut.empty() && !WriteState(o.stateOut)) return 1;
    if (!o.screenshot.empty()) {
      if (std::string why = NoPixelsReason(*device, o.headless); !why.empty()) {
        std::cerr << "brindlefrost: --screenshot " << o.screenshot << ": " << why << "\n";
        return 1;
      }
      graphics.Draw();
      if (const Expected<void> written = device->Screenshot(o.screenshot); !written) {
        std::cerr << "brindlefrost: --screenshot " << o.screenshot << ": " << written.error() << "\n";
        return 1;
      }
    }
    return Application::exitCode();
  };
  return RunMainLoop(std::move(loop));
}
