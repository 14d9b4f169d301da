// The script language: any text parses or is refused with a message naming its line; a script that
// parses runs for a few hundred frames without a fault (the runner's number conversions included).
#include "bf/core/application.h"
#include "bf/core/time.h"
#include "bf/core/world.h"
#include "bf/input/input.h"
#include "script.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto commands = bf::app::ParseScript(text, "fuzz.txt", error);
  if (!commands) {
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();  // every refusal names the file and line
    return 0;
  }
  bf::Application::Reset();
  bf::Time::Reset();
  bf::Input::Reset();
  bf::Input::InstallDefaultBindings();
  bf::app::ScriptHooks hooks;
  hooks.press = [](const std::string&) { return std::string(); };
  hooks.tap = [](float, float) { return std::string(); };
  hooks.swipe = [](float, float, float, float, float) { return std::string(); };
  hooks.joystick = [](float, float) { return std::string(); };
  hooks.bot = [](bool) { return std::string(); };
  bf::app::ScriptRunner runner(std::move(*commands), "fuzz.txt", std::move(hooks));
  bf::World world;
  world.AddSystem(bf::Phase::PreUpdate, [] { bf::Input::BeginFrame(); });
  world.AddSystem(bf::Phase::PreUpdate, [&runner] { runner.Step(); });
  for (int frame = 0; frame < 300 && !bf::Application::quitRequested(); ++frame) world.Frame(1.f / 60.f);
  return 0;
}
