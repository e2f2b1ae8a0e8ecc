// One growth button that asks the server: its checks in order, its one busy flag, the typed request,
// the state captured when it was sent, the apply of a success, the payment taken once after it, and one
// redraw of the page for everything the apply changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/logic/Network.h"
#include "client/logic/RequestGuard.h"
#include "client/protocols/SuccessRule.h"
#include "host/Services.h"
#include "host/core/EventHub.h"
#include "host/core/Lifetime.h"

namespace client {

// A check of a tap: while `passes` answers false the tap stops there with `toast` (empty: silently).
// The checks run in order and the first failing one wins, so a later predicate may rely on the
// earlier ones (a row that exists, a hero that is shown).
struct GrowthCheck {
  std::function<bool()> passes;
  std::string toast;
};
// The first failing check's toast, or nothing when every check passes.
std::optional<std::string> FirstRefusal(const std::vector<GrowthCheck>& checks);

// A payment: `amount` of `item` taken from the bag.
struct Deduction {
  int64_t item = 0;
  int64_t amount = 0;
};
using Deductions = std::vector<Deduction>;
// Sums the amounts by item, in the order each item first appears; items with nothing to take drop out.
Deductions MergeDeductions(const Deductions& pay);
// Takes each merged amount from the bag once ("Change_Item" each).
void TakeDeductions(Client& c, const Deductions& pay);

// The hero a step was sent for: its replies apply to it even when the selection has moved on.
struct GrowthTarget {
  int64_t hid = 0;
  int64_t pos = 0;  // its line-up position, 1 to 6 (0: not in the line-up)
};

// The redraw of the page a screen's steps change. The page's listeners ("Change_Item" and the like) call
// `Changed`: outside an apply it draws at once; while a step is applying it only marks the page, which is
// drawn once when the last apply in progress ends.
class PageRedraw {
public:
  explicit PageRedraw(std::function<void()> draw) : draw_(std::move(draw)) {}
  PageRedraw(const PageRedraw&) = delete;
  PageRedraw& operator=(const PageRedraw&) = delete;

  void Changed();
  bool Holding() const { return holds_ > 0; }
  // While a hold lives, `Changed` marks; the last hold to end draws once when marked.
  class Hold {
  public:
    explicit Hold(PageRedraw& page) : page_(&page) { ++page.holds_; }
    Hold(Hold&& o) noexcept : page_(std::exchange(o.page_, nullptr)) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Hold& operator=(Hold&&) = delete;
    ~Hold();

  private:
    PageRedraw* page_;
  };

private:
  std::function<void()> draw_;
  int holds_ = 0;
  bool marked_ = false;
};

// How a run's requests go out: the next after each answered one (a chain), or all at once.
enum class GrowthOrder { OneAfterAnother, AllAtOnce };

// How a run ended, for the step's `finished`.
struct GrowthOutcome {
  std::size_t succeeded = 0;  // replies applied
  std::size_t refused = 0;    // replies whose `result` said no, or that did not decode
  bool cut = false;           // the connection dropped before every reply came
  std::string toast;          // the first refusal's text, when it had one
  bool AllSucceeded(std::size_t sent) const { return !cut && succeeded == sent; }
};

// A step of a screen: made once with its rules, tapped many times. `Context` is what the rules need
// from the moment of the tap (a `GrowthTarget`, the rows, the amounts and the payment shown).
//
// A tap runs the checks, then `build`; what it answers goes out under the one guard. Each success
// (`result` as the reply type's `Success` rule says) reaches `apply` with the captured context, which
// changes the player state and may add reply-dependent payment. A refusal toasts its `result` and, in a
// chain, stops it. When the run ends (every reply in, a chain stopped, or the connection gone) the
// payment of the successes is taken once, in a fixed order, `finished` runs, and the page, held since
// the first reply, is drawn once. A reply after the screen was destroyed changes nothing here: the
// screen's state change goes with it.
template <class Request, class Context = GrowthTarget>
class GrowthStep {
public:
  using Reply = typename Request::Reply;
  static_assert(
      requires { Reply::Success; }, "a growth reply names its SuccessRule");
  static_assert(
      requires(const Reply& r) { std::string_view(r.result); },
      "a growth reply keeps its result text (empty on success)");

  struct Send {
    std::vector<Request> requests;  // one, or the run's requests in order
    Context context;
    // Taken once when every request of the run succeeded (the price shown at the tap); what `apply`
    // adds is taken for each success even when the run is cut.
    Deductions pay;
    GrowthOrder order = GrowthOrder::OneAfterAnother;
  };
  struct Rules {
    std::vector<GrowthCheck> checks{};
    // After the checks: the run to send, or nothing (the builder wrote its line or toast).
    std::function<std::optional<Send>()> build{};
    // A success: the index of its request in the run; `pay` takes what this reply costs.
    std::function<void(const Reply&, Context&, std::size_t index, Deductions& pay)> apply{};
    // Optional: the run is over (after the payment, inside the page's hold).
    std::function<void(const Context&, const GrowthOutcome&)> finished{};
    // Optional: a refusal with a text; without it the text is toasted.
    std::function<void(const Context&, std::string_view toast)> refused{};
    // Optional, for a chain: asked before each next request goes out (its index); false ends the run
    // there, as complete, when what the earlier successes changed leaves nothing to pay or to grow.
    std::function<bool(const Context&, std::size_t next)> proceed{};
  };

  GrowthStep(Client& c, PageRedraw& page, Rules rules) : client_(c), page_(page), rules_(std::move(rules)) {}
  GrowthStep(Client& c, PageRedraw& page, const host::Lifetime& whileEnabled, Rules rules)
      : client_(c), page_(page), rules_(std::move(rules)), own_(whileEnabled) {}
  // Over a busy flag the screen keeps (and may show or test) itself.
  GrowthStep(Client& c, PageRedraw& page, RequestGuard& guard, Rules rules)
      : client_(c), page_(page), rules_(std::move(rules)), guard_(guard) {}
  GrowthStep(const GrowthStep&) = delete;
  GrowthStep& operator=(const GrowthStep&) = delete;

  // The tap: true when the run went out. A failing check toasts and sends nothing; a second tap while
  // a run is open sends nothing.
  bool Tap() {
    if (Busy()) return false;
    if (auto refusal = FirstRefusal(rules_.checks)) {
      if (!refusal->empty()) client_.overlay().Toast(*refusal);
      return false;
    }
    if (!rules_.build) return false;
    std::optional<Send> send = rules_.build();
    if (!send || send->requests.empty()) return false;
    return Start(std::move(*send));
  }
  // Sends a run built elsewhere (a screen's own entry), without the checks.
  bool Start(Send send) {
    if (Busy() || send.requests.empty()) return false;
    auto run = std::make_shared<Run>(std::move(send));
    Network& net = client_.Get<Network>();
    if (run->send.order == GrowthOrder::AllAtOnce) {
      const std::weak_ptr<Run> weak = run;
      const std::size_t sent = guard_.SendAll(
          net, run->send.requests,
          [this, weak, alive = life_.Token()](std::size_t i, const Reply& r) {
            if (auto run = weak.lock(); run && !alive.expired()) OnReply(*run, i, r);
          },
          [this, weak, alive = life_.Token()](std::size_t, const ReplyFailed&) {
            if (auto run = weak.lock(); run && !alive.expired()) OnUnread(*run);
          });
      if (!sent) return false;
      run->sent = sent;
    } else if (!SendNext(run)) {
      return false;
    }
    run_ = run;
    ListenDrop();
    return true;
  }

  bool Busy() const { return guard_.Busy() || static_cast<bool>(run_); }
  const RequestGuard& Guard() const { return guard_; }

private:
  struct Run {
    explicit Run(Send s) : send(std::move(s)) {}
    Send send;
    std::size_t next = 0;      // the chain's next request
    std::size_t sent = 0;      // requests that went out
    std::size_t answered = 0;  // replies in
    GrowthOutcome outcome;
    Deductions earned;  // what the successes' applies charged
    std::optional<PageRedraw::Hold> hold;
    bool over = false;
  };

  bool SendNext(const std::shared_ptr<Run>& run) {
    const std::size_t i = run->next;
    const std::weak_ptr<Run> weak = run;
    const bool out = guard_.Send(
        client_.Get<Network>(), run->send.requests[i],
        [this, weak, i, alive = life_.Token()](const Reply& r) {
          if (auto run = weak.lock(); run && !alive.expired()) OnReply(*run, i, r);
        },
        [this, weak, alive = life_.Token()](const ReplyFailed&) {
          if (auto run = weak.lock(); run && !alive.expired()) OnUnread(*run);
        });
    if (!out) return false;
    ++run->next;
    ++run->sent;
    return true;
  }

  void OnReply(Run& run, std::size_t i, const Reply& reply) {
    if (run.over) return;
    if (!run.hold) run.hold.emplace(page_);
    ++run.answered;
    // The decoder read `result` through the reply's rule: an empty text is its success.
    const bool ok = std::string_view(reply.result).empty();
    if (ok) {
      ++run.outcome.succeeded;
      if (rules_.apply) rules_.apply(reply, run.send.context, i, run.earned);
    } else {
      ++run.outcome.refused;
      if (run.outcome.toast.empty()) run.outcome.toast = std::string(reply.result);
      if (!reply.result.empty()) {
        if (rules_.refused)
          rules_.refused(run.send.context, reply.result);
        else
          client_.overlay().Toast(reply.result);
      }
    }
    Continue(run, ok);
  }
  // A reply that did not decode: its error line is written; it counts as refused.
  void OnUnread(Run& run) {
    if (run.over) return;
    if (!run.hold) run.hold.emplace(page_);
    ++run.answered;
    ++run.outcome.refused;
    Continue(run, false);
  }
  void Continue(Run& run, bool ok) {
    if (run.send.order == GrowthOrder::OneAfterAnother && ok && run.next < run.send.requests.size() &&
        (!rules_.proceed || rules_.proceed(run.send.context, run.next))) {
      if (run_ && SendNext(run_)) return;
      run.outcome.cut = true;  // the next could not go out: the connection is down
    } else if (run.send.order == GrowthOrder::AllAtOnce && run.answered < run.sent) {
      return;
    }
    Finish(run);
  }
  void Finish(Run& run) {
    if (run.over) return;
    run.over = true;
    if (!run.hold) run.hold.emplace(page_);
    Deductions pay = run.earned;
    if (run.outcome.AllSucceeded(run.send.requests.size()))
      pay.insert(pay.begin(), run.send.pay.begin(), run.send.pay.end());
    if (run.outcome.succeeded > 0) {
      TakeDeductions(client_, pay);
      page_.Changed();  // what the applies changed is drawn once, with the hold
    }
    if (rules_.finished) rules_.finished(run.send.context, run.outcome);
    [[maybe_unused]] const std::shared_ptr<Run> keep = run_;  // the run outlives its own hold's draw
    run_.reset();
    dropLife_.Renew();
    run.hold.reset();
  }
  void ListenDrop() {
    dropLife_.Renew();
    client_.host.hub.template Listen<NetworkDisconnect>(dropLife_, [this](const NetworkDisconnect&) {
      if (!run_) return;
      run_->outcome.cut = true;
      const std::shared_ptr<Run> run = run_;
      Finish(*run);
    });
  }

  Client& client_;
  PageRedraw& page_;
  Rules rules_;
  RequestGuard own_;
  RequestGuard& guard_ = own_;
  std::shared_ptr<Run> run_;
  host::Lifetime life_;
  host::Lifetime dropLife_;
};

}  // namespace client
