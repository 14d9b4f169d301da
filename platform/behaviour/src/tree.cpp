/*
 * Builds shared, immutable trees from YAML and checks them against a host. Load reads a file and
 * hands its text to Parse, which calls ParseTree and returns either the collected errors or a
 * tree, not both. Validate is a separate step, because parsing is given the task registry but not
 * the host's methods.
 */
#include "bf/behaviour/tree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "tree_data.h"
#include "tree_parser.h"

namespace bf::bt {

Tree::Tree(std::unique_ptr<detail::TreeData> data) : data_(std::move(data)) {}
// Deleting data_ needs the full TreeData type, which tree_data.h supplies here.
Tree::~Tree() = default;

ParseResult Tree::Parse(std::string_view yaml, std::string file, const TaskRegistry& registry) {
  detail::ParsedTree parsed = detail::ParseTree(yaml, std::move(file), registry);
  // nodes[0] is the root, so an empty table with no error of its own is turned into one before a
  // tree can be made from it.
  if (parsed.data.nodes.empty() && parsed.errors.empty()) {
    parsed.errors.push_back({parsed.data.file, 0, 0, "", "root", "the tree has no nodes"});
  }
  if (!parsed.errors.empty()) return Unexpected(std::move(parsed.errors));
  // An unnamed tree takes its file name up to the first dot: "ai/guard.tree.yaml" gives "guard".
  // Both slash kinds count as separators.
  if (parsed.data.name.empty()) {
    const std::string& f = parsed.data.file;
    const std::size_t slash = f.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? f : f.substr(slash + 1);
    parsed.data.name = stem.substr(0, stem.find('.'));
  }
  auto data = std::make_unique<detail::TreeData>(std::move(parsed.data));
  return std::shared_ptr<const Tree>(new Tree(std::move(data)));
}

ParseResult Tree::Load(const std::filesystem::path& path, const TaskRegistry& registry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Unexpected(std::vector<Diagnostic>{{path.string(), 0, 0, "", "", "cannot open the file"}});
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string(), registry);
}

const std::string& Tree::Name() const {
  return data_->name;
}
const std::string& Tree::File() const {
  return data_->file;
}
std::span<const VariableDeclaration> Tree::Variables() const {
  return data_->variables;
}
std::size_t Tree::NodeCount() const {
  return data_->nodes.size();
}

std::vector<Diagnostic> Tree::Validate(const HostMethods& methods) const {
  std::vector<Diagnostic> errors;
  auto has = [](const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const detail::NodeDef& node : data_->nodes) {
    const bool action = node.kind == detail::NodeKind::Action;
    // Only Action and Condition nodes call the host by name, so other kinds have nothing to check
    // here.
    if (!action && node.kind != detail::NodeKind::Condition) continue;
    const auto& known = action ? methods.actions : methods.conditions;
    if (has(known, node.call)) continue;
    std::string message = fmt::format("the host has no {} '{}'", action ? "action" : "condition", node.call);
    // Calling a condition from an Action node (or the reverse) is the usual slip; say so.
    if (has(action ? methods.conditions : methods.actions, node.call)) {
      message += fmt::format(" ('{}' is a {})", node.call, action ? "condition" : "action");
    }
    // Reports the position of the call rather than that of the node, and the loop goes on so one
    // pass lists each unknown name.
    errors.push_back({data_->file, node.callLine, node.callColumn, node.label, "call", std::move(message)});
  }
  return errors;
}

}  // namespace bf::bt
