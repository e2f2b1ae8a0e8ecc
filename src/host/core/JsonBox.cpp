/*
 * Implements a deep-copying holder for one JSON value that allocates only once there is a value to
 * store. While value_ is null, get reads a shared constant picked by array_; edit, or assigning a
 * Json, creates the real value. As long as value_ is set, array_ has no effect on what is read.
 */
#include "host/core/JsonBox.h"

#include "host/core/Json.h"

namespace host {

namespace {
const Json& EmptyOf(bool array) {
  static const Json kNull;
  static const Json kArray = Json::array();
  return array ? kArray : kNull;
}
}  // namespace

// Defaulted here rather than in the header, where Json is only forward-declared: unique_ptr needs
// the complete type to delete it.
JsonBox::JsonBox() noexcept = default;
JsonBox::~JsonBox() = default;

JsonBox JsonBox::Array() {
  JsonBox box;
  box.array_ = true;
  return box;
}

JsonBox::JsonBox(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonBox::JsonBox(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonBox::JsonBox(const JsonBox& other)
    : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr), array_(other.array_) {}
// A moved-from box has no value but keeps array_, so it reads as null or as an empty array.
JsonBox::JsonBox(JsonBox&& other) noexcept = default;
JsonBox& JsonBox::operator=(JsonBox&& other) noexcept = default;

JsonBox& JsonBox::operator=(const JsonBox& other) {
  if (this != &other) {
    value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
    array_ = other.array_;
  }
  return *this;
}

JsonBox& JsonBox::operator=(const Json& value) {
  if (value_) {
    *value_ = value;
  } else {
    value_ = std::make_unique<Json>(value);
  }
  return *this;
}

JsonBox& JsonBox::operator=(Json&& value) {
  if (value_) {
    *value_ = std::move(value);
  } else {
    value_ = std::make_unique<Json>(std::move(value));
  }
  return *this;
}

const Json& JsonBox::get() const { return value_ ? *value_ : EmptyOf(array_); }

Json& JsonBox::edit() {
  if (!value_) value_ = std::make_unique<Json>(EmptyOf(array_));
  return *value_;
}

const Json& JsonBox::operator[](std::size_t index) const { return get()[index]; }

std::size_t JsonBox::size() const { return get().size(); }
// Compares what the boxes read as, so a default box equals one that stores an explicit null.
bool operator==(const JsonBox& a, const JsonBox& b) { return a.get() == b.get(); }

bool JsonBox::is_null() const { return get().is_null(); }
bool JsonBox::is_array() const { return get().is_array(); }

}  // namespace host
