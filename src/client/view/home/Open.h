// What other screens open and ask of the home screens: the home menu, the expedition hub, the mail,
// the leaderboards, the friends list, the settings and the tutorial. Each entry is the screen's own
// operation, named
// `<Screen><Operation>`.
#pragma once

#include <cstdint>

namespace client {

class Client;

void MainPanelCreate(Client& c);
void ExpeditionPanelCreate(Client& c);
void FriendsPanelCreate(Client& c);
// The friends screen on a tab: 1 friends, 2 applications, 3 add friends.
void FriendsPanelCreate(Client& c, int tab);
void MailsExPanelCreate(Client& c);
void RankExPanelCreate(Client& c);
void SettingExPanelOnLogOutClick(Client& c);
// The tutorial: opened at its current step; a guided control was tapped through its mask.
void NewbieExPanelCreate(Client& c);
void NewbieExPanelOnClickMaskThrough(Client& c);
// A tap the running step waits for cannot act yet (its screen lacks what it needs).
void NewbieExPanelOnTapCannotAct(Client& c);
// Whether the tutorial's overlay is open, and the guide (mask, finger, tip) of one of its steps.
bool NewbieExPanelIsOpenning(Client& c);
void NewbieExPanelShowStepGuide(Client& c, int64_t step);

}  // namespace client
