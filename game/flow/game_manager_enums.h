/*
 * Defines the states, sound requests, modes and environments of the game, and turns their values
 * into text. Each enumeration has an EnumNames overload returning a table indexed by the
 * enumerator's number. NameOf picks the overload by type and does the lookup, so enumerators and
 * tables must change together.
 */
#pragma once
// The game's shared enumerations; their numbers are stored and compared, so they never change.
#include <array>
#include <span>
#include <string_view>

namespace bf::game {

enum class GameState {
  INTRO = 0,
  MAINMENU = 1,
  CUTSCENE = 2,
  GAMEPLAY = 3,
  PAUSEMENU = 4,
  SELECTIONMENU = 5,
  LEVELSELECTION = 6,
  PAUSED = 7
};
enum class SoundState {
  HUMANKILLSOUND = 0,
  BUTTONCLICKSOUND = 1,
  MUTESOUND = 2,
  UNMUTESOUND = 3,
  MUTEMUSIC = 4,
  UNMUTEMUSIC = 5,
  LEVELFAIL = 6,
  MENUSOUND = 7,
  GAMEPLAYSOUND = 8,
  LEVELCOMPLETIONSOUND = 9,
  POWERUP = 10
};
// SelectGameplayScene branches on this: CareerMode looks the level up in the environment table,
// SurvivalMode picks a scene at random.
enum class GameMode { CareerMode = 0, SurvivalMode = 1 };
enum class EnvironmentType { Day = 0, Night = 1 };

// The pointer parameter just selects the overload and is not read. The table is static because the
// returned span does not own its elements and would otherwise dangle.
inline std::span<const std::string_view> EnumNames(GameState*) {
  static constexpr std::array<std::string_view, 8> n = {
      "INTRO", "MAINMENU", "CUTSCENE", "GAMEPLAY", "PAUSEMENU", "SELECTIONMENU", "LEVELSELECTION", "PAUSED"};
  return n;
}
inline std::span<const std::string_view> EnumNames(GameMode*) {
  static constexpr std::array<std::string_view, 2> n = {"CareerMode", "SurvivalMode"};
  return n;
}
inline std::span<const std::string_view> EnumNames(EnvironmentType*) {
  static constexpr std::array<std::string_view, 2> n = {"Day", "Night"};
  return n;
}
inline std::span<const std::string_view> EnumNames(SoundState*) {
  // The order must follow SoundState. A surplus name fails to compile, but a forgotten one leaves
  // an empty last entry.
  static constexpr std::array<std::string_view, 11> n = {
      "HUMANKILLSOUND", "BUTTONCLICKSOUND",     "MUTESOUND", "UNMUTESOUND",
      "MUTEMUSIC",      "UNMUTEMUSIC",          "LEVELFAIL", "MENUSOUND",
      "GAMEPLAYSOUND",  "LEVELCOMPLETIONSOUND", "POWERUP"};
  return n;
}

// GameState::PAUSED is 7, below the table size of 8, so it gives "PAUSED"; a value of 8 gives "?".
// A negative value becomes a huge size_t and also gives "?".
template <class E>
std::string_view NameOf(E e) {
  auto names = EnumNames(static_cast<E*>(nullptr));
  const auto i = static_cast<size_t>(e);
  return i < names.size() ? names[i] : std::string_view("?");
}

}  // namespace bf::game
