#pragma once
// The preferences store: a table of typed values (string, 32-bit integer, boolean, 32-bit float)
// kept in memory and written whole to one text file. File format: one line without a line end,
// entries joined by " ; ", each entry "key : value : type" with ":" and ";" in key and value
// written as "\:" and "\;"; types "System.Int32", "System.Boolean", "System.String", "System.Single".
//
// Writes are atomic (a temporary file of this process in the same folder, flushed, renamed over the
// old one), so a crash during a save never leaves a truncated file; a temporary file left behind by
// a killed run is removed when the store is opened. Reading is forgiving: a damaged entry (too few
// fields, a repeated key, an unknown type, a value that does not parse) is skipped with a warning
// naming it, and every readable entry is kept. So that the skipped entries are not lost, the first
// write over a damaged file first copies it, byte for byte, to "<file>.damaged-YYYYMMDD-HHMMSS"
// beside it (local time).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace bf {

class PreferencesStore {
 public:
  using Value = std::variant<std::string, int32_t, bool, float>;

  // The largest save file read (a file beyond it is kept as damaged, not parsed).
  static constexpr std::size_t kMaxFileBytes = 256u << 20;

  // A store backed by `filePath`, read at once (a missing file gives an empty table). With a
  // `writeRefusal` (another game owns the data folder) nothing is ever written: every Flush fails
  // with that reason, and no leftover temporary file is removed.
  explicit PreferencesStore(std::string filePath, std::string writeRefusal = {});

  // get-with-default: a missing key is added with the default (and marks the table changed). A
  // stored value of another type returns the default with a warning and is left as it is; the file
  // then counts as damaged, so that its first rewrite keeps a copy of it.
  int32_t GetInt(const std::string& key, int32_t defaultValue);
  bool GetBool(const std::string& key, bool defaultValue);
  float GetFloat(const std::string& key, float defaultValue);
  std::string GetString(const std::string& key, const std::string& defaultValue);

  void SetInt(const std::string& key, int32_t v) { Set(key, v); }
  void SetBool(const std::string& key, bool v) { Set(key, v); }
  void SetFloat(const std::string& key, float v) { Set(key, v); }
  void SetString(const std::string& key, const std::string& v) { Set(key, Value(v)); }

  bool HasKey(const std::string& key) const { return index_.count(key) != 0; }
  bool changed() const { return changed_; }
  const std::string& filePath() const { return path_; }
  // Where a write goes before it is renamed over the file: "<file>.tmp-PID", one per process.
  const std::string& temporaryPath() const { return tmpPath_; }
  size_t size() const { return entries_.size(); }

  // Writes the table when it has changed; false (with a warning) when the file cannot be written,
  // in which case the old file is untouched and the table keeps its values (a later Flush tries again).
  bool Flush();

  // Why the last write failed, empty when it succeeded or none was needed yet.
  const std::string& writeError() const { return writeError_; }
  // True while the file on disk holds entries this table could not read (until the copy is made).
  bool damaged() const { return damaged_; }
  // The copy of the damaged file made before the first rewrite, empty when none was needed.
  const std::string& damagedCopy() const { return damagedCopy_; }

  // The file text of the table, and the parsing of a file text (for tests and tools).
  std::string Serialise() const;
  struct ParseResult {
    std::vector<std::pair<std::string, Value>> entries;
    std::vector<std::string> warnings;
  };
  static ParseResult Parse(std::string_view text);
  // "<file>.damaged-YYYYMMDD-HHMMSS" for a moment given as seconds since the epoch, in local time.
  static std::string DamagedCopyName(const std::string& filePath, long long secondsSinceEpoch);
  static std::string Escape(std::string_view s);
  static std::string Unescape(std::string_view s);

 private:
  void Set(const std::string& key, Value v);
  template <class T>
  T Get(const std::string& key, T defaultValue, const char* typeName);

  std::string path_;
  std::string tmpPath_;
  std::string writeRefusal_;
  std::vector<std::pair<std::string, Value>> entries_;  // in insertion order
  std::vector<std::string> texts_;                      // each entry as written in the file
  std::unordered_map<std::string, size_t> index_;
  bool changed_ = false;
  bool damaged_ = false;
  std::string damagedCopy_;
  std::string writeError_;

  static std::string EntryText(const std::string& key, const Value& value);
  bool KeepDamagedCopy();
  bool Fail(std::string why);
};

}  // namespace bf
