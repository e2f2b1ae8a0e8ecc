// Test bodies edited by a dotted path, for the tables that set one field of a reply at a time.
#pragma once

#include <cstddef>
#include <string>

#include "host/core/Json.h"

namespace testsupport {

// Sets the value at a dotted path ("awards.0.count", "daily.tasks.0.progress"): a number indexes an
// array, any other key an object, which is made on the way where it is missing.
inline void Put(host::Json& body, const std::string& path, const host::Json& value) {
  host::Json* at = &body;
  std::size_t from = 0;
  while (true) {
    const std::size_t dot = path.find('.', from);
    const std::string key = path.substr(from, dot - from);
    host::Json& next = at->is_array() ? (*at)[std::stoul(key)] : (*at)[key];
    if (dot == std::string::npos) {
      next = value;
      return;
    }
    at = &next;
    from = dot + 1;
  }
}

}  // namespace testsupport
