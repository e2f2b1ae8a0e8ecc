// The outcome of decoding a server message: the typed message, or what was wrong with it.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace client::protocol {

template <class T>
class Decoded {
public:
  static Decoded Ok(T value) {
    Decoded d;
    d.value_.emplace(std::move(value));
    return d;
  }
  static Decoded Fail(std::string why) {
    Decoded d;
    d.error_ = std::move(why);
    return d;
  }

  explicit operator bool() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // What was wrong, for the error line; empty on success.
  const std::string& error() const { return error_; }

private:
  Decoded() = default;
  std::optional<T> value_;
  std::string error_;
};

}  // namespace client::protocol
