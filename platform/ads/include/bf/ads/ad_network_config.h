#pragma once
// How the ad network stand-in behaves: its identity settings, how fast and how often ads fill,
// and how long the house ads it shows run. Read from a settings file (data/ads.yaml by default).
#include <string>

namespace bf {

struct AdNetworkConfig {
  // The game's identity on the ad service. Secrets of the release: never logged, never stored.
  std::string appId;
  std::string clientKey;
  float configSeconds = 0.1f;   // from Initialize to the configuration-loaded event
  float loadSeconds = 1.f;      // from a load request to its outcome
  float fillRate = 1.f;         // share of loads that fill, 0..1
  float errorRate = 0.f;        // share of loads that fail with a network error, 0..1
  float rewardedSeconds = 5.f;  // a rewarded video's length; it pays once played to its end
  float videoSeconds = 5.f;     // a video interstitial's length
  float closableAfter = 2.f;    // seconds before an interstitial (static or video) may be closed
};

// Reads the keys present in the YAML file at `path` over `config` (missing keys keep their
// values). Returns an error text naming the file, line and key, or empty on success; on error
// `config` is left unchanged.
std::string ReadAdNetworkConfig(const std::string& path, AdNetworkConfig& config);

}  // namespace bf
