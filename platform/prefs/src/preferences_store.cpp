#include "bf/prefs/preferences_store.h"

#include "bf/base/input_file.h"
#include "bf/base/log.h"
#include "bf/core/data_folder_lock.h"
#include "bf/core/storage.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace bf {
namespace {

constexpr std::string_view kEntrySep = " ; ";
constexpr std::string_view kFieldSep = " : ";

// Gives one piece more than there are separators, so empty input yields a single empty piece. The
// views point into s, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, at - start));
    start = at + sep.size();
  }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative char values, which bytes above
  // 127 can be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The case numbers follow the order of the alternatives in Value, here and in ValueText;
// reordering the variant would write wrong type names.
const char* TypeName(const PreferencesStore::Value& v) {
  switch (v.index()) {
    case 0:
      return "System.String";
    case 1:
      return "System.Int32";
    case 2:
      return "System.Boolean";
    default:
      return "System.Single";
  }
}

std::string ValueText(const PreferencesStore::Value& v) {
  switch (v.index()) {
    case 0:
      return std::get<std::string>(v);
    case 1:
      return std::to_string(std::get<int32_t>(v));
    case 2:
      return std::get<bool>(v) ? "True" : "False";
    default:
      // Gives the shortest text that reads back as the same float, so 0.1f is written as 0.1.
      return fmt::format("{}", std::get<float>(v));
  }
}

std::string Shorten(std::string_view s) {
  // The result never exceeds 60 characters: 61 become the first 57 plus three dots.
  return s.size() > 60 ? std::string(s.substr(0, 57)) + "..." : std::string(s);
}

}  // namespace

// An escaped mark has a backslash before it, so "a : b" becomes "a \: b" and no longer contains
// the field separator. Backslashes themselves are not escaped.
std::string PreferencesStore::Escape(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ':' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

std::string PreferencesStore::Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Skips only the backslash; the next turn adds the mark. The backslash directly before a mark
    // is the one Escape added, so "\:" is stored as "\\:" and comes back as "\:".
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == ':' || s[i + 1] == ';')) continue;
    out += s[i];
  }
  return out;
}

PreferencesStore::ParseResult PreferencesStore::Parse(std::string_view text) {
  ParseResult r;
  // A stray line end (an editor's, or a file written by hand) is not part of the last value.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return r;
  std::unordered_map<std::string, bool> seen;
  // Splitting has to come before unescaping, or marks inside keys and values would turn back into
  // separators.
  for (std::string_view entry : Split(text, kEntrySep)) {
    const auto fields = Split(entry, kFieldSep);
    if (fields.size() < 3) {
      r.warnings.push_back(
          fmt::format("save entry '{}' has {} field(s), not 3: skipped", Shorten(entry), fields.size()));
      continue;
    }
    // The entry is kept, but the warning still marks the file as damaged, so the ignored fields
    // survive in the copy.
    if (fields.size() > 3)
      r.warnings.push_back(
          fmt::format("save entry '{}' has {} fields: the first 3 are used", Shorten(entry), fields.size()));
    const std::string key = Unescape(fields[0]);
    const std::string valueText = Unescape(fields[1]);
    const std::string_view type = fields[2];
    Value value;
    if (type == "System.String") {
      value = valueText;
    } else if (type == "System.Int32") {
      int32_t i = 0;
      auto [end, ec] = std::from_chars(valueText.data(), valueText.data() + valueText.size(), i);
      // from_chars stops at the first character it can't use: "12x" gives 12 with end at the x, so
      // end must be checked too. A number beyond 32 bits sets ec.
      if (ec != std::errc() || end != valueText.data() + valueText.size() || valueText.empty()) {
        r.warnings.push_back(
            fmt::format("save entry '{}': '{}' is not an integer: skipped", key, Shorten(valueText)));
        continue;
      }
      value = i;
    } else if (type == "System.Boolean") {
      if (EqualsIgnoreCase(valueText, "true"))
        value = true;
      else if (EqualsIgnoreCase(valueText, "false"))
        value = false;
      else {
        r.warnings.push_back(
            fmt::format("save entry '{}': '{}' is not True or False: skipped", key, Shorten(valueText)));
        continue;
      }
    } else if (type == "System.Single") {
      char* end = nullptr;
      errno = 0;
      const float f = std::strtof(valueText.c_str(), &end);
      // strtof reports a range error only through errno, which is why errno is cleared before the
      // call. "1e50" is too large for a float and is skipped.
      if (valueText.empty() || end != valueText.c_str() + valueText.size() || errno == ERANGE) {
        r.warnings.push_back(
            fmt::format("save entry '{}': '{}' is not a number: skipped", key, Shorten(valueText)));
        continue;
      }
      value = f;
    } else {
      r.warnings.push_back(fmt::format("Unsupported type: {}", Shorten(type)));
      continue;
    }
    // Tested last, so only a readable entry claims its key: a damaged entry followed by a good one
    // with the same key leaves the good one.
    if (seen.count(key)) {
      r.warnings.push_back(fmt::format("save entry '{}' appears twice: the first is kept", key));
      continue;
    }
    seen[key] = true;
    r.entries.emplace_back(key, std::move(value));
  }
  return r;
}

std::string PreferencesStore::DamagedCopyName(const std::string& filePath, long long secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return filePath + ".damaged-" + stamp;
}

PreferencesStore::PreferencesStore(std::string filePath, std::string writeRefusal)
    : path_(std::move(filePath)), tmpPath_(TemporaryFileFor(path_)), writeRefusal_(std::move(writeRefusal)) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A run killed between writing its temporary file and renaming it leaves the temporary behind; the
  // real file is still whole, so the leftover is only clutter. Only the data folder's owner tidies.
  if (writeRefusal_.empty())
    for (const std::string& stale : RemoveStaleTemporaryFiles(path_))
      log::Info("removed a stale temporary save file {}", stale);
  // A folder in the save's place makes every write fail, which the player is told; a FIFO or a device
  // holds nothing to keep and is never read (it would block or never end).
  if (InputFileMissing(path_) || fs::is_directory(path_, ec)) return;
  Expected<std::string> text = ReadInputFile(path_, kMaxFileBytes);
  if (!text) {
    log::Warning("the save file cannot be read: {}", text.error());
    // A file too large or unreadable is kept aside by the first write, as a damaged one is.
    damaged_ = fs::is_regular_file(path_, ec);
    return;
  }
  ParseResult r = Parse(*text);
  for (const auto& w : r.warnings) log::Warning("{}: {}", path_, w);
  damaged_ = !r.warnings.empty();
  texts_.reserve(r.entries.size());
  for (auto& [k, v] : r.entries) {
    index_[k] = entries_.size();
    texts_.push_back(EntryText(k, v));
    entries_.emplace_back(std::move(k), std::move(v));
  }
}

// Marks the table changed even when the value is the same. An existing key keeps its position but
// may take a new type.
void PreferencesStore::Set(const std::string& key, Value v) {
  changed_ = true;
  if (auto it = index_.find(key); it != index_.end()) {
    texts_[it->second] = EntryText(key, v);
    entries_[it->second].second = std::move(v);
    return;
  }
  index_[key] = entries_.size();
  texts_.push_back(EntryText(key, v));
  entries_.emplace_back(key, std::move(v));
}

template <class T>
T PreferencesStore::Get(const std::string& key, T defaultValue, const char* typeName) {
  auto it = index_.find(key);
  if (it == index_.end()) {
    Set(key, Value(defaultValue));
    return defaultValue;
  }
  const Value& v = entries_[it->second].second;
  if (const T* t = std::get_if<T>(&v)) return *t;
  // The stored value is replaced by the next write of this key, so the file as it is now is kept
  // aside before that write, as for an entry that could not be read at all.
  log::Warning(
      "{}: '{}' holds a {} where a {} was asked for: the default is used, and the file is kept "
      "as a copy before it is next written",
      path_, key, TypeName(v), typeName);
  if (damagedCopy_.empty()) damaged_ = true;  // once a copy exists, it holds the entry already
  return defaultValue;
}

int32_t PreferencesStore::GetInt(const std::string& key, int32_t d) {
  return Get<int32_t>(key, d, "System.Int32");
}
bool PreferencesStore::GetBool(const std::string& key, bool d) {
  return Get<bool>(key, d, "System.Boolean");
}
float PreferencesStore::GetFloat(const std::string& key, float d) {
  return Get<float>(key, d, "System.Single");
}
std::string PreferencesStore::GetString(const std::string& key, const std::string& d) {
  return Get<std::string>(key, d, "System.String");
}

std::string PreferencesStore::EntryText(const std::string& key, const Value& value) {
  std::string text = Escape(key);
  text += kFieldSep;
  text += Escape(ValueText(value));
  text += kFieldSep;
  text += TypeName(value);
  return text;
}

// Each entry's text is kept from when it was set, so that writing a large table after changing one
// value costs a copy of the text, not the escaping and formatting of every entry again.
std::string PreferencesStore::Serialise() const {
  size_t length = 0;
  // Counts one separator more than is used, so the reserved length is always enough.
  for (const auto& t : texts_) length += t.size() + kEntrySep.size();
  std::string text;
  text.reserve(length);
  for (const auto& t : texts_) {
    // An entry's text is never empty, as it holds at least its separators and type, so empty text
    // here means the first entry.
    if (!text.empty()) text += kEntrySep;
    text += t;
  }
  return text;
}

// A message equal to the last one is not logged again, so repeated failing saves warn once.
// Returns false so that callers can return its result directly.
bool PreferencesStore::Fail(std::string why) {
  if (why != writeError_) log::Warning("{}", why);
  writeError_ = std::move(why);
  return false;
}

// Copies the damaged file aside before it is overwritten; a second copy in the same second gets a
// number so that no earlier copy is replaced.
bool PreferencesStore::KeepDamagedCopy() {
  namespace fs = std::filesystem;
  const std::string base = DamagedCopyName(path_, static_cast<long long>(std::time(nullptr)));
  std::string name = base;
  std::error_code ec;
  // Names run base, base-2, base-3 until one is free.
  for (int n = 2; fs::exists(name, ec); ++n) name = fmt::format("{}-{}", base, n);
  if (!fs::copy_file(path_, name, ec)) {
    return Fail(fmt::format("cannot keep a copy of the damaged save file {} as {}: {}; it is not overwritten",
                            path_, name, ec.message()));
  }
  log::Warning("{} held entries that could not be read: the file is kept as {}", path_, name);
  damagedCopy_ = name;
  // Cleared as soon as the copy exists, so a retry after a failed write does not make another. If
  // the copy fails the flag stays set and Flush stops before touching the file.
  damaged_ = false;
  return true;
}

bool PreferencesStore::Flush() {
  if (!changed_) return true;
  if (!writeRefusal_.empty()) return Fail(writeRefusal_);
  const std::filesystem::path target(path_);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (damaged_ && !KeepDamagedCopy()) return false;
  if (const Expected<void> written = storage::WriteFileAtomically(path_, Serialise()); !written)
    return Fail(fmt::format("cannot write the save file {}", written.error()));
  changed_ = false;
  writeError_.clear();
  log::Info("File Write : {}", target.has_parent_path() ? target.parent_path().string() : std::string("."));
  return true;
}

}  // namespace bf
