#pragma once
// A host whose actions follow scripts and which records every call, so tests can assert on the exact order
// in which a tree talked to it.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "bf/behaviour/host.h"
#include "bf/behaviour/tree.h"

namespace bf::bt::testing {

class FakeHost : public Host {
 public:
  // Each action answers its script in order, repeating the last entry; an unscripted action succeeds.
  std::map<std::string, std::deque<Status>> scripts;
  std::map<std::string, bool> conditions;
  std::vector<std::string> calls;  // "A", "?InRange", "abort A"
  std::vector<std::string> logs;
  HostMethods methods;

  Status CallAction(std::string_view name, const Args& args) override {
    (void)args;
    calls.emplace_back(name);
    auto& script = scripts[std::string(name)];
    if (script.empty()) return Status::Success;
    const Status status = script.front();
    if (script.size() > 1) script.pop_front();
    return status;
  }
  bool CallCondition(std::string_view name, const Args& args) override {
    (void)args;
    // Appended rather than "?" + std::string(name): g++ 12 warns wrongly (-Wrestrict) on that form.
    calls.push_back(std::string("?").append(name));
    return conditions[std::string(name)];
  }
  void AbortAction(std::string_view name, const Args& args) override {
    (void)args;
    calls.push_back(std::string("abort ").append(name));
  }
  void Log(std::string_view line) override { logs.emplace_back(line); }
  HostMethods Methods() const override { return methods; }

  // The calls since the last Take, cleared.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// Parses or fails the test with every message.
inline std::shared_ptr<const Tree> MustParse(std::string_view yaml, const TaskRegistry& registry = {}) {
  ParseResult result = Tree::Parse(yaml, "test.yaml", registry);
  EXPECT_TRUE(result.has_value()) << (result ? "" : ToText(result.error()));
  return result.value_or(nullptr);
}

// Every action and condition name the tree's YAML might use in these tests.
inline HostMethods AllTestMethods() {
  return {{"A", "B", "C", "Attack", "Patrol", "Wander", "Flee", "Idle", "X", "Y"},
          {"InRange", "HeroInRange", "IsTargetInRange", "Hungry"}};
}

}  // namespace bf::bt::testing
