#pragma once
// A problem found in a clip, controller or rig asset, located precisely enough to fix it without a debugger.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bf::anim {

struct ParseError {
  std::string file;     // the asset's path or the name given to Parse*
  int line = 0;         // 1-based; 0 when unknown (the file could not be read)
  int column = 0;       // 1-based; 0 when unknown
  std::string field;    // dotted path of the offending key ("clips[0].tracks[2].rotation[1].time")
  std::string message;  // what is wrong

  // "Hero.clips.yaml:12:7: clips[0].length: must be a number greater than 0".
  std::string ToString() const;
};

// Either a parsed asset or every problem found in it (at least one).
template <class T>
class ParseResult {
 public:
  ParseResult(T value) : content_(std::move(value)) {}
  ParseResult(std::vector<ParseError> errors) : content_(std::move(errors)) {}

  bool ok() const { return std::holds_alternative<T>(content_); }
  explicit operator bool() const { return ok(); }
  // Only valid when ok().
  const T& value() const& { return std::get<T>(content_); }
  T&& value() && { return std::get<T>(std::move(content_)); }
  // Empty when ok().
  const std::vector<ParseError>& errors() const {
    static const std::vector<ParseError> kNone;
    return ok() ? kNone : std::get<std::vector<ParseError>>(content_);
  }
  // All errors, one per line; empty when ok().
  std::string ErrorText() const;

 private:
  std::variant<T, std::vector<ParseError>> content_;
};

template <class T>
std::string ParseResult<T>::ErrorText() const {
  std::string text;
  for (const ParseError& error : errors()) {
    text += error.ToString();
    text += '\n';
  }
  return text;
}

}  // namespace bf::anim
