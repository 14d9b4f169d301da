#pragma once
// A parsed behaviour-tree asset. Immutable once built, so one Tree can be shared by every NPC that uses it;
// all per-NPC state lives in TreeRunner.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bf/base/diagnostic.h"
#include "bf/base/expected.h"
#include "bf/behaviour/host.h"
#include "bf/behaviour/task_registry.h"
#include "bf/behaviour/value.h"

namespace bf::bt {

namespace detail {
struct TreeData;
}

// A shared variable the asset declares, with its starting value.
struct VariableDeclaration {
  std::string name;
  VariableType type = VariableType::Bool;
  Value initial;
  int line = 0;
};

class Tree;

// A tree, or the reasons there is none (at least one).
using ParseResult = Expected<std::shared_ptr<const Tree>, std::vector<Diagnostic>>;

class Tree {
 public:
  // Parses YAML text; `file` only names the source in messages. Custom node types come from `registry`,
  // which need not outlive the tree (factories are copied).
  static ParseResult Parse(std::string_view yaml, std::string file, const TaskRegistry& registry = {});
  // Reads and parses an asset file.
  static ParseResult Load(const std::filesystem::path& path, const TaskRegistry& registry = {});

  ~Tree();
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // The asset's `tree:` name.
  const std::string& Name() const;
  const std::string& File() const;
  std::span<const VariableDeclaration> Variables() const;
  std::size_t NodeCount() const;

  // Every Action or Condition whose `call` the host lacks, each naming file, line and node.
  std::vector<Diagnostic> Validate(const HostMethods& methods) const;

  // Internal: the node table, for TreeRunner.
  const detail::TreeData& Data() const { return *data_; }

 private:
  explicit Tree(std::unique_ptr<detail::TreeData> data);
  std::unique_ptr<detail::TreeData> data_;
};

}  // namespace bf::bt
