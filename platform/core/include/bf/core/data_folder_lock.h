#pragma once
// One game per data folder. The game holds an advisory lock (flock) on "<folder>/.lock" for as long
// as it runs; a second game started on the same folder cannot take it and must not write there, so
// that the two never write over each other's save or settings.
#include <string>
#include <vector>

namespace bf {

class DataFolderLock {
 public:
  // Takes the lock on `folder`, creating the folder when it is missing. Returns why this process must
  // not write into the folder (another process holds the lock), or empty when it may: when it holds
  // the lock, and also when no lock can be had at all (a folder that cannot be made fails its writes
  // anyway; a file system without locks leaves the game as it was without them).
  static std::string Acquire(const std::string& folder);
  // Gives the lock back (tests; the process's end gives it back too).
  static void Release();
  // What Acquire returned last: empty while this process may write into the data folder.
  static const std::string& writeRefusal() { return refusal_; }
  // True while this process holds a lock, so that a leftover temporary file in the folder can only
  // be one that a killed run left behind.
  static bool held() { return fd_ >= 0; }

 private:
  static inline int fd_ = -1;
  static inline std::string refusal_;
};

// Where a file of the data folder is written before it is renamed over `file`: "<file>.tmp-PID", one
// per process, so that two processes never write into one temporary.
std::string TemporaryFileFor(const std::string& file);
// Removes the temporaries a killed run left beside `file` ("<file>.tmp", the name older versions
// used, and "<file>.tmp-PID" of processes that no longer run); a temporary of a process that still
// runs is its write in progress and stays. Returns the paths removed.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& file);

}  // namespace bf
