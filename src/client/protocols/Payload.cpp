// Writing request payloads.
#include "client/protocols/Payload.h"

#include <charconv>

#include "host/core/Json.h"

namespace client::protocol {

void Payload::Key(std::string_view key) {
  // The comma is decided by the last character written, so callers need not track which member
  // comes first: after `{` comes `"key":1`, after that `,"count":2`. empty() is tested first
  // because back() on an empty string is undefined; an empty buffer gets the comma too.
  if (out_.empty() || (out_.back() != '{' && out_.back() != ',')) out_ += ',';
  out_ += '"';
  out_ += key;
  out_ += "\":";
}

Payload& Payload::Int(std::string_view key, int64_t value) {
  Key(key);
  // The longest int64_t takes 20 characters with its sign, so 24 always suffice and the error code
  // of to_chars need not be looked at.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
  return *this;
}

Payload& Payload::Ints(std::string_view key, const std::vector<int64_t>& values) {
  Key(key);
  out_ += '[';
  char digits[24];
  // No values give `[]`; 3 and 5 give `[3,5]`.
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out_ += ',';
    const auto end = std::to_chars(digits, digits + sizeof digits, values[i]).ptr;
    out_.append(digits, end);
  }
  out_ += ']';
  return *this;
}

Payload& Payload::Objects(std::string_view key,
                          const std::vector<std::vector<std::pair<std::string_view, int64_t>>>& rows) {
  Key(key);
  out_ += '[';
  char digits[24];
  // Rows {id 7, count 2} and {} give `[{"id":7,"count":2},{}]`: an empty row still holds its place
  // in the list.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) out_ += ',';
    out_ += '{';
    for (std::size_t k = 0; k < rows[i].size(); ++k) {
      if (k) out_ += ',';
      out_ += '"';
      out_ += rows[i][k].first;
      out_ += "\":";
      const auto end = std::to_chars(digits, digits + sizeof digits, rows[i][k].second).ptr;
      out_.append(digits, end);
    }
    out_ += '}';
  }
  out_ += ']';
  return *this;
}

Payload& Payload::Counts(std::string_view key, const std::vector<std::pair<int64_t, int64_t>>& counts) {
  Key(key);
  out_ += '{';
  char digits[24];
  // The pairs (7, 2) and (9, 1) give `{"7":2,"9":1}`. An id listed twice is written twice, not
  // summed.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i) out_ += ',';
    out_ += '"';
    // append copies the digits out at once, so the same buffer can serve the count two lines on.
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, counts[i].first).ptr);
    out_ += "\":";
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, counts[i].second).ptr);
  }
  out_ += '}';
  return *this;
}

Payload& Payload::Text(std::string_view key, std::string_view value) {
  Key(key);
  bool plain = true;
  for (const char c : value) {
    const auto u = static_cast<unsigned char>(c);
    // Tested on the unsigned byte, so the result does not depend on whether char is signed. One
    // such byte sends the whole text through the serialiser; otherwise it is copied as it stands.
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out_ += '"';
    out_ += value;
    out_ += '"';
  } else {
    // Escapes and the repair of broken UTF-8 are the serialiser's.
    out_ += host::DumpJson(host::Json(std::string(value)));
  }
  return *this;
}

Payload& Payload::Value(std::string_view key, const host::Json& value) {
  Key(key);
  out_ += host::DumpJson(value);
  return *this;
}

}  // namespace client::protocol
