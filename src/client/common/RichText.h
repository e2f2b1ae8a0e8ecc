// Player text inside rich text: the one escape every name and chat text goes through.
#pragma once

#include <string>
#include <string_view>

namespace client {

// The text as it reads, with no tag of its own taking effect: a zero-width space after every "<" keeps
// a "<color=...>" typed by a player from being read as a tag, and the text looks the same.
std::string EscapeRichText(std::string_view text);

}  // namespace client
