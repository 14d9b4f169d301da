#pragma once
// A value or the message saying why there is none. g++ 12 in C++20 mode has no std::expected, and the
// navigation layer must not lean on other engine libraries, so it carries this small stand-in.
#include <string>
#include <utility>
#include <variant>

namespace bf::nav {

template <typename T>
class Expected {
 public:
  // A successful result holding `value`.
  Expected(T value)
      : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit like std::expected
  // A failed result carrying a human-readable `message`.
  static Expected Failure(std::string message) { return Expected(Error{std::move(message)}); }

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  // The value; only valid when has_value().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Why there is no value; empty when has_value().
  const std::string& error() const {
    static const std::string kNone;
    return has_value() ? kNone : std::get<1>(state_).message;
  }

 private:
  struct Error {
    std::string message;
  };
  explicit Expected(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  std::variant<T, Error> state_;
};

}  // namespace bf::nav
