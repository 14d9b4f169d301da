#pragma once
// What the flow asks of the services that sit above it, the sound and the analytics, without naming
// their classes: the flow raises these events and the game's registration connects them to the
// sound manager and the analytics manager.
#include "bf/base/assert.h"
#include "flow/game_manager_enums.h"

#include <functional>
#include <string>

namespace bf::game::flow_events {

// BUTTONCLICKSOUND plays the click; MUTESOUND and MUTEMUSIC silence the effects or the music.
inline std::function<void(SoundState)> onSound;
// A design event for the analytics ("GamePlay:Loading").
inline std::function<void(const std::string&)> onDesignEvent;

inline void RequestSound(SoundState request) {
  BF_ASSERT(onSound, "no sound handler: RegisterGameComponents() connects the flow to the sound manager");
  onSound(request);
}

inline void DesignEvent(const std::string& eventName) {
  BF_ASSERT(onDesignEvent,
            "no analytics handler: RegisterGameComponents() connects the flow to the analytics");
  onDesignEvent(eventName);
}

}  // namespace bf::game::flow_events
