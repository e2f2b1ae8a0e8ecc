// The home menu.
#include "client/view/home/MainPanel.h"
#include "client/view/home/Open.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/Overlay.h"
#include "client/common/RandomName.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/WordsFilter.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/protocols/Home.h"
#include "client/protocols/LoginCentre.h"
#include "client/view/artifacts/Open.h"
#include "client/view/aux/Open.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/gear/Open.h"
#include "client/view/guild/Open.h"
#include "client/view/heroes/Open.h"
#include "client/view/home/NewbieExPanel.h"
#include "client/view/home/SettingExPanel.h"
#include "client/view/wings/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/scene/CutoutMask.h"
#include "host/scene/PanelBehaviour.h"
#include "host/services/HostPanels.h"
#include "host/services/HostResources.h"
#include "host/services/HostUtil.h"
#include "host/services/MySDK.h"
#include "host/services/Settings.h"

namespace client {

namespace {

// Item ids as the currency bar rows, GetItem and the ChangeItem event use them; kEnergy is also
// the one id that refreshes the information page's energy texts.
constexpr int64_t kGem = 10, kGold = 11, kContribute = 12, kSoulChip = 13, kEnergy = 15;
// Gems taken from the second rename on. The popup's tip in ShowRename spells the amount out in its
// own text, so the two have to change together.
constexpr int64_t kRenameCost = 500;
// The energy at which the waiting time on the information page reads 0; below it, each missing
// point counts as 30 minutes.
constexpr int64_t kFullEnergy = 30;
// How many whole cells of the bottom list count as visible. OnScrValueChanged looks for dots
// behind the right arrow from this many cells past the hidden ones.
constexpr int kCellsInView = 5;

// The 21 home keys and their dots, in the fold's order.
const std::vector<std::pair<std::string_view, std::string_view>> kHomeKeys{
    {"Activity", "活動/red"},
    {"MailsEx", "Top/領獎中心/red"},
    {"KaiFuJiJin", "Top/開服基金/red"},
    {"HeroWelfare", "Top/英雄福利/red"},
    {"MysteriousTre", "Top/神秘寶藏/red"},
    {"Recycle", "Middle/祭壇/red"},
    {"SoulStoreEx", "Middle/英雄商店/red"},
    {"Group", "Middle/公會/red"},
    {"Chain", "Middle/戰神像/red"},
    {"HeroStore", "Bottom/Viewport/Content/英雄/red"},
    {"EquipStore", "Bottom/Viewport/Content/裝備/red"},
    {"TreStore", "Bottom/Viewport/Content/寶物/red"},
    {"PropStore", "Bottom/Viewport/Content/倉庫/red"},
    {"Artifact", "Bottom/Viewport/Content/神器/red"},
    {"RuneStore", "Bottom/Viewport/Content/符文/red"},
    {"GuidanceEx", "Bottom/Viewport/Content/圖鑒/red"},
    {"SettingEx", "Bottom/Viewport/Content/設置/red"},
    {"Friends", "Bottom/Viewport/Content/好友/red"},
    {"ChargeEx", "Bottom/Viewport/Content/會員/red"},
    {"Holy", "Bottom/Viewport/Content/圣物/red"},
    {"Wing", "Bottom/Viewport/Content/神翼/red"},
};

// The bottom list's keys from left to right, as the arrow dots count them (relics and wings are not).
constexpr std::array<std::string_view, 10> kArrowOrder{"HeroStore", "EquipStore", "TreStore",   "PropStore",
                                                       "Artifact",  "RuneStore",  "GuidanceEx", "SettingEx",
                                                       "Friends",   "ChargeEx"};

// What each button opens, by the name of the tapped control (the middle row: the picture's parent).
struct Button {
  // Must equal the scene node's name exactly, because OnButton compares it with the name of the
  // tapped node and nothing else.
  std::string_view name;
  // A plain function pointer: the lambdas capture nothing and receive the client as an argument,
  // which lets the whole table be constexpr.
  void (*open)(Client&);
};
// Names have to be unique across all rows of the menu, since the lookup ignores the node's path
// and takes the first match. The array size is explicit and has to grow with a new entry.
constexpr std::array<Button, 24> kButtons{{
    {"活動", [](Client& c) { ActivityPanelCreate(c); }},
    {"充值", [](Client& c) { ChargeExPanelCreate(c); }},
    {"充值優惠",
     [](Client& c) {
       // The address is the build's own setting, never the server's.
       c.host.util.OpenURL(c.host.settings.GetString("app.discountUrl"));
     }},
    {"領獎中心", [](Client& c) { MailsExPanelCreate(c); }},
    {"開服基金", [](Client& c) { ActivityPanelCreateExtend(c, "fund"); }},
    {"英雄福利", [](Client& c) { HeroWelfarePanelCreate(c); }},
    {"神秘寶藏",
     [](Client& c) {
       c.Get<NewbieExPanel>().OnClickMaskThrough();
       MysteriousTrePanelCreate(c);
     }},
    {"排行榜", [](Client& c) { RankExPanelCreate(c); }},
    {"祭壇", [](Client& c) { RecyclePanelCreate(c); }},
    {"英雄商店", [](Client& c) { SoulStoreExPanelCreate(c); }},
    {"公會",
     [](Client& c) {
       GroupPanelCreate(c);
       c.Get<NewbieExPanel>().OnClickMaskThrough();
     }},
    {"戰神像", [](Client& c) { ChainPanelCreate(c); }},
    {"英雄", [](Client& c) { HeroStorePanelCreate(c); }},
    {"裝備", [](Client& c) { EquipStorePanelCreate(c); }},
    {"寶物", [](Client& c) { TreStorePanelCreate(c); }},
    {"倉庫", [](Client& c) { PropStorePanelCreate(c); }},
    {"神器", [](Client& c) { ArtifactPanelCreate(c); }},
    {"符文", [](Client& c) { RuneStorePanelCreate(c); }},
    {"圖鑒", [](Client& c) { GuidanceExPanelCreate(c); }},
    // The settings screen comes with its own module; until then the panel is asked for by name.
    {"設置", [](Client& c) { c.Get<SettingExPanel>().Create(); }},
    {"好友", [](Client& c) { FriendsPanelCreate(c); }},
    {"會員", [](Client& c) { ChargeExPanelCreateExtend(c, 2); }},
    {"圣物", [](Client& c) { LegendPanelCreate(c); }},
    {"神翼", [](Client& c) { WingPackPanelCreat(c); }},
}};

// 充值優惠 also sits at the root but is left out here: Awake binds its tap separately, and only when
// the button is shown.
constexpr std::array<std::string_view, 2> kSingles{"活動", "充值"};
// These lists only decide which nodes get a tap handler. A new button needs its name both here, in
// the list of its row, and in kButtons, or the tap finds nothing to open.
constexpr std::array<std::string_view, 5> kTopRow{"領獎中心", "開服基金", "英雄福利", "神秘寶藏", "排行榜"};
// In this row the tap lands on the child "pic", so the handler passes on the parent's name instead
// of the tapped node's.
constexpr std::array<std::string_view, 4> kMiddleRow{"祭壇", "英雄商店", "公會", "戰神像"};
// The first ten stand in the same order as the keys of kArrowOrder, whose index is taken as the
// cell's place in the list. Reordering the cells means reordering both.
constexpr std::array<std::string_view, 12> kBottomList{"英雄", "裝備", "寶物", "倉庫", "神器", "符文",
                                                       "圖鑒", "設置", "好友", "會員", "圣物", "神翼"};

// Runs parallel to kFrameKeys: the same index gives the colour part of the sprite name and the key
// it is stored under. Lord quality 1 to 6 maps to index 0 to 5.
constexpr std::array<std::string_view, 6> kColours{"綠色", "藍色", "紫色", "金色", "紅色", "幻彩"};
// Each key starts with the five characters "item_", which Awake cuts off to build the fragment
// key.
constexpr std::array<std::string_view, 6> kFrameKeys{"item_green", "item_blue", "item_purple",
                                                     "item_gold",  "item_red",  "item_nuu"};

std::string Num(int64_t n) { return std::to_string(n); }
// For the bar's battle power, which goes through ConvertNum; the information page shows the same
// figure with Num, digit for digit.
std::string Big(int64_t n) { return ConvertNum(static_cast<double>(n)); }

}  // namespace

// The fold runs from load for the whole run; a destroyed panel takes only its dots with it.
MainPanel::MainPanel(Client& c)
    : Screen(c, "Main"),
      keys_(c.host, kHomeKeys, "Main"),
      bar_(c,
           {{kGold, "Bar/Gold", CurrencyFormat::ConvertNum, "", true},
            {kGem, "Bar/Gem", CurrencyFormat::ConvertNum, "", true},
            {kEnergy, "Bar/Energy", CurrencyFormat::ConvertNum, "", true},
            {kGold, "Info/Gold", CurrencyFormat::Plain, "", false},
            {kGem, "Info/Gem", CurrencyFormat::Plain, "", false}},
           TopBarActions(c, [](const host::Text& t) {
             // The bar's actions ask for a position in three dimensions, so the text's centre on
             // the canvas is given a z of 0.
             const host::Vec2 at = host::CanvasCentre(t.node());
             return host::Vec3{at.x, at.y, 0};
           })) {}

// Binds every node the other methods write to and loads the frame sprites. SetLordHeadIcon reads
// frames_, so this has to run before OnEnable fills the bar.
void MainPanel::Awake(host::Node& root) {
  root.sizeDelta = {};
  root.anchoredPosition = {};
  host::Binder b(root);
  bar_.Bind(b, "Bar/GemAdd", "Bar/GoldAdd");
  power_ = b.Require<host::Text>("Bar/Power");
  name_ = b.Require<host::Text>("Bar/Name");
  vip_ = b.Require<host::Text>("Bar/Vip");
  level_ = b.Require<host::Text>("Bar/Level");
  head_ = b.Require<host::Image>("Bar/Head");
  headFrame_ = b.Require<host::Image>("Bar/Head/Frame");
  b.Tap("Bar/Head", [this](host::Node&) { ShowInfo(); });
  for (std::string_view n : kSingles) b.Tap(n, [this](host::Node& t) { OnButton(t.name); });
  for (std::string_view n : kTopRow)
    b.Tap("Top/" + std::string(n), [this](host::Node& t) { OnButton(t.name); });
  // Capturing only `this` is enough: the button's name is read from the scene at tap time, not
  // from the loop variable.
  for (std::string_view n : kMiddleRow)
    b.Tap("Middle/" + std::string(n) + "/pic", [this](host::Node& pic) {
      if (pic.parent()) OnButton(pic.parent()->name);
    });
  for (std::string_view n : kBottomList)
    b.Tap("Bottom/Viewport/Content/" + std::string(n), [this](host::Node& t) { OnButton(t.name); });

  // The discount button only in the publisher's build outside store review.
  discount_ = b.Require("充值優惠");
  const GameVersion& version = client.Get<GameVersion>();
  const bool discount = version.loginFlag == "marovel" && !version.check;
  SetShown(discount_, discount);
  // Where the button is hidden it also gets no tap handler and its picture is not loaded.
  if (discount) {
    b.Tap("充值優惠", [this](host::Node& t) { OnButton(t.name); });
    if (auto* image = discount_->Get<host::Image>())
      image->sprite = host.resources.LoadSpriteFromBundle("ui_main", "按鈕_優惠");
  }

  BindBottomList(b, root);
  leftDot_ = b.Require("LeftArrow/red");
  rightDot_ = b.Require("RightArrow/red");

  // Stores two sprites per colour. For index 3 these are "item_gold" with 物品框_金色 and
  // "fragment_gold" with 碎片框_金色.
  for (std::size_t q = 0; q < kColours.size(); ++q) {
    frames_[std::string(kFrameKeys[q])] =
        host.resources.LoadSpriteFromBundle("sharebg", "物品框_" + std::string(kColours[q]));
    frames_["fragment_" + std::string(kFrameKeys[q].substr(5))] =
        host.resources.LoadSpriteFromBundle("sharebg", "碎片框_" + std::string(kColours[q]));
  }
  // The entries come from kHomeKeys, so a row added there needs a node at its dot path under the
  // panel's root.
  for (const RedPointFold::Entry& k : keys_.Entries()) keys_.BindDot(k.key, b.Require(k.dot));

  BindInfoPage(b);
  BindRename(b);
  host.resources.UnloadAssetBundle("main");
}

// The bottom list: measured once, its drags and moves followed.
void MainPanel::BindBottomList(host::Binder& b, host::Node& root) {
  list_ = b.Require("Bottom");
  b.Require<host::ScrollView>("Bottom");
  const host::Node* content = root.Find("Bottom/Viewport/Content");
  if (list_ && content) {
    // The distance the content can travel, never negative: content 1200 wide in a list 500 wide
    // gives 700, and content narrower than the list gives 0, which switches snapping off.
    scrollable_ = std::max(0.0, content->sizeDelta.x - list_->sizeDelta.x);
    // The first cell's width stands for every cell, so the arrow and snap arithmetic holds only
    // while all cells are equally wide. An empty list gives 0, which both users check before
    // dividing.
    cellWidth_ = content->childCount() ? content->GetChild(0)->sizeDelta.x : 0;
  }
  b.ScrollChanged("Bottom", [this](host::Node&, double position) { OnScrValueChanged(position); });
  b.BeginDrag("Bottom", [this](host::Node&, const host::PointerData&) {
    // A new drag cancels the snap still pending from the last release.
    if (snapTween_) host.tween.Kill(snapTween_);
    snapTween_ = 0;
  });
  b.Drag("Bottom", [](host::Node&, const host::PointerData&) {});
  // The snap waits kSnapDelay after the release. Any earlier call or running snap is killed first,
  // so only one is pending at a time, and the new one belongs to the current enabled period.
  b.EndDrag("Bottom", [this](host::Node&, const host::PointerData&) {
    if (snapTween_) host.tween.Kill(snapTween_);
    snapTween_ = host.tween.DelayedCall(kSnapDelay, [this] { Snap(); }, {.owner = &whileEnabled()});
  });
}

// The lord's information page.
void MainPanel::BindInfoPage(host::Binder& b) {
  host::Binder i = b.Under("Info");
  info_.page = i.Self();
  info_.head = i.Require<host::Image>("Head");
  info_.frame = i.Require<host::Image>("Head/Frame");
  info_.name = i.Require<host::Text>("Name");
  info_.level = i.Require<host::Text>("Level");
  info_.id = i.Require<host::Text>("Id");
  info_.power = i.Require<host::Text>("Power");
  info_.vip = i.Require<host::Text>("Vip");
  info_.expBar = i.Require<host::Slider>("ExpBar");
  info_.expText = i.Require<host::Text>("ExpText");
  info_.gem = i.Require<host::Text>("Gem");
  info_.prestige = i.Require<host::Text>("Prestige");
  info_.gold = i.Require<host::Text>("Gold");
  info_.soul = i.Require<host::Text>("Soul");
  info_.contribute = i.Require<host::Text>("Contribute");
  info_.honor = i.Require<host::Text>("Honor");
  info_.energy = i.Require<host::Text>("Energy");
  info_.energyTime = i.Require<host::Text>("EnergyTime");
  info_.energyRecover = i.Require<host::Text>("EnergyRecover");
  i.Tap("NameBtn", [this](host::Node&) { ShowRename(); });
  TapBack(i, "CloseBtn", [this](host::Node&) { SetShown(info_.page, false); });
}

// The rename popup.
void MainPanel::BindRename(host::Binder& b) {
  host::Binder r = b.Under("Rename");
  renamePage_ = r.Self();
  renameInput_ = r.Require<host::InputField>("Input");
  renameTip_ = r.Require<host::Text>("Tip");
  TapBack(r, "meng", [this](host::Node&) { SetShown(renamePage_, false); });
  r.Tap("RandomBtn", [this](host::Node&) { OnRandomName(); });
  r.Tap("ConfirmBtn", [this](host::Node&) { OnConfirmRename(); });
}

// Runs each time the panel is shown: it subscribes for the enabled period, refills the bar from
// the user's data and puts the list and both pages back to their starting state.
void MainPanel::OnEnable() {
  const host::Lifetime& on = whileEnabled();
  bar_.OnEnable(on);
  // Refreshes the information page's energy texts even while that page is hidden; the bar's own
  // energy row belongs to bar_.
  host.hub.Listen<ChangeItem>(on, [this](const ChangeItem& e) {
    if (e.id == kEnergy) FillEnergy();
  });
  host.hub.Listen<ChangeNickname>(on, [this](const ChangeNickname& e) {
    SetText(name_, EscapeRichText(e.name));
    // ShowInfo ends by showing the page, so without this test a name change would pop the page
    // open over the menu.
    if (Shown(info_.page)) ShowInfo();
  });
  host.hub.Listen<ChangeHeadIcon>(on, [this](const ChangeHeadIcon& e) { SetLordHeadIcon(e.icon); });
  host.hub.Listen<VipLevelUp>(on, [this](const VipLevelUp& e) { SetText(vip_, Num(e.newLevel)); });
  host.hub.Listen<LordLevelUp>(on, [this](const LordLevelUp& e) { SetText(level_, Num(e.newLevel) + "級"); });
  FillBar();
  SetShown(info_.page, false);
  SetShown(renamePage_, false);
  if (host::Node* l = list_.get())
    if (auto* sv = l->Get<host::ScrollView>()) sv->SetNormalizedPosition(0);
  SetShown(leftDot_, false);
  SetShown(rightDot_, false);
  // The remembered states must match the dots just hidden. With a stale true, SetArrow would see
  // no change and leave a needed dot hidden.
  leftShown_ = rightShown_ = false;
  // Puts the content back at its left edge and works out the arrow dots for that position at once,
  // without waiting for a scroll event.
  OnScrValueChanged(0);
  client.Get<NewbieExPanel>().OnClickMaskThrough();
}

void MainPanel::Start() {
  // Shows the dots once per panel object; later calls do nothing because started_ is not reset.
  if (started_) return;
  started_ = true;
  keys_.ShowDots();
}

// Fills the texts that are not currencies. Name, VIP, level and portrait are then kept current by
// the listeners of OnEnable, while the battle power is read again at the next enable.
void MainPanel::FillBar() {
  GameUser& user = client.Get<GameUser>();
  SetText(power_, Big(user.GetTotalBattlePower()));
  // The name is chosen by the player, so its markup characters are escaped; otherwise the text
  // widget could read them as rich text tags. The other places that display it do the same.
  SetText(name_, EscapeRichText(user.role.name));
  SetText(vip_, Num(user.role.vip));
  SetText(level_, Num(user.role.level) + "級");
  SetLordHeadIcon(user.role.icon);
}

// Sets the bar's portrait from the hero id, then the frame on both the bar and the information
// page. The frame follows the lord's quality held by GameUser, not the id passed in.
void MainPanel::SetLordHeadIcon(int64_t heroId) {
  // No portrait before the lord has one (a role not created yet).
  if (heroId == 0) return;
  const auto row = client.Get<Parser>().GetHero(heroId);
  // A hero without a row, or a row without "headpic", ends up as an empty picture name; a sprite
  // that fails to load is logged with that name.
  const std::string pic = row ? row->String("headpic").value_or("") : "";
  if (host::Image* head = head_.get()) {
    head->sprite = host.resources.LoadSpriteFromBundle("headpic", pic);
    if (!head->sprite) error(host.log, "HeroStruct:GetPic error,pic is nil,headpic:" + pic);
  }
  const auto lordQuality = client.Get<GameUser>().GetLordQuality();
  // Without a known quality the portrait has already changed and the frames keep their present
  // sprite.
  if (!lordQuality) return;
  const int64_t quality = *lordQuality;
  // Guards the index below: a quality of 0 would wrap to a huge unsigned value and 7 would run
  // past the six keys.
  if (quality < 1 || quality > 6) {
    error(host.log, "error,kuang is nil,id:" + Num(heroId));
    return;
  }
  // Quality 4 takes index 3, the key "item_gold".
  const host::Sprite& frame = frames_[std::string(kFrameKeys[static_cast<std::size_t>(quality - 1)])];
  if (host::Image* f = headFrame_.get()) f->sprite = frame;
  if (host::Image* f = info_.frame.get()) f->sprite = frame;
}

// A linear search through the table; a name that is not in it is ignored silently.
void MainPanel::OnButton(std::string_view name) {
  for (const Button& b : kButtons)
    if (b.name == name) return b.open(client);
}

void MainPanel::FillEnergy() {
  const int64_t energy = client.Get<GameUser>().GetEnergy();
  SetText(info_.energy, Num(energy));
  // The hours until energy is full: at 25, five points are missing, 5 * 30 / 60 = 2.5. At or above
  // kFullEnergy the result is 0, so a surplus never shows as a negative time. The cast to double
  // keeps the half hours.
  const double hours = energy >= kFullEnergy ? 0 : static_cast<double>(kFullEnergy - energy) * 30 / 60;
  SetText(info_.energyTime, host::FormatNumber(hours) + "小時");
  // The recovery line is not the client's to fill.
  SetText(info_.energyRecover, "");
}

// Rereads all values from GameUser on every call, so it serves both to open the page and to
// refresh it while open.
void MainPanel::ShowInfo() {
  GameUser& user = client.Get<GameUser>();
  const RoleStruct& role = user.role;
  if (host::Image* head = info_.head.get())
    if (const host::Image* bar = head_.get()) head->sprite = bar->sprite;
  SetLordHeadIcon(role.icon);
  // There may be no lord; the role's icon id then takes the place of the lord's id when the
  // displayed name is built.
  const HeroBean* lord = user.GetLord();
  SetText(info_.name, GetHeroName(host.log, client.Get<Parser>().Rows(), lord ? lord->id : role.icon,
                                  EscapeRichText(role.name)));
  SetText(info_.level, Num(role.level));
  SetText(info_.id, Num(role.id));
  SetText(info_.power, Num(user.GetTotalBattlePower()));
  SetText(info_.vip, "會員: " + Num(role.vip));
  const auto texp = client.Get<Parser>().GetTexp(role.level);
  // A level without a row, or without a cost, counts as 0 and is shown as the top level: an empty
  // bar and "50/Max" for 50 experience. With a cost of 200 the same 50 gives a bar of 0.25 and
  // "50/200".
  const int64_t cost = texp ? texp->Int("cost").value_or(0) : 0;
  if (host::Slider* bar = info_.expBar.get())
    bar->SetValueWithoutNotify(cost > 0 ? static_cast<double>(role.exp) / static_cast<double>(cost) : 0);
  SetText(info_.expText, cost > 0 ? Num(role.exp) + "/" + Num(cost) : Num(role.exp) + "/Max");
  SetText(info_.gem, Num(user.GetGem()));
  SetText(info_.prestige, Num(user.GetPrestige()));
  SetText(info_.gold, Num(user.GetGold()));
  SetText(info_.soul, Num(user.GetItem(kSoulChip)));
  SetText(info_.contribute, Num(user.GetItem(kContribute)));
  SetText(info_.honor, Num(user.GetHonor()));
  FillEnergy();
  // Comes last so that the page appears with its values already filled in.
  SetShown(info_.page, true);
}

// Opens with an empty field each time. The tip depends on modifyname, the same flag that decides
// after a successful reply whether gems are taken.
void MainPanel::ShowRename() {
  if (host::InputField* f = renameInput_.get()) f->text.clear();
  SetText(renameTip_, client.Get<GameUser>().role.modifyname ? "花費500鉆石" : "首次改名免費");
  SetShown(renamePage_, true);
}

void MainPanel::OnRandomName() {
  if (host::InputField* f = renameInput_.get()) f->text = RandomRoleName(client);
}

// Checks the name locally in order (empty, unchanged, filtered word), each failure ending in a
// toast with the popup left open. Only a name that passes all three is sent.
void MainPanel::OnConfirmRename() {
  // While a request is unanswered further taps are dropped, so one confirmation cannot send two
  // renames.
  if (rename_.Busy()) return;
  const host::InputField* field = renameInput_.get();
  const std::string text = field ? field->text : std::string();
  Overlay& overlay = client.overlay();
  GameUser& user = client.Get<GameUser>();
  if (text.empty()) return overlay.Toast("請輸入具體昵稱");
  if (text == user.role.name) return overlay.Toast("重復的昵稱");
  if (auto word = client.Get<WordsFilter>().Check(text))
    return overlay.Toast("聊天內容包含敏感詞 <color=red>" + EscapeRichText(*word) + "</color>");
  // The name is captured by value, because the input field may be edited or cleared before the
  // reply arrives and the reply handler must apply the name that was sent.
  rename_.Send(
      client.Get<Network>(), protocol::RequestChangeName{.name = text},
      [this, text](const protocol::ChangeNameReply& reply) {
        Overlay& overlay = client.overlay();
        // A non-empty result is the server's refusal. It is shown as it came, the popup stays open
        // for another try, and the name, flag and gems are untouched.
        if (!reply.result.empty()) return overlay.Toast(reply.result);
        SetShown(renamePage_, false);
        GameUser& user = client.Get<GameUser>();
        user.ChangeName(text);
        const RoleStruct& role = user.role;
        // Without a chosen server the report below carries id 0 and an empty name.
        const protocol::centre::ServerEntry* server = client.entry().ChosenServer();
        host.sdk.SubmitLoginGameRole(host::Json::array(
            {Num(role.id), role.name, Num(role.level), Num(server ? server->id : 0),
             server ? server->name : "", Num(user.GetGem()), "", Num(role.vip), Num(role.createDays), 3}));
        // The flag still tells the state before this rename. The first success only sets it; each
        // later one takes kRenameCost, so 1200 gems become 700.
        if (!user.role.modifyname)
          user.role.modifyname = true;
        else
          user.AddGem(-kRenameCost);
      });
}

void MainPanel::OnScrValueChanged(double position) {
  // A NaN would pass through clamp unchanged and make the cast to int below undefined, so any
  // non-finite position counts as the left edge.
  const double pos = std::isfinite(position) ? std::clamp(position, 0.0, 1.0) : 0.0;
  // With 700 to travel, position 0.5 puts the content at x = -350.
  if (host::Node* content = ListContent()) content->anchoredPosition.x = -pos * scrollable_;
  // Counts only cells scrolled out completely: 350 over a cell width of 100 gives 3. The small
  // addition keeps a position meant to be exactly 3 cells from rounding down to 2 after the
  // floating-point division.
  const int hidden = cellWidth_ > 0 ? static_cast<int>(std::floor(pos * scrollable_ / cellWidth_ + 1e-9)) : 0;
  auto red = [this](std::string_view key) { return keys_.Red(key); };
  bool left = false, right = false;
  for (int i = 0; i < static_cast<int>(kArrowOrder.size()); ++i) {
    if (i < hidden && red(kArrowOrder[static_cast<std::size_t>(i)])) left = true;
    // With 3 cells hidden, indexes 0 to 2 feed the left dot and 8 onwards, "Friends" and
    // "ChargeEx", the right one; 3 to 7 are in view and feed neither.
    if (i >= hidden + kCellsInView && red(kArrowOrder[static_cast<std::size_t>(i)])) right = true;
  }
  SetArrow(leftDot_, leftShown_, left);
  SetArrow(rightDot_, rightShown_, right);
}

// Touches the node only on a change, as this runs for every scroll step. An empty `shown` equals
// neither true nor false, so the first call always writes.
void MainPanel::SetArrow(host::NodeRef& dot, std::optional<bool>& shown, bool on) {
  if (shown == on) return;
  shown = on;
  SetShown(dot, on);
}

// Looked up on each call and null once the list node is gone or has no such child, so callers have
// to test it.
host::Node* MainPanel::ListContent() const {
  host::Node* l = list_.get();
  return l ? l->Find("Viewport/Content") : nullptr;
}

// Moves the list to a whole-cell position, called by the delay that the end of a drag starts.
void MainPanel::Snap() {
  // The delayed call that led here has fired, so its id is dropped before any early return can
  // leave it behind.
  snapTween_ = 0;
  host::Node* l = list_.get();
  auto* sv = l ? l->Get<host::ScrollView>() : nullptr;
  // Zero widths would divide by zero below, and a list that fits its view has nowhere to snap to.
  if (!sv || scrollable_ <= 0 || cellWidth_ <= 0) return;
  const double from = sv->normalizedPosition();
  // The distance past the last whole cell. With 700 to travel and cells of 100, an offset of 360
  // leaves 60, which becomes -40 and leads to 400; an offset of 350 leaves exactly 50 and goes
  // back to 300.
  double r = std::fmod(from * scrollable_, cellWidth_);
  // Past half a cell the list goes on to the next whole cell; half a cell or less goes back.
  if (r > cellWidth_ / 2) r -= cellWidth_;
  // The clamp matters when the travel is not a whole number of cells: with 770 to travel, an
  // offset of 760 aims for 800 and stops at the right end instead.
  const double to = std::clamp((from * scrollable_ - r) / scrollable_, 0.0, 1.0);
  // The tween outlives this call, so it holds a reference it can test at each step rather than the
  // raw node pointer.
  host::NodeRef list(*l);
  snapTween_ = host.tween.Number(from, to, kSnapSeconds,
                                 [this, list](double v) {
                                   if (host::Node* n = list.get())
                                     if (auto* s = n->Get<host::ScrollView>()) s->SetNormalizedPosition(v);
                                   // Called directly so that the content and the arrow dots follow
                                   // every step of the tween, whether or not setting the position
                                   // raises a scroll event.
                                   OnScrValueChanged(v);
                                 },
                                 {.onComplete = [this] { snapTween_ = 0; }, .owner = &whileEnabled()});
}

}  // namespace client
