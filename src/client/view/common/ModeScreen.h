// The shape every battle mode's screen shares, and the registry of those screens.
//
// Usage (a mode screen's header and source):
//
//   class ArenaPanel : public ModeScreen {
//   public:
//     explicit ArenaPanel(Client& c)
//         : ModeScreen(c, "Arena", {.gate = "Arena",
//                                   .bar = {{15, "Top/Energy"}, {17, "Bottom/Honor", CurrencyFormat::Plain}},
//                                   .barActions = TopBarActions(c),   // view/events/Open.h
//                                   .timers = {"Arena_Tick"}}) {}
//     void Awake(host::Node& root) override {
//       host::Binder b(root, &life);
//       BindBar(b, "Top/GemBtn", "Top/GoldBtn");
//       ...
//     }
//   private:
//     void OnShow() override { /* hide popups; listeners on whileEnabled() */ }
//     void RequestState() override {
//       AskState(protocol::RequestArenaInfo{}, [this](const protocol::ArenaInfoReply& r) { Load(r); });
//     }
//     void OnHide() override { info_.reset(); }  // the records of this showing
//     void Challenge() { Guard("fight").Send(client.Get<Network>(), protocol::RequestArenaFight{...}, ...); }
//   };
//
// Each showing (OnEnable) runs OnShow, fills the currency bar and hears its changes on the while-enabled
// lifetime, then RequestState. AskState sends the state request under the screen's state guard and
// hands `done` only the reply of the showing that is still on: a reply of an earlier showing, or one
// that comes after the screen hid, is dropped. A state reply whose `result` is a non-empty text is
// toasted and changes nothing (with `refusalCloses` the screen then closes); one that does not decode reaches
// nothing (its error line names it), so the last state stays. After `done` the bar is filled again (the
// state's counts are stored without an event). An action is sent under one of the screen's guards
// (Guard(name), bound to the while-enabled lifetime): its reply reaches its callback after a hide too, so
// costs and awards still apply (Refused() is the convention of their `result`); the guard itself is freed by
// the hide and by a disconnect. Hiding (OnDisable) runs OnHide, stops the named timers and ends the
// while-enabled lifetime, which frees the bound guards and ends the listeners.
//
// The battle player hides every shown mode screen it covers (ModeScreens::HideShown) and shows them
// again, in their stacking order, before its exit callback (ShowAgain), so each reads its state again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "client/logic/Network.h"
#include "client/logic/RequestGuard.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/PlainScreen.h"

namespace client {

struct ModeScreenOptions {
  std::string_view gate = {};  // the LevelLimit feature the lord must have reached; empty: none
  bool hidesBottomBar = false;
  std::vector<CurrencyFigure> bar = {};  // the currency bar's table; empty: no bar
  CurrencyBarActions barActions = {};    // what its buttons open: TopBarActions(c) of view/events/Open.h
  std::vector<std::string> timers = {};  // the named timers (TimerManager) the screen stops when hidden
  bool refusalCloses = false;            // a state reply that refuses closes the screen after its toast
};

class ModeScreen : public PlainScreen {
public:
  ModeScreen(Client& c, std::string_view panelName, ModeScreenOptions options);
  ~ModeScreen() override;

  void OnEnable() final;
  void OnDisable() final;

  // The number of the current (or last) showing, from 1; 0 before the first.
  uint64_t Showing() const { return showing_; }
  const std::vector<CurrencyFigure>& BarTable() const { return options_.bar; }
  const std::vector<std::string>& Timers() const { return options_.timers; }
  // The state request is out and its reply not yet handled.
  bool StatePending() const { return state_.Busy(); }
  // Some action guard (Guard) is busy.
  bool ActionBusy() const;

protected:
  // Resolves the bar's figures and its gem and gold buttons (empty paths: none); called from Awake.
  void BindBar(host::Binder& b, std::string_view gemButton = {}, std::string_view goldButton = {});
  // The top of a screen whose root fills its parent: the root stretched over it, the bar with its gem and
  // gold buttons at "Top/GemBtn" and "Top/GoldBtn", and the back button at "Top/Back", which closes it.
  void BindTop(host::Binder& b);
  // Writes every figure of the bar from the player state again.
  void FillBar() { bar_.Fill(); }

  // The showing's own steps before the state request: popups hidden, listeners on whileEnabled().
  virtual void OnShow() {}
  // Sends the mode's state request (AskState).
  virtual void RequestState() = 0;
  // The hiding's own steps: drop the showing's records and selections.
  virtual void OnHide() {}

  // Sends this showing's state request; `done` gets the reply only while the showing that sent it is on.
  template <class Request, class Done>
  bool AskState(const Request& request, Done done) {
    const uint64_t showing = showing_;
    return state_.Send(client.Get<Network>(), request,
                       [this, showing, done = std::move(done)](const typename Request::Reply& reply) mutable {
                         if (showing != showing_ || !IsShown()) return;
                         if constexpr (requires { reply.result; }) {
                           if (Refused(reply.result)) {
                             if (options_.refusalCloses) ClosePanel();
                             return;
                           }
                         }
                         done(reply);
                         FillBar();
                       });
  }

  // The screen's action guard of that name (made on first use), bound to the while-enabled lifetime: busy
  // from a request that went out until its reply is handled, a disconnect or the screen hides.
  RequestGuard& Guard(std::string_view name);

  // The convention of a reply's `result` as its decoder kept it ("" once its rule passed): a refusal
  // writes the error line "result:" and the text, and toasts the text. True when refused.
  bool Refused(std::string_view result);
  template <class T>
  bool Refused(const std::optional<T>& result) {
    return result ? Refused(std::string_view(*result)) : false;
  }

private:
  ModeScreenOptions options_;
  CurrencyBar bar_;
  bool barBound_ = false;
  uint64_t showing_ = 0;
  RequestGuard state_{whileEnabled()};
  std::map<std::string, RequestGuard, std::less<>> guards_;
};

// Every ModeScreen, registered while its module lives; loaded before the battle player and the modes.
class ModeScreens : public Module {
public:
  explicit ModeScreens(Client& c) : Module(c) {}

  void Register(ModeScreen& screen);
  void Unregister(ModeScreen& screen);
  // In registration (load) order.
  const std::vector<ModeScreen*>& All() const { return screens_; }
  ModeScreen* Find(std::string_view panelName) const;

  // The shown mode screens, from the bottom of the stack to its top.
  std::vector<ModeScreen*> Shown() const;
  // Hides every shown mode screen (a screen that covers them all opens) and gives their panel names,
  // bottom first.
  std::vector<std::string> HideShown();
  // Shows the named screens again in the order given; a name no longer registered is passed over.
  void ShowAgain(const std::vector<std::string>& panelNames);

private:
  std::vector<ModeScreen*> screens_;
};

}  // namespace client
