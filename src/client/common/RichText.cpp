// Escaping player text for rich text.
#include "client/common/RichText.h"

namespace client {

std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    out += c;
    if (c == '<') out += "\xE2\x80\x8B";  // U+200B
  }
  return out;
}

}  // namespace client
