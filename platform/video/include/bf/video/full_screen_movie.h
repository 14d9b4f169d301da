#pragma once
// The full-screen player: a clip over everything else, on black, scaled to fit inside the screen
// with its aspect kept, without playback controls. Whoever starts it holds the game meanwhile by
// waiting on the returned status (a timed routine's WaitUntil). A tap, click or key press skips it
// once `skippableAfter` seconds of it have played. The overlay removes itself when it is over.
#include <memory>
#include <string>

namespace bf {
class World;
}

namespace bf::video {

struct FullScreenMovieOptions {
  // Seconds of the clip after which input skips it; negative: it cannot be skipped.
  float skippableAfter = -1.f;
  // Draw order of the overlay's canvas: above every menu.
  int sortingOrder = 1000;
};

// What became of a full-screen clip. Shared between the player and whoever waits for it.
struct MovieStatus {
  enum class Outcome { Playing, Ended, Skipped, Failed };
  Outcome outcome = Outcome::Playing;
  // Failed: why the clip could not be played. Ended: empty, or why it ended before its stated
  // length (a file cut short or damaged part of the way).
  std::string error;
  double length = 0.0;  // the clip's stated length in seconds (0 unknown)
  double secondsPlayed = 0.0;
  int framesShown = 0;
  bool finished() const { return outcome != Outcome::Playing; }
};

// Starts `path` (absolute, or relative to the asset folder) full screen in the active scene. A file
// that cannot be played reports Failed at once (no overlay stays behind).
std::shared_ptr<const MovieStatus> PlayFullScreenMovie(World& world, const std::string& path,
                                                       const FullScreenMovieOptions& options = {});

}  // namespace bf::video
