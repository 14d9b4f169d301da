#pragma once
// What a method called as a behaviour-tree action answers: still working (call again next tick),
// done, or given up. Plain void methods called as actions count as Success.
namespace bf {

enum class TaskResult { Running, Success, Failure };

}  // namespace bf
