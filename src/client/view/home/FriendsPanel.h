// The friends screen: the friend list with its energy gifts and deletion, the applications, and the
// page of recommendations and search; and the home menu's "Friends" dot.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Social.h"
#include "client/view/Screen.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/RedPointFeeder.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Widgets.h"

namespace client {

// One player as the screen lists it.
struct FriendRow : protocol::FriendWire {
  int64_t refuse = 0;  // 1 once the player refused this application
};

class FriendsPanel : public Screen {
public:
  explicit FriendsPanel(Client& c);

  // Opens on a tab: 1 friends, 2 applications, 3 add friends.
  void Create(int tab = 1);

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowTabContent(std::optional<int> tab);
  static std::string ConvertPower(int64_t p);
  std::string GetTimeDes(int64_t logTime);
  bool GetFriendRed();
  bool GetApplyRed();
  // A friend row's gift button: nothing while that friend's gift is on its way.
  void SendOne(int64_t id);

  int tab = 1;
  std::optional<std::vector<FriendRow>> friends, applies, recommands;
  std::optional<FriendRow> searchResult;
  std::set<std::size_t> selection;  // friend cells (from 0) chosen for deletion
  const RedPointFeeder& Dot() const { return dot_; }

private:
  struct Page {
    host::NodeRef page, list, num;
  };
  host::Node* GetItem(const Page& page, std::size_t i);
  void OnInfo(const protocol::FriendsInfoReply& r);
  void FilledFriendPage();
  void FilledFriendItem(host::Node& cell, const FriendRow& f, bool logIconZero);
  void FilledApplyPage();
  void FilledAddPage();
  void DrawPortrait(host::Node& cell, const FriendRow& f, bool logIconZero, const char* nameAt);
  void MarkButton(host::Node* btn, std::string_view label, bool active);
  void ResetPages();
  void FriendPageRed();
  void ApplyPageRed();
  void FriendsNumChanged();
  void GetEnergyChanged();
  void OnSelect(std::size_t i);
  void OnDelete();
  void DeleteSelected();
  void SendAll();
  void ReceiveAll();
  // Agrees to (flag 0) or refuses (flag 1) this player's application, from its cell or the search result.
  void Confirm(int64_t id, int64_t flag, bool single);
  void MarkAnswered();
  void ConfirmAll(int64_t flag);
  void Apply(int64_t id);
  void ApplyAll();
  void Refresh();
  void Search();
  void OnSearchResultItemBtn();
  void ShowRelation(const FriendRow& row);
  void OnHandleRedPoint(const host::Json& infos);
  void Raise(bool on);
  FriendRow* FindIn(std::optional<std::vector<FriendRow>>& list, int64_t id);
  // A batch of requests that settles when every reply has come, or when the connection drops.
  struct Batch {
    std::size_t left = 0;
    uint64_t session = 0;
  };
  void WaitBatch(std::shared_ptr<Batch> batch, std::function<void()> done);

  static constexpr const char* kTabNames[] = {"friends", "apply", "add"};
  bool shown_ = false, dotFlag_ = false, pushFlag_ = false;
  CurrencyBar bar_;
  RedPointFeeder dot_;
  host::Lifetime life_;
  host::PanelBehaviour* behaviour_ = nullptr;
  // One guard per row and request: a row's button sends nothing while its own request is pending.
  RequestGuard& Guard(std::map<int64_t, RequestGuard>& guards, int64_t id);
  std::map<int64_t, RequestGuard> deleting_, sending_, receiving_, confirming_, adding_;
  Page friendPage_, applyPage_, addPage_;
  host::NodeRef tabBar_, friendsRed_, applyRed_, allAcceptRed_, searchList_, refresh_, allApply_;
  host::Ref<host::Text> recvEnergy_;
  host::Ref<host::InputField> input_;
  std::optional<TabStrip> tabs_;
};

}  // namespace client
