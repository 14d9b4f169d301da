/*
 * Each Recorder callback appends its label and the event to one process-wide list, which tests
 * read back to check order. RegisterRecorder must run before Ping and PingInt can be called by
 * name, and tests have to clear the list themselves.
 */
#pragma once
// Test components that record their call points.
#include "bf/core/class_registry.h"
#include "bf/core/game_object.h"
#include "bf/core/world.h"

#include <string>
#include <vector>

namespace bf::test {

// Because the function is inline, source files that include this header share the same list.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Component {
 public:
  // Read at each call, so a new label affects later entries only.
  std::string label = "r";
  void OnCreate() override { Calls().push_back(label + ".create"); }
  void OnEnable() override { Calls().push_back(label + ".enable"); }
  void OnStart() override { Calls().push_back(label + ".start"); }
  void OnUpdate() override { Calls().push_back(label + ".update"); }
  void OnLateUpdate() override { Calls().push_back(label + ".late"); }
  void OnDisable() override { Calls().push_back(label + ".disable"); }
  void OnRemove() override { Calls().push_back(label + ".remove"); }
  void Ping() { Calls().push_back(label + ".ping"); }
  void PingInt(int i) { Calls().push_back(label + ".ping" + std::to_string(i)); }
  void Fields(FieldVisitor& v) override { v("label", label); }
};

inline void RegisterRecorder() {
  ClassRegistry::Get()
      .Register<Recorder>("Recorder")
      .Method("Ping", &Recorder::Ping)
      .Method("PingInt", &Recorder::PingInt);
}

}  // namespace bf::test
