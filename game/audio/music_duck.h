#pragma once
// How far the music dips under the effects that matter (a blow, a death, a quest step, the level's end)
// and how it comes back: down within a few hundredths of a second, so the effect's attack stands clear
// of the music, held while the effect sounds, then back up over about half a second, so the return
// goes unnoticed. Dips that overlap do not add up: the deepest holds, for as long as the longest asks.
namespace bf::game {

enum class Duck { Hit, Death, QuestStep, LevelEnd };

struct DuckShape {
  float depthDb;      // below the music's own volume
  float holdSeconds;  // from the moment it is asked for
};
DuckShape ShapeOf(Duck kind);

class MusicDuck {
 public:
  static constexpr float kAttackDbPerSecond = 120.f;  // -6 dB in 50 ms
  static constexpr float kReleaseDbPerSecond = 12.f;  // back from -6 dB in half a second

  void Trigger(Duck kind);
  void Trigger(float depthDb, float holdSeconds);
  // Steps the dip `seconds` on and returns the music's gain (linear, 1 = no dip).
  float Advance(float seconds);
  float gainDb() const { return gainDb_; }
  float gain() const;
  bool idle() const { return holdLeft_ <= 0.f && gainDb_ >= 0.f; }

 private:
  float targetDb_ = 0.f;
  float holdLeft_ = 0.f;
  float gainDb_ = 0.f;
};

}  // namespace bf::game
