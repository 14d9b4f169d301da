#pragma once
// A value or the reason there is none: what the engine's loaders, parsers and factories return
// instead of throwing. The interface is std::expected's (has_value, value, error, value_or,
// operator*, operator->; bf::Unexpected makes a failure), so that code reads the same once every
// compiler we build with has it: g++ 12 offers std::expected only with -std=c++23, and clang 14
// (the fuzzers, clang-tidy) not at all over libstdc++ 12.
#include "bf/base/assert.h"

#include <string>
#include <utility>
#include <variant>

namespace bf {

// The error of a failed Expected; `bf::Unexpected("why")` or `bf::Unexpected(diagnostics)`.
template <class E>
class Unexpected {
 public:
  explicit Unexpected(E error) : error_(std::move(error)) {}
  const E& error() const& { return error_; }
  E&& error() && { return std::move(error_); }

 private:
  E error_;
};
Unexpected(const char*)->Unexpected<std::string>;

template <class T, class E = std::string>
class Expected {
 public:
  Expected(T value)
      : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit, as std::expected
  template <class G>
  Expected(Unexpected<G> failure)  // NOLINT: implicit, as std::expected
      : state_(std::in_place_index<1>, E(std::move(failure).error())) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  // The value; a programmer's error when there is none.
  T& value() & { return std::get<0>(Checked()); }
  const T& value() const& { return std::get<0>(Checked()); }
  T&& value() && { return std::get<0>(std::move(Checked())); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // The value, or `fallback` when there is none.
  T value_or(T fallback) const& { return has_value() ? std::get<0>(state_) : std::move(fallback); }

  // Why there is no value; a programmer's error when there is one.
  const E& error() const& {
    BF_ASSERT(!has_value(), "error() of an Expected that holds a value");
    return std::get<1>(state_);
  }

 private:
  std::variant<T, E>& Checked() {
    BF_ASSERT(has_value(), "value() of a failed Expected");
    return state_;
  }
  const std::variant<T, E>& Checked() const {
    BF_ASSERT(has_value(), "value() of a failed Expected");
    return state_;
  }
  std::variant<T, E> state_;
};

// An operation that returns nothing but may fail: `return {};` on success.
template <class E>
class Expected<void, E> {
 public:
  Expected() = default;
  template <class G>
  Expected(Unexpected<G> failure)
      : error_(E(std::move(failure).error())), failed_(true) {}  // NOLINT: as std::expected

  bool has_value() const { return !failed_; }
  explicit operator bool() const { return has_value(); }
  const E& error() const& {
    BF_ASSERT(failed_, "error() of an Expected that succeeded");
    return error_;
  }

 private:
  E error_{};
  bool failed_ = false;
};

}  // namespace bf
