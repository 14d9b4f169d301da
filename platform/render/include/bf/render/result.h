#pragma once
// A value or a message saying why there is none: what loaders and the device factory return, so that
// bad input is reported (file, line, field) instead of crashing.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace bf::gfx {

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit success is the common case
  static Result Failure(std::string message) {
    Result r;
    r.error_ = std::move(message);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only valid when ok().
  T& value() & {
    assert(ok());
    return *value_;
  }
  const T& value() const& {
    assert(ok());
    return *value_;
  }
  T&& value() && {
    assert(ok());
    return std::move(*value_);
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // Why there is no value; empty when ok().
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  std::optional<T> value_;
  std::string error_;
};

// For operations that return nothing but can fail.
struct Done {};
using Status = Result<Done>;
inline Status Success() {
  return Done{};
}

}  // namespace bf::gfx
