#pragma once
// A world over the game's real assets with the UI running, started in the main-menu scene, and
// the means to press buttons through the UI event path as a finger would.
#include "bf/core/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bf {
class GameObject;
}

namespace bf::game {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the main-menu scene and runs its first frames (the progress store is loaded by then).
  void StartAtMainMenu();
  void Frames(int n);
  // Taps the one button answering to `id` and runs the frames that deliver it; fails the test
  // when no single pressable button answers.
  void Press(const std::string& id);
  // The error text of pressing `id` (empty when a press was queued).
  std::string TryPress(const std::string& id);
  // Releases the back key and runs a frame.
  void Back();
  // Runs frames until the active scene is `index` (false after `maxFrames`).
  bool RunUntilScene(int index, int maxFrames = 600);
  bool Open(const std::string& tag) const;
  GameObject* Child(const std::string& tag, const std::string& path) const;
  std::vector<std::string> Events() const;
  std::string SaveText() const;
  // Taps a key or pad button and runs the frames that deliver it.
  void Key(const char* key);
  // The name of the button the keyboard's focus is on, "<none>" when none.
  std::string Focused() const;
  // Walks the focus graph of the topmost menu: from every button, each arrow moves the focus to a
  // button that lies that way or leaves it; every button must reach every other.
  void ExpectArrowsReachEveryButton();

  std::filesystem::path dir;
  std::unique_ptr<World> world;
};

}  // namespace bf::game
