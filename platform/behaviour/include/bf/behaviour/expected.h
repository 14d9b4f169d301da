#pragma once
// A value or the reason there is none; what blackboard reads and writes return instead of throwing.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace bf::bt {

template <class T>
class Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose, like std::expected
  // A failed result; `message` says what was wrong in words a designer understands.
  static Expected Fail(std::string message) {
    Expected result;
    result.error_ = std::move(message);
    return result;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only valid when ok().
  const T& value() const { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // The value, or `fallback` when there is none.
  T value_or(T fallback) const { return value_ ? *value_ : std::move(fallback); }
  // Empty when ok().
  const std::string& error() const { return error_; }

 private:
  Expected() = default;
  std::optional<T> value_;
  std::string error_;
};

// The result of an operation that has nothing to return but may fail.
using Outcome = Expected<std::monostate>;
inline Outcome Ok() {
  return Outcome(std::monostate{});
}

}  // namespace bf::bt
