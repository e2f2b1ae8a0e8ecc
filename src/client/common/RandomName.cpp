// A random lord name.
#include "client/common/RandomName.h"

#include <cstdint>

#include "client/Client.h"
#include "client/data/Parser.h"
#include "host/core/Random.h"

namespace client {

namespace {
constexpr int64_t kNameRows = 247;
}

// A missing row or a row without its part counts as empty text, so the name still holds at least
// "的"; both draws may land on the same row.
std::string RandomRoleName(Client& client) {
  auto& parser = client.Get<Parser>();
  const auto first = parser.GetName(client.host.random.Range(1, kNameRows));
  const auto last = parser.GetName(client.host.random.Range(1, kNameRows));
  return (first ? first->String("part1").value_or("") : "") + "的" +
         (last ? last->String("part3").value_or("") : "");
}

}  // namespace client
