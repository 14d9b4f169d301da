#pragma once
// A custom task that runs for a scripted number of ticks and records its lifecycle, to check that the
// runner starts, updates and ends tasks exactly when it should.
#include <memory>
#include <string>
#include <vector>

#include "bf/behaviour/task.h"
#include "bf/behaviour/task_registry.h"

namespace bf::bt::testing {

struct TaskLog {
  std::vector<std::string> events;  // "start Patrol", "update Patrol", "end Patrol", "abort Patrol"
};

class RecordingTask : public Task {
 public:
  RecordingTask(TaskFields& fields, TaskLog& log)
      : log_(log), label_(fields.String("label")), ticks_(fields.Int("ticks", -1)) {}
  void OnStart(Context&) override {
    log_.events.push_back("start " + label_);
    done_ = 0;
  }
  Status OnUpdate(Context&) override {
    log_.events.push_back("update " + label_);
    return ticks_ >= 0 && ++done_ >= ticks_ ? Status::Success : Status::Running;
  }
  void OnEnd(Context&, bool aborted) override {
    log_.events.push_back((aborted ? "abort " : "end ") + label_);
  }

 private:
  TaskLog& log_;
  std::string label_;
  int ticks_;  // -1 runs until interrupted
  int done_ = 0;
};

// A registry with "Record" bound to `log`, which must outlive every tree parsed with it.
inline TaskRegistry RecordingRegistry(TaskLog& log) {
  TaskRegistry registry;
  registry.Register("Record",
                    [&log](TaskFields& fields) { return std::make_unique<RecordingTask>(fields, log); });
  return registry;
}

}  // namespace bf::bt::testing
