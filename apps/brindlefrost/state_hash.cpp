/*
 * Folds the world's active objects, the random generator's fingerprint and the game's fields into
 * one running FNV-1a value. Each step continues from the last, so their order, and the order of
 * objectsInOrder, is part of the result.
 */
#include "state_hash.h"

#include "bf/core/game_object.h"
#include "bf/core/random.h"
#include "bf/core/transform.h"
#include "bf/core/world.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <string_view>

namespace bf::app {
namespace {

// FNV-1a, 64 bits: small, and the same on every machine.
struct Hasher {
  uint64_t h = 0xcbf29ce484222325ULL;
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  }
  void Text(std::string_view s) {
    Bytes(s.data(), s.size());
    // The zero byte ends each text: without it "ab" then "c" would hash like "a" then "bc".
    Bytes("\0", 1);
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace

uint64_t StateHash(const World& world, const nlohmann::json& gameState) {
  Hasher hash;
  for (const GameObject* o : world.objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    hash.Text(o->name());
    const glm::vec3 p = o->transform().position();
    const glm::quat q = o->transform().rotation();
    hash.Value(p.x), hash.Value(p.y), hash.Value(p.z);
    hash.Value(q.x), hash.Value(q.y), hash.Value(q.z), hash.Value(q.w);
  }
  hash.Value(Random::StateFingerprint());
  // A copy, so the caller's state keeps its clock fields; erasing a key that is absent does
  // nothing.
  nlohmann::json fields = gameState;
  for (const char* clock : {"frame", "gameTime", "stateHash"}) fields.erase(clock);
  // Replaced, not thrown on: saveError may hold a folder name that is not UTF-8.
  hash.Text(fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  return hash.h;
}

std::string StateHashText(uint64_t hash) {
  // Padded with zeros to keep the width fixed: 255 gives 00000000000000ff.
  return fmt::format("{:016x}", hash);
}

}  // namespace bf::app
