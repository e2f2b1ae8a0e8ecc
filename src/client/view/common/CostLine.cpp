// A cost line's text.
#include "client/view/common/CostLine.h"

#include "host/core/Text.h"

namespace client {

// Writes a cost in one of three forms and leaves the colour tags to Paint; with the default form
// and pieces, 3 held of 10 gives a coloured "3 " and then a plain "/10".
std::string CostLine::Text(int64_t held, int64_t need) const {
  const auto write = [this](int64_t n) { return number ? number(n) : host::FormatNumber(n); };
  const bool shortOf = !Affordable(held, need);
  const auto painted = [&](const std::string& s) { return Paint(s, shortOf); };
  if (form == Form::Need) return painted(write(need));
  if (form == Form::WholeShort) return painted(write(held) + "/" + gap + write(need));
  return painted(write(held) + heldTail) + slash + gap + write(need);
}

std::string CostLine::Paint(std::string_view text, bool shortOf) const {
  const std::string& colour = shortOf ? red : enough;
  // Without a colour the text gets no tags at all, so a payable cost stays plain while `enough` is
  // unset.
  if (colour.empty()) return std::string(text);
  return "<color=" + colour + ">" + std::string(text) + "</color>";
}

}  // namespace client
