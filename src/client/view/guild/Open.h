// What other screens open of the guild screen. Each entry is the screen's own operation, named
// `<Screen><Operation>`.
#pragma once

#include <cstdint>

namespace client {

class Client;

// The guild screen's pages, as `GroupPanelCreateExtend` takes them.
inline constexpr int64_t kGroupHallPage = 1;
inline constexpr int64_t kGroupStorePage = 2;

void GroupPanelCreate(Client& c);
// Opens on the hall or the store page; anything else is an error line.
void GroupPanelCreateExtend(Client& c, int64_t page);

}  // namespace client
