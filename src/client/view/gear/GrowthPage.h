// The growth page of a gear bag: the piece it grows, named by its address and looked up again at every
// use, the piece and tab an opener asked for, the way back, and the showcase of the piece.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/records/EquipBean.h"
#include "client/view/gear/PieceAddress.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {
class Binder;
}

namespace client {

class Client;
class EffectPool;
class GameUser;

namespace gear {

// The record the address names now, or nothing when it names no piece or another one. Never keep the
// pointer past a player-state change: a mutator may move the record and a login reply replaces it.
const EquipBean* Resolve(const GameUser& user, const PieceAddress& target);
// The same record for a change the page makes itself (the refine progress is stored straight on it).
EquipBean* ResolveForChange(GameUser& user, const PieceAddress& target);

class GrowthPage {
public:
  // What the page asks of its screen.
  struct Hooks {
    std::function<void(bool shown)> showList;  // the list page and its top bar (false: hidden)
    std::function<void()> close;               // closes the whole screen
    std::function<void()> openPanel;           // asks the host to create or show the screen's panel
  };

  // The lines a lookup that fails writes, as the screen words them.
  struct Lines {
    std::string noInfo = "裝備信息為 nil";
    std::string wrongPosition = "裝備錯誤的position :";                            // then the id
    std::string notFound = "錯誤的裝備：不存在于背包中，也不存在于英雄身上 eid:";  // then the eid
    bool notFoundNamesEid = true;
  };

  GrowthPage(Client& c, SlotFilter slots, Hooks hooks);
  GrowthPage(Client& c, SlotFilter slots, Hooks hooks, Lines lines);

  // Binds the page node (shown while a piece grows) and its showcase: "Showcase/Icon" (image),
  // "Showcase/Name" (text) and "Showcase/Effect" (where the quality effect stands).
  void Bind(host::Binder& page, EffectPool& effects);

  // ---- Openers ----
  // Remembers the piece and tab to open on, when both are given, and opens the screen; the screen calls
  // `OnEnable` once it is enabled.
  void CreateExtend(std::optional<PieceAddress> target, std::optional<std::string> tab);
  // The screen is enabled: the piece and tab an opener asked for, to give to `ShowGrow`, if any.
  std::optional<std::pair<PieceAddress, std::string>> OnEnable();
  // The screen is disabled: no piece, no tab asked for.
  void OnDisable();
  bool isOpen() const { return open_; }
  bool HasPending() const { return pending_.has_value(); }

  // ---- The piece ----
  // Shows the page over the list and resolves the piece: true for a worn piece, false for a bag piece,
  // nothing (with its error line, and no piece held: the page's actions are greyed) when it cannot be
  // found, lies outside the slots, or `eid` is missing.
  std::optional<bool> ShowGrow(const PieceAddress& asked);
  std::optional<bool> GetRequestArg(const PieceAddress& asked);
  // The address held, and its record now (nothing when it has gone).
  const std::optional<PieceAddress>& target() const { return target_; }
  const EquipBean* Piece() const;
  // Moves the page to another piece of the same hero, or another hero (the hero scroller).
  void Retarget(const PieceAddress& target) { target_ = target; }
  void Forget() { target_.reset(); }

  // The back button: with a piece asked for by an opener the screen closes; else the list shows again.
  void Back();
  // The page hides and lets its piece go (the list page's own opener calls it; it shows no list).
  void HidePage();

  // The showcase of the current piece: its quality effect (3 to 5), coloured name, transparent picture.
  void ShowCase();

private:
  Client& client_;
  SlotFilter slots_;
  Hooks hooks_;
  Lines lines_;
  EffectPool* effects_ = nullptr;
  host::NodeRef page_, effectHolder_;
  host::Ref<host::Image> icon_;
  host::Ref<host::Text> name_;
  std::optional<PieceAddress> target_;
  std::optional<std::pair<PieceAddress, std::string>> pending_;
  bool open_ = false;
};

}  // namespace gear
}  // namespace client
