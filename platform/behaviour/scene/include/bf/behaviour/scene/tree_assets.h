#pragma once
// Tree assets loaded once per path (relative to the current world's assets folder, or as given when
// it has none) and shared by every BehaviorTree naming them. Parse errors are logged once, with file,
// line and node, and recorded in the asset database.
#include "bf/behaviour/tree.h"

#include <memory>
#include <string>

namespace bf {

// The tree at `path`, or nullptr when it cannot be read or parsed.
std::shared_ptr<const bt::Tree> LoadSharedTree(const std::string& path);
// Forgets every cached tree (tests that rewrite a file under the same name).
void ClearTreeAssetCache();

}  // namespace bf
