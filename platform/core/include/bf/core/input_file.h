#pragma once
// Reading a whole file that a player or an asset author can change (a script, the settings, the
// save). Only a regular file is read: a FIFO would block before the first frame and a device such as
// /dev/zero never ends, so both are refused, as is a file larger than the caller's limit.
#include "bf/base/expected.h"

#include <cstddef>
#include <string>

namespace bf {

// The file's bytes, or why it cannot be read ("PATH is not a regular file", "PATH is larger than
// N bytes", or the system's reason), the message naming the path. A missing file is an error too;
// callers for which a missing file is normal check that first (InputFileMissing).
Expected<std::string> ReadInputFile(const std::string& path, std::size_t maxBytes);
// True when nothing at all is at `path` (no file, folder, FIFO or device).
bool InputFileMissing(const std::string& path);

}  // namespace bf
