// A JSON value kept behind a pointer, so that a header can carry one (a reply's award list, a whole
// reply handed on) while naming the library's forward header only. Copies are deep, moves cheap. It
// reads as a `const Json&` wherever one is asked for; a source that reads its members includes
// host/core/Json.h.
#pragma once

#include <cstddef>
#include <memory>

#include "host/core/JsonFwd.h"

namespace host {

class JsonBox {
public:
  // The JSON null.
  JsonBox() noexcept;
  // An empty array (the default of a list a reply may leave out).
  static JsonBox Array();
  JsonBox(const Json& value);  // NOLINT: a box stands where a value was
  JsonBox(Json&& value);       // NOLINT
  JsonBox(const JsonBox& other);
  JsonBox(JsonBox&& other) noexcept;
  JsonBox& operator=(const JsonBox& other);
  JsonBox& operator=(JsonBox&& other) noexcept;
  JsonBox& operator=(const Json& value);
  JsonBox& operator=(Json&& value);
  ~JsonBox();

  const Json& get() const;
  // The value to change in place (an empty box becomes what it reads as first).
  Json& edit();
  operator const Json&() const { return get(); }  // NOLINT
  const Json& operator*() const { return get(); }
  const Json* operator->() const { return &get(); }
  // The element at `index` of an array, which the caller has checked is there.
  const Json& operator[](std::size_t index) const;

  // Shortcuts that need no library header, as the value's own.
  std::size_t size() const;
  bool empty() const { return size() == 0; }
  bool is_null() const;
  bool is_array() const;

  friend bool operator==(const JsonBox& a, const JsonBox& b);

private:
  std::unique_ptr<Json> value_;  // nothing: null, or an empty array when array_
  bool array_ = false;
};

}  // namespace host
