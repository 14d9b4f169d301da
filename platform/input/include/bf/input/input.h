#pragma once
// Keyboard, gamepad and pointer state for the frame, and named input buttons.
// Backends (the SDL window, the script runner, tests) feed raw state with SetKey; the engine calls
// BeginFrame once a frame so that "down this frame" and "released this frame" are exact.
// Key names are SDL's key names ("Escape", "Space", "Left Shift", "W", "Up"); gamepad buttons are
// named "Pad A", "Pad B", "Pad Back", "Pad Start", ...
#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bf {

class Input {
 public:
  // ---- named buttons ("Run", "Jump", ...) ------------------------------------------------------
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);
  // Maps a named button to raw keys or pad buttons (replacing earlier bindings of that name).
  static void BindButton(const std::string& name, std::vector<std::string> keys);
  static const std::vector<std::string>* Binding(const std::string& name);

  // ---- raw keys -------------------------------------------------------------------------------
  static bool GetKey(const std::string& key) { return held_.count(key) != 0; }
  static bool GetKeyDown(const std::string& key) { return down_.count(key) != 0; }
  static bool GetKeyUp(const std::string& key) { return up_.count(key) != 0; }
  // Every key and pad button that went down this frame (for "press a key" prompts).
  static const std::set<std::string>& KeysDown() { return down_; }
  // Any key or pad button went down this frame.
  static bool anyKeyDown() { return !down_.empty(); }
  // The back key of phones: Escape released this frame (a gamepad's B or Back count too).
  static bool BackReleased();
  // A full-screen overlay (an ad) takes the back key while it shows: BackReleased() answers false
  // to everyone else, and the overlay reads OverlayBackReleased().
  static void SetBackTakenByOverlay(bool taken) { backTaken_ = taken; }
  static bool OverlayBackReleased();

  // ---- axes -----------------------------------------------------------------------------------
  // Movement from the keyboard (WASD, arrows) and the left stick, each in -1..1.
  static glm::vec2 MoveAxis();
  // The keys' part alone (each axis -1, 0 or 1) and the stick's part alone.
  static glm::vec2 KeyAxis();
  static glm::vec2 PadStick() { return padStick_; }
  static void SetPadStick(const glm::vec2& v) { padStick_ = v; }

  // Every stick, on screen or on a pad, ignores deflections up to this fraction of its radius, and
  // rescales the rest to 0..1 so that a small push past it is a slow walk, not a jump.
  static constexpr float kStickDeadZone = 0.18f;
  static glm::vec2 ApplyDeadZone(glm::vec2 raw, float deadZone = kStickDeadZone);

  // ---- backends -------------------------------------------------------------------------------
  // A key or pad button went down or up. One that goes down and up again between two frames still
  // counts as a press: it is down for the next frame and up for the one after.
  static void SetKey(const std::string& key, bool down);
  // Presses now and releases at the next frame (scripts, synthetic presses).
  static void Tap(const std::string& key);
  // Computes this frame's edges from the raw state. Engine use.
  static void BeginFrame();
  static void Reset();
  static void InstallDefaultBindings();

 private:
  static inline std::set<std::string> raw_, held_, previous_, down_, up_, tapRelease_;
  static inline std::map<std::string, std::vector<std::string>> bindings_;
  static inline glm::vec2 padStick_{0.f};
  static inline bool backTaken_ = false;
};

}  // namespace bf
