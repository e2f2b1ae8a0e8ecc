// The weekly tournament's knockout: the bracket with its winners and buttons, the zones, the match
// records and their replays.
#include <algorithm>
#include <cstdlib>

#include "client/Client.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/common/SomeAidTools.h"
#include "client/view/pvp/MostPanel.h"
#include "host/core/Json.h"
#include "host/core/Text.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"

namespace client {

namespace {

// Draws the knockout of sixteen from bracket_ and the phase in shown_, and opens its zones, match
// records and replays. TakeBracket stores a bracket and the slot ids, then FlushCombatThree
// repaints in passes: reset, buttons, names, results. OpenRound turns the phase into a round, and
// MatchAt is the bounds-checked way from a round and a position, both counted from 1, to a match.
// Choosing a zone requests another bracket, whose reply goes through the same repaint and sets the
// group that bets and replays are sent with.
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The text is put between the tags as it is, so a player's name must be escaped beforehand.
// FlushDecidedRounds recognises the result by its opening tag.
std::string Coloured(std::string_view text) {
  return "<color=" + std::string(MostPanel::kOwnColour) + ">" + std::string(text) + "</color>";
}

// The replays' progress value of each round.
constexpr std::array<int64_t, 4> kRoundValue = {16, 8, 4, 2};

// The caption of one round: its label and the two times ResetBracket chooses between by mode_.
struct NextFight {
  const char* label;
  const char* cross;  // `mode` 0
  const char* first;  // `mode` 1
};

// Two phases share each entry, the even one and the odd one below it: 8 and 7 both give the
// second. Any other phase gives null, on which ResetBracket hides the three caption texts.
const NextFight* NextFightAt(int64_t phase) {
  static constexpr std::array<NextFight, 4> kFights = {{{"16進8", "周二 21:00", "周六 12:00"},
                                                        {"8進4", "周三 21:00", "周六 21:00"},
                                                        {"半決賽", "周四 21:00", "周日 12:00"},
                                                        {"總決賽", "周五 21:00", "周日 21:00"}}};
  switch (phase) {
    case 16:
    case 15:
      return &kFights[0];
    case 8:
    case 7:
      return &kFights[1];
    case 4:
    case 3:
      return &kFights[2];
    case 2:
    case 1:
      return &kFights[3];
    default:
      return nullptr;
  }
}

// In these phases OpenRound still names the round, but FlushMatchButtons greys its bet buttons.
bool ClosedPhase(int64_t phase) { return phase == 15 || phase == 7 || phase == 3 || phase == 1; }

// The score line of a decided match and how many fights it took.
std::pair<std::string, std::size_t> ScoreLine(int64_t win) {
  // The sign tells the winning side and the size the margin. 2 is three wins to one, so four
  // fights; -1 is two to three, so five. 0, an undecided match, gives an empty line and no fights.
  switch (win) {
    case 3:
      return {"3:0", 3};
    case 2:
      return {"3:1", 4};
    case 1:
      return {"3:2", 5};
    case -1:
      return {"2:3", 5};
    case -2:
      return {"1:3", 4};
    case -3:
      return {"0:3", 3};
    default:
      return {"", 0};
  }
}

}  // namespace

// Phases run downwards, two to a round: 16 and 15 give round 1, 2 and 1 give round 4. The 5 for
// everything else lies past the last round, so callers that index by it must test it first.
int MostPanel::OpenRound() const {
  switch (shown_) {
    case 16:
    case 15:
      return 1;
    case 8:
    case 7:
      return 2;
    case 4:
    case 3:
      return 3;
    case 2:
    case 1:
      return 4;
    default:
      return 5;  // none open: every round is decided
  }
}

// Gives null outside rounds 1 to 4 or past the round's list, so a short or empty bracket is no
// special case for callers. The pointer leads into bracket_ and must not be kept across
// TakeBracket, which replaces it.
const protocol::WeekMatch* MostPanel::MatchAt(int round, int position) const {
  if (round < 1 || round > 4 || position < 1) return nullptr;
  const auto& list = bracket_.rounds[static_cast<std::size_t>(round - 1)];
  return static_cast<std::size_t>(position) <= list.size() ? &list[static_cast<std::size_t>(position - 1)]
                                                           : nullptr;
}

// The cross tab's bets and replays go out with group 0, the other tab's with the group of the
// bracket last taken.
int64_t MostPanel::GroupSent() const { return OnTab(kFirst) ? batIndexId_ : 0; }

void MostPanel::FlushCombatThree() {
  // With no first round there is nothing to lay out, and the slots stay as they were.
  if (bracket_.rounds[0].empty()) return;
  // The order matters: the reset removes the marks of the previous bracket, and the results come
  // after the names because they recolour the name text already in the slot.
  ResetBracket();
  FlushMatchButtons();
  FlushFirstRoundNames();
  FlushDecidedRounds();
  if (betNo_)
    for (auto& round : matches_)
      for (MatchNodes& m : round) GreyNode(m.bet, true, true);
}

// Greying and tapping are separate. A vacant slot is grey and dead, while a bet button after a bet
// is grey but still opens the popup, which then shows the bet as done.
void MostPanel::GreyNode(const host::NodeRef& node, bool grey, bool taps) {
  if (host::Node* n = node.get()) SomeAidTools{client}.GrayAndCancelClick(n, grey, taps, true);
}

// Every slot plain and tappable, every line hidden; the next fight's caption.
void MostPanel::ResetBracket() {
  SetLevelGroup(bracketGroup_);
  // Switched on first, since an earlier pass may have hidden them for a phase without a next
  // fight.
  for (const host::Ref<host::Text>* t : {&caption_, &label_, &time_})
    if (host::Text* text = t->get()) text->node().SetActive(true);
  for (auto& round : matches_)
    for (MatchNodes& m : round) {
      GreyNode(m.bet, false, true);
      SetShown(m.lineL, false);
      SetShown(m.lineR, false);
    }
  for (const host::NodeRef& slot : slots_) {
    GreyNode(slot, false, true);
    if (host::Node* n = slot.get()) {
      if (auto* image = n->Get<host::Image>()) image->sprite = plainBg_;
      ShowCellPart(*n, "Bet", false);
      ShowCellPart(*n, "Crown", false);
    }
  }
  if (const NextFight* next = NextFightAt(shown_)) {
    SetText(label_, next->label);
    SetText(time_, mode_ == 0 ? next->cross : next->first);
  } else {
    for (const host::Ref<host::Text>* t : {&caption_, &label_, &time_})
      if (host::Text* text = t->get()) text->node().SetActive(false);
  }
}

// The look buttons of the rounds fought, the bets of the open round.
void MostPanel::FlushMatchButtons() {
  // Rounds below the open one get the look button and the open one gets the bet button. With phase
  // 8 the open round is 2: round 1 can be looked at, round 2 bet on, rounds 3 and 4 show neither.
  const int open = OpenRound();
  for (int r = 1; r <= 4; ++r) {
    auto& nodes = matches_[static_cast<std::size_t>(r - 1)];
    for (std::size_t j = 0; j < nodes.size(); ++j) {
      const protocol::WeekMatch* m = MatchAt(r, static_cast<int>(j + 1));
      // A match lacking either name has no pair to look at or bet on, so both its buttons stay
      // hidden.
      const bool whole = m && m->names[0] && m->names[1];
      SetShown(nodes[j].look, whole && r < open);
      SetShown(nodes[j].bet, whole && r == open);
    }
  }
  // Round 5 stands for none open and would index past the rounds.
  if (open <= 4) {
    const auto& list = bracket_.rounds[static_cast<std::size_t>(open - 1)];
    const bool betOn =
        std::any_of(list.begin(), list.end(), [](const protocol::WeekMatch& m) { return m.betSide != 0; });
    if (betOn || ClosedPhase(shown_))
      for (MatchNodes& m : matches_[static_cast<std::size_t>(open - 1)]) GreyNode(m.bet, true, true);
    for (const protocol::WeekMatch& m : list) {
      if (m.betSide == 0) continue;
      // betSide is 1 or 2 here, so 2 picks uids[1]. The slot is found by the player's id, because
      // in later rounds a match's place no longer gives the slot.
      const int64_t uid = m.uids[static_cast<std::size_t>(m.betSide - 1)];
      for (std::size_t k = 0; k < kSlots; ++k)
        if (idArray_[k] == uid)
          if (host::Node* n = slots_[k].get()) ShowCellPart(*n, "Bet", true);
    }
  }
}

// The sixteen names of the first round, vacant places greyed.
void MostPanel::FlushFirstRoundNames() {
  const auto& first = bracket_.rounds[0];
  const int64_t own = client.Get<GameUser>().role.id;
  auto name = [this](std::size_t k, std::string text) {
    if (host::Node* n = slots_[k].get()) SetCellText(*n, "Name", text);
  };
  for (std::size_t i = 0; i < 8; ++i) {
    // Match i owns two neighbouring slots, the layout TakeBracket uses for idArray_: match 3 has
    // slots 6 and 7.
    const std::size_t left = 2 * i, right = 2 * i + 1;
    // A bracket with fewer than eight first-round matches shows the remaining pairs as vacant.
    if (i >= first.size()) {
      for (std::size_t k : {left, right}) {
        name(k, Coloured("空缺"));
        GreyNode(slots_[k], true, false);
      }
      SetShown(matches_[0][i].lineL, false);
      SetShown(matches_[0][i].lineR, false);
      continue;
    }
    const protocol::WeekMatch& m = first[i];
    for (std::size_t side = 0; side < 2; ++side) {
      const std::size_t k = side == 0 ? left : right;
      if (!m.names[side]) {
        name(k, Coloured("空缺"));
        GreyNode(slots_[k], true, false);
        SetShown(matches_[0][i].look, false);
        SetShown(matches_[0][i].bet, false);
        continue;
      }
      // Only the name is escaped; the server suffix follows and the colour goes round both, so a
      // name with tags in it shows them as text while the own colour still works.
      const std::string text = EscapeRichText(*m.names[side]) + GetServerByUid(m.uids[side]);
      name(k, m.uids[side] == own ? Coloured(text) : text);
    }
  }
}

// Results of each decided round: the loser greyed, the winner on the winner's background, the line
// towards the winner; the champion crowned.
void MostPanel::FlushDecidedRounds() {
  // A round's results are drawn once the phase is below its closed value. At 8, round 1 is drawn
  // (8 < 15) and round 2 is not (8 >= 7); at 0 all four are.
  static constexpr std::array<int64_t, 4> kDecidedBelow = {15, 7, 3, 1};
  for (int r = 1; r <= 4; ++r) {
    if (shown_ >= kDecidedBelow[static_cast<std::size_t>(r - 1)]) continue;
    const auto& list = bracket_.rounds[static_cast<std::size_t>(r - 1)];
    auto& nodes = matches_[static_cast<std::size_t>(r - 1)];
    for (std::size_t j = 0; j < list.size() && j < nodes.size(); ++j) {
      const protocol::WeekMatch& m = list[j];
      if (m.win == 0) continue;
      // A positive win is the left player's: win -2 makes side 1 the winner and side 0 the loser.
      const std::size_t winner = m.win > 0 ? 0 : 1, loser = 1 - winner;
      auto slotOf = [&](std::size_t side) -> std::optional<std::size_t> {
        // Round 1 knows its slots by place. Later rounds search by id, and an id not among the
        // sixteen gives nothing, so that slot is left alone.
        if (r == 1) return 2 * j + side;
        for (std::size_t k = 0; k < kSlots; ++k)
          if (idArray_[k] == m.uids[side]) return k;
        return std::nullopt;
      };
      if (const auto k = slotOf(loser)) {
        GreyNode(slots_[*k], true, false);
        // A name already coloured, the player's own or a vacant mark, is not wrapped a second
        // time.
        if (host::Node* n = slots_[*k].get())
          if (host::Text* t = TextAt(*n, "Name"); t && t->text.rfind("<color=", 0) != 0)
            t->text = Coloured(t->text);
      }
      if (const auto k = slotOf(winner)) {
        if (host::Node* n = slots_[*k].get()) {
          if (auto* image = n->Get<host::Image>()) image->sprite = winnerBg_;
          if (r == 4) ShowCellPart(*n, "Crown", true);
        }
      }
      // Both lines are set, the winner's on and the other off, whichever side won.
      SetShown(winner == 0 ? nodes[j].lineL : nodes[j].lineR, true);
      SetShown(winner == 0 ? nodes[j].lineR : nodes[j].lineL, false);
    }
  }
}

void MostPanel::RequestGroups() {
  Guard("groups").Send(client.Get<Network>(), protocol::RequestWeekGroups{},
                       [this](const protocol::WeekGroupsReply& r) {
                         if (Refused(r.result) || !IsShown()) return;
                         zones_ = r.groups;
                         // Sorted because a zone's number is its place in this list: with groups
                         // 7, 3, 5 the group 3 becomes zone 1 and the group 7 zone 3. The own
                         // group's zone is then written on the selector, if it is in the list.
                         std::sort(zones_.begin(), zones_.end());
                         const auto own = std::find(zones_.begin(), zones_.end(), group_);
                         if (own != zones_.end())
                           SetText(selector_, ZoneName(static_cast<std::size_t>(own - zones_.begin()) + 1));
                       });
}

void MostPanel::RequestGetSvet(int64_t group) {
  // The guard's key includes the group, so a request for one group doesn't hold up one for
  // another.
  Guard("group" + Num(group))
      .Send(client.Get<Network>(), protocol::RequestWeekViewGroup{.groupid = group},
            [this, group](const protocol::WeekViewGroupReply& r) {
              if (Refused(r.result) || !IsShown()) return;
              TakeBracket(r.bracket);
              FlushCombatThree();
              // Taken with the reply rather than at the tap, so GroupSent names the group whose
              // bracket has arrived, not one still being waited for.
              batIndexId_ = group;
            });
}

// The list and its backdrop go together. Each opening starts the scroll view anew with the current
// number of zones.
void MostPanel::ShowZoneList(bool shown) {
  SetShown(zoneList_, shown);
  SetShown(zoneBackdrop_, shown);
  host::Node* list = zoneList_.get();
  if (!list) return;
  if (!shown) return;
  zoneListStarted_ = host.scene.StartScrollView(
      *list, serverRow_, [this](host::Node& row, int index) { FillZone(row, index); },
      static_cast<int>(zones_.size()));
}

void MostPanel::ActiveServers() { ShowZoneList(!Shown(zoneList_)); }

void MostPanel::FillZone(host::Node& row, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= zones_.size()) return;
  const auto at = static_cast<std::size_t>(index);
  SetCellText(row, "Name", ZoneName(at + 1));
  if (auto* image = row.Get<host::Image>())
    image->sprite = gaoliang_ && zones_[at] == group_ ? ownZoneBg_ : zoneBg_;
  if (behaviour_) behaviour_->BindTap(row, [this, at](host::Node&) { SelectErver(at); });
}

// Closes the list and names the zone at once; the bracket follows with the reply to
// RequestGetSvet.
void MostPanel::SelectErver(std::size_t row) {
  if (row >= zones_.size()) return;
  ShowZoneList(false);
  SetText(selector_, ZoneName(row + 1));
  RequestGetSvet(zones_[row]);
  FlushCombatThree();
}

void MostPanel::OnClickLook(int round, int position) {
  const protocol::WeekMatch* m = MatchAt(round, position);
  if (!m) return;
  // Remembered for PlayVideo, whose buttons know only the number of the fight.
  lookRound_ = round;
  lookPosition_ = position;
  SetText(lookLeft_, PlayerName(m->names[0], m->uids[0]));
  SetText(lookRight_, PlayerName(m->names[1], m->uids[1]));
  const auto [line, fights] = ScoreLine(m->win);
  SetText(lookScore_, line);
  for (std::size_t k = 0; k < lookRows_.size(); ++k) {
    host::Node* row = lookRows_[k].get();
    if (!row) continue;
    // A row needs both a fight that the result implies and an entry in the score list; with a 3:1
    // result and three entries, three rows show.
    const bool shown = k < fights && k < m->score.size();
    row->SetActive(shown);
    if (!shown) continue;
    // Each row names the winner of its fight: 1 is the left player, any other value the right one.
    const std::size_t side = m->score[k] == 1 ? 0 : 1;
    SetCellText(*row, "Name", PlayerName(m->names[side], m->uids[side]));
  }
  SetShown(look_, true);
}

void MostPanel::CloseBattleMessEx() { SetShown(look_, false); }

void MostPanel::PlayVideo(int fight) {
  // The match is looked up again. A found match also proves lookRound_ is 1 to 4, which the index
  // into kRoundValue relies on.
  const protocol::WeekMatch* m = MatchAt(lookRound_, lookPosition_);
  if (!m || fight < 1) return;
  // The names as the popup shows them.
  const std::string left = PlayerName(m->names[0], m->uids[0]);
  const std::string right = PlayerName(m->names[1], m->uids[1]);
  Guard("video").Send(
      client.Get<Network>(),
      protocol::RequestWeekVideo{.progress = kRoundValue[static_cast<std::size_t>(lookRound_ - 1)],
                                 .index = lookPosition_ - 1,
                                 .x = fight - 1,
                                 .groupid = GroupSent()},
      [this, left, right](const protocol::WeekVideoReply& r) {
        if (Refused(r.result) || !IsShown()) return;
        launcher_.Launch(host::Json{{"data", r.data}},
                         {.type = BattleType::RecordBattle, .names = BattleNames{left, right, left, right}});
      });
}

}  // namespace client
