// The mine map's chests, monsters and merchants: their popups, their requests and what they give.
#include <map>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/common/Overlay.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Mine.h"
#include "client/records/RecordRows.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/mine/BattlePanel.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/minegame/MineGame.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

std::string Num(int64_t n) { return host::FormatNumber(n); }
// Item id whose merged count is reported as a gem reward after a won fight.
constexpr int64_t kGem = 10;

}  // namespace

// ---- Chests ----

void BattlePanel::OpenChest(int64_t node, int dir) {
  if (!mine.world) return;
  const TreasureStruct* chest = mine.world->GetTreasure(node);
  if (!chest) return;
  // Only the item id goes into the callback, since the chest's record may be erased before the
  // reply comes.
  const int64_t item = chest->chest;
  // Mode 1 opens a chest; the same request carries mode 2 for a fight and mode 3 for a purchase.
  actionGuard_.Send(
      client.Get<Network>(), protocol::RequestMineAction{.mode = 1, .dir = dir},
      [this, node, item](const protocol::MineActionReply& r) {
        if (Refused(r.result)) return;
        // The awards are used in two forms: this typed list feeds the popup and the report, while
        // the raw JSON goes to the bag and the summary.
        const std::vector<Reward> awards = ReadRewards(host.log, &r.awards.get(), "RequestMineAction.awards");
        AwardsView::IntoBag(AwardsView::Factor(client, &r.awards.get()));
        const std::string reason = "在新世界(" + Num(node) + ")處開寶箱(" + Num(item) + ")獲得";
        const ConfigRows& rows = client.Get<Parser>().Rows();
        // Every award that is a hero of quality 5 is reported as its own event; ids without a hero
        // row are passed over.
        for (const Reward& a : awards)
          if (const auto hero = rows.GetHero(a.id); hero && hero->quality == 5)
            host.sdk.OnTDCustomEvent(
                std::string(TDEventID::RedHeroGet),
                host::DumpJson(host::Json{{"id", a.id}, {"name", hero->name}, {"reason", reason}}));
        GemReport(r.awards, reason);
        AddToSummary(r.awards);
        // Kept until OnChestAccept, which shows them on the award page once the chest popup is
        // closed.
        pendingAwards_ = awards;
        // The report names only the first award: with 2 of item 5 and 1 of item 9, it holds 5 and
        // 2. The empty check guards front().
        if (!awards.empty()) WriteReport(2, {Num(item), Num(awards.front().id), Num(awards.front().count)});
        // The chest can already have gone by the time the reply comes; removing it twice would log
        // an error line.
        if (mine.world && mine.world->HasTreasure(node)) mine.RemoveTreasure(node);
        if (game_) {
          // The status is written first, so that the refresh works with the new value.
          game_->SetNodeStatus(node, 3);
          game_->Refresh();
        }
        ShowChestPop(item, awards);
      });
}

// An item without a row or description still opens the popup, with empty text.
void BattlePanel::ShowChestPop(int64_t item, const std::vector<Reward>& awards) {
  host::Node* pop = chestPop_.get();
  if (!pop || !behaviour_) return;
  const auto row = client.Get<Parser>().GetItem(ConfigKey(item));
  SetCellText(*pop, "Text", row ? row->String("description").value_or("") : "");
  if (host::Node* cells = pop->Find("Awards")) slots_.Fill(*behaviour_, *cells, awards);
  pop->SetActive(true);
}

void BattlePanel::OnChestAccept() {
  SetShown(chestPop_, false);
  if (!pendingAwards_.empty()) AuxExPanelShowPropPage(client, RewardList(pendingAwards_), "獲得物品", "", "");
  // Cleared so that accepting again does not show the same awards twice.
  pendingAwards_.clear();
}

// Builds the JSON form that the award page and AwardsView::Factor are given. A missing hid is
// written as 0, so each entry has the same three keys.
host::Json BattlePanel::RewardList(const std::vector<Reward>& awards) {
  host::Json list = host::Json::array();
  for (const Reward& r : awards)
    list.push_back({{"id", r.id}, {"count", r.count}, {"hid", r.hid.value_or(0)}});
  return list;
}

// ---- Monsters ----

void BattlePanel::ShowMonsterPop(int64_t node, int dir) {
  if (!mine.world) return;
  const MonsterStruct* monster = mine.world->GetMonster(node);
  host::Node* pop = monsterPop_.get();
  if (!monster || !pop || !behaviour_) return;
  // popNode_ and popDir_ are shared with the merchant popup. The button handlers read them later,
  // so they always refer to the popup opened last.
  popNode_ = node;
  popDir_ = dir;
  const ConfigRows& rows = client.Get<Parser>().Rows();
  const MonstersRow* row = client.Get<Parser>().Records().Rows().Monsters(monster->level);
  // The title shows the level one higher than the record: a monster stored with level 4 is shown
  // as 5, while its row is looked up with 4.
  SetCellText(*pop, "Title", GetHeroName(host.log, rows, monster->hero, std::nullopt, monster->level + 1));
  SetCellText(*pop, "Text", row ? row->des : std::string());
  // From a distance the monster can be looked at but neither skipped nor fought.
  ShowCellPart(*pop, "SkipBtn", dir != -1);
  ShowCellPart(*pop, "FightBtn", dir != -1);
  std::vector<Reward> drops;
  // The row gives only item ids, so each possible drop is pictured with a count of 1.
  if (row)
    for (int64_t id : row->pic) drops.push_back({.id = id, .count = 1});
  if (host::Node* cells = pop->Find("Drops")) slots_.Fill(*behaviour_, *cells, drops);
  // The previous model goes back to the cache before another is taken, because popModel_ can hold
  // only one.
  ReturnPopupModel();
  if (host::Node* stand = pop->Find("Model")) {
    MineModel model = GetHeroFromUiCache(monster->hero);
    if (host::Node* m = model.node.get()) {
      m->SetParent(*stand);
      m->localPosition = {};
      popModel_ = model.node;
    }
  }
  pop->SetActive(true);
}

// The handle is cleared even when its node is gone, so a second call does nothing.
void BattlePanel::ReturnPopupModel() {
  if (host::Node* m = popModel_.get()) PutHeroToUiCache(m);
  popModel_ = {};
}

void BattlePanel::CloseMonsterPop() {
  SetShown(monsterPop_, false);
  ReturnPopupModel();
}

void BattlePanel::OnChallengeMonster() {
  if (!mine.world || popDir_ == -1) return;
  const MonsterStruct* monster = mine.world->GetMonster(popNode_);
  if (!monster) return;
  // Copied before sending: another popup may change popNode_, and the monster's record may be
  // erased, before the reply arrives.
  const int64_t node = popNode_, hero = monster->hero, level = monster->level;
  actionGuard_.Send(
      client.Get<Network>(), protocol::RequestMineAction{.mode = 2, .dir = popDir_},
      [this, node, hero, level](const protocol::MineActionReply& r) {
        if (Refused(r.result)) return;
        // Closes on a win and on a loss alike, which also returns the model before the battle
        // starts.
        CloseMonsterPop();
        const ConfigRows& rows = client.Get<Parser>().Rows();
        const std::string own = client.Get<GameUser>().GetLordName();
        const auto heroRow = rows.GetHero(hero);
        const std::string name = heroRow ? heroRow->name : std::string();
        if (r.won) {
          // Only a win takes the monster off the map; after a loss it stays and can be challenged
          // again.
          if (mine.world && mine.world->HasMonster(node)) mine.RemoveMonster(node);
          if (mine.self) mine.HightLightStand(mine.self->pos);
          AddToSummary(r.awards);
          // Entries with the same id are summed, so 3 and 2 of item 7 count as 5. The report and
          // the gem figure below both use these sums.
          std::map<int64_t, int64_t> merged;
          for (const Reward& a : ReadRewards(host.log, &r.awards.get(), "RequestMineAction.awards"))
            merged[a.id] += a.count;
          if (!merged.empty()) {
            // The line names the first of the merged awards, by ascending id.
            WriteReport(1, {Num(hero), Num(level), Num(merged.begin()->first), Num(merged.begin()->second)});
          }
          if (const auto gems = merged.find(kGem); gems != merged.end() && gems->second > 0)
            host.sdk.OnTDReward(static_cast<double>(gems->second), "新世界擊敗野怪" + Num(hero) + "獲得");
        }
        // The battle is launched from the reply's body whether won or lost; the map and summary
        // are already up to date by then.
        launcher_.Launch(
            r.body,
            {.type = BattleType::NormalBattle, .names = BattleNames{own, name, own, name}, .onExit = [] {}});
      });
}

// ---- Merchants ----

void BattlePanel::ShowMerchantPop(int64_t node, int dir) {
  if (!mine.world) return;
  const MerchantStruct* merchant = mine.world->GetMerchant(node);
  host::Node* pop = merchantPop_.get();
  if (!merchant || !pop || !behaviour_) return;
  popNode_ = node;
  popDir_ = dir;
  const DealerRow* row = client.Get<Parser>().Records().Rows().Dealer(merchant->key);
  // Without a dealer row both prices stay blank instead of keeping those of the last merchant.
  SetCellText(*pop, "Price1", row ? Num(row->price1) : "");
  SetCellText(*pop, "Price2", row ? Num(row->price2) : "");
  // The goods are an id followed by a count: {12, 3} means 3 of item 12.
  const std::vector<int64_t> good = row ? row->good : std::vector<int64_t>{};
  if (host::Node* cell = pop->Find("Goods"); cell && good.size() >= 2)
    slots_.Fill(*behaviour_, std::vector<host::Node*>{cell}, {Reward{.id = good[0], .count = good[1]}});
  ShowCellPart(*pop, "BuyBtn", dir != -1);
  pop->SetActive(true);
}

void BattlePanel::OnBuyMerchant() {
  if (!mine.world) return;
  // ShowMerchantPop hides the buy button at this distance, so arriving here is logged as an error.
  if (popDir_ == -1) {
    host.log.LogError("BattlePanel.OnBuyMerchant error,the merchant is not next to the player");
    return;
  }
  const MerchantStruct* merchant = mine.world->GetMerchant(popNode_);
  if (!merchant) return;
  const int64_t key = merchant->key, node = popNode_;
  const DealerRow* row = client.Get<Parser>().Records().Rows().Dealer(key);
  if (!row) return;
  // This is the price that is checked and charged; Price2 is only displayed. Price and goods are
  // copied, so the reply settles exactly what was sent.
  const int64_t price = row->price1;
  const std::vector<int64_t> good = row->good;
  // Checked before sending, so a player short of gems gets a toast and no request goes out.
  if (client.Get<GameUser>().GetGem() < price) {
    client.overlay().Toast("鉆石不足");
    return;
  }
  actionGuard_.Send(client.Get<Network>(), protocol::RequestMineAction{.mode = 3, .dir = popDir_},
                    [this, key, node, price, good](const protocol::MineActionReply& r) {
                      if (Refused(r.result)) return;
                      GameUser& user = client.Get<GameUser>();
                      // The local gem count falls only after the request is accepted; a refusal
                      // leaves it untouched.
                      user.AddGem(-price);
                      host.sdk.OnTDPurchase("新世界商人購買(" + Num(key) + ")花費", 1,
                                            static_cast<double>(price));
                      std::vector<Reward> goods;
                      if (good.size() >= 2) {
                        goods.push_back({.id = good[0], .count = good[1]});
                        // Held in a named variable because Factor is given its address.
                        const host::Json list = RewardList(goods);
                        AwardsView::IntoBag(AwardsView::Factor(client, &list));
                        AddToSummary(good[0], good[1]);
                        WriteReport(3, {Num(good[0]), Num(good[1])});
                      }
                      if (mine.world && mine.world->HasMerchant(node)) mine.RemoveMerchant(node);
                      if (game_) {
                        game_->SetNodeStatus(node, 3);
                        game_->Refresh();
                      }
                      // The merchant popup closes before the page with the goods opens.
                      SetShown(merchantPop_, false);
                      if (!goods.empty())
                        AuxExPanelShowPropPage(client, RewardList(goods), "收獲商品", "", "");
                    });
}

}  // namespace client
