#pragma once
// Files that must survive a crash, a power cut or a closed browser tab: the save and the settings.
#include "bf/base/expected.h"

#include <functional>
#include <string>
#include <string_view>

namespace bf::storage {

// Replaces `path` with `text` so that a reader finds either the old file or the whole new one: a
// temporary file beside it, made durable, then renamed over it. In a browser the rename lands in the
// page's storage in one transaction after it. The error names the file that failed and why.
Expected<void> WriteFileAtomically(const std::string& path, std::string_view text);

// Calls `done` once everything written so far is durable (at once where writes are synchronous).
void WhenDurable(std::function<void()> done);

}  // namespace bf::storage
