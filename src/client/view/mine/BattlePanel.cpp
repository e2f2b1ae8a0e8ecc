// The mine map's screen: opening, entering, leaving with the summary, the step, the counters and pages.
#include "client/view/mine/BattlePanel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/Client.h"
#include "client/common/ModeRules.h"
#include "client/common/Overlay.h"
#include "client/common/RichText.h"
#include "client/common/ScreenEvents.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/logic/PushHandlers.h"
#include "client/protocols/Counts.h"
#include "client/protocols/Mine.h"
#include "client/protocols/MinePush.h"
#include "client/records/RecordRows.h"
#include "client/view/aux/Open.h"
#include "client/view/battle/Open.h"
#include "client/view/common/AwardViews.h"
#include "client/view/common/NodeHelpers.h"
#include "client/view/events/Open.h"
#include "client/view/home/Open.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/minegame/MineGame.h"
#include "host/scene/Animation.h"
#include "host/scene/PanelBehaviour.h"
#include "host/scene/Scene.h"
#include "host/services/HostAudio.h"
#include "host/services/HostResources.h"
#include "host/services/MySDK.h"

namespace client {

namespace {

// Runs a visit to the mine map from opening the screen to leaving it. With the enter flag set,
// OnEnable sends the enter request; its reply sets the counters through Enter and starts
// InitStand, which places the player once the world exists. Server pushes and the global timer
// then drive the map, the fog saves and the mine page, while Harvest collects awards for the
// summary shown on the way out. Closing the screen and ending the visit are separate: isInMine_
// covers the visit, shown_ the enabled screen. game_ is null when the world could not be built, so
// its users check it.
constexpr std::string_view kBundle = "battle";
constexpr std::string_view kRefreshed = "礦區進行了更新，請重新進入礦區";
// The item id that the gem counter and both GemReport overloads look for.
constexpr int64_t kGem = 10;

std::string Num(int64_t n) { return host::FormatNumber(n); }

std::string Coloured(std::string_view colour, std::string_view text) {
  return "<color=" + std::string(colour) + ">" + std::string(text) + "</color>";
}

}  // namespace

// ---- Pure rules ----

std::optional<int64_t> MineEnergyRules::Price(const std::vector<int64_t>& cost, int64_t purchases,
                                              int64_t allowed) {
  // The next purchase costs the entry for purchase number purchases + 1, held at allowed. With
  // cost {10, 20, 30} and allowed 3, one earlier purchase gives position 2 and price 20; after
  // three the price stays 30. A table shorter than the position gives no price.
  if (allowed <= 0) return std::nullopt;
  const int64_t at = std::min(purchases + 1, allowed);
  if (at < 1 || at > static_cast<int64_t>(cost.size())) return std::nullopt;
  return cost[static_cast<std::size_t>(at - 1)];
}

std::vector<std::pair<int64_t, int64_t>> MineYield(const std::vector<MineYieldLine>& lines,
                                                   const std::vector<int64_t>& goods, int64_t occupyTime,
                                                   int64_t now) {
  // Lines that yield the same item add up here, and the map hands the result out in ascending item
  // id.
  std::map<int64_t, int64_t> sums;
  const int64_t held = now - occupyTime;
  for (std::size_t i = 0; i < goods.size() && i < lines.size(); ++i) {
    const MineYieldLine& line = lines[i];
    const int64_t pairs = static_cast<int64_t>(line.list.size() / 2);
    // A line with no complete pair or no positive cd would divide by zero below, and a mine not
    // yet held for any time yields nothing.
    if (pairs == 0 || line.cd <= 0 || held <= 0) continue;
    const int64_t k = held / line.cd;
    // A whole round of the list yields each pair once; only the rest is walked pair by pair.
    const int64_t rounds = k / pairs, rest = k % pairs;
    // The remainder of a negative number is negative in C++, so the second step lifts it into
    // range: goods -1 with 3 pairs gives 2. With list {1, 5, 2, 3}, cd 100, start 1 and 700 held,
    // k is 7: three rounds give 15 of item 1 and 9 of item 2, and the one left over starts at pair
    // 1 and adds 3 of item 2.
    const int64_t start = ((goods[i] % pairs) + pairs) % pairs;
    for (int64_t p = 0; p < pairs; ++p) {
      const auto at = static_cast<std::size_t>(2 * p);
      sums[line.list[at]] += rounds * line.list[at + 1];
    }
    for (int64_t j = 0; j < rest; ++j) {
      const auto at = static_cast<std::size_t>(2 * ((start + j) % pairs));
      sums[line.list[at]] += line.list[at + 1];
    }
  }
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const auto& [id, count] : sums)
    if (count > 0) out.emplace_back(id, count);
  return out;
}

// Started hours count in full: 3601 seconds give 7200 / 3600 = 2 hours, so a cost of 20 makes 40,
// while a single second already costs one hour. A countdown that has run out is free.
int64_t MineSpeedUpPrice(int64_t countdown, int64_t cost) {
  if (countdown <= 0) return 0;
  return (countdown + 3599) / 3600 * cost;
}

// ---- The module ----

BattlePanel::BattlePanel(Client& c)
    : PlainScreen(c, "Battle", {.gate = "Battle", .hidesBottomBar = true}),
      mine(c),
      dot_(host, "Battle", Announce::OnChange, RedPointSink::Trigger(), [this] { return ComputeDot(); }),
      glows_(c, life, {.cleanUpTimer = "BattleGlows"}),
      slots_(c, glows_, RewardSlotsOpeners(c), {.showName = true}),
      uiCache_(c),
      launcher_(c, PlayerPanelOpener(c)) {
  // The red dot is worked out again when the mine energy changes, on the initial red-point event,
  // and on a level-up only if it crosses the battle level.
  dot_.On<ChangeMineEnergy>().OnEmpty(kInitRedPoint).On<LordLevelUp>([](const LordLevelUp& e) {
    return JudgeLevelUp(e.oldLevel, e.newLevel);
  });
  // Bound to life and not to built_, so energy goes on regenerating while the screen is not built.
  host.hub.ListenEmpty(kGlobalTimerStep, life, [this] { EnergyTick(); });
}

BattlePanel::~BattlePanel() = default;

// The flag decides whether OnEnable plays the cloud and sends the enter request, so it has to be
// set before CreatePanel. With false the screen just opens without a new visit.
void BattlePanel::Create(bool cloud) {
  if (!PassGate()) return;
  enterFlag_ = cloud;
  CreatePanel();
}

void BattlePanel::Awake(host::Node& root) {
  host::Binder b(root, &life);
  // Kept for filling reward slots. OnDestroy sets it to null, and the row and page fillers return
  // early when it is.
  behaviour_ = &b.behaviour();
  b.Tap(
      "BackBtn", [this](host::Node&) { OnBackClick(); }, host::ClickKind::Back);
  b.Tap("RulesBtn", [this](host::Node&) { OnRulesClick(); });
  b.Tap("LogBtn", [this](host::Node&) { OnLogClick(); });
  b.Tap("MapBtn", [this](host::Node&) { OnSmallMapClick(); });
  gemCounter_ = b.Require("Gem/Text");
  gemText_ = b.Require<host::Text>("Gem/Text");
  b.Tap("Gem/AddBtn", [this](host::Node&) { ChargeExPanelCreate(client); });
  energyText_ = b.Require<host::Text>("Energy/Text");
  if (auto icon = b.Require<host::Image>("Energy/Icon"))
    icon->sprite = host.resources.LoadSpriteFromBundle("shareicon", "小圖標_步數");
  b.Tap("Energy/AddBtn", [this](host::Node&) { OnBuyEnergy(); });
  chestTip_ = b.Require("ChestTip");
  arrow_ = b.Require("Arrow");
  boy_ = b.Require("Arrow/Boy");
  girl_ = b.Require("Arrow/Girl");
  cloud_ = b.Require("Cloud");
  chestPop_ = b.Require("ChestPop");
  monsterPop_ = b.Require("MonsterPop");
  merchantPop_ = b.Require("MerchantPop");
  energyPop_ = b.Require("EnergyPop");
  energyPrice_ = b.Require<host::Text>("EnergyPop/Price");
  energyTip_ = b.Require<host::Text>("EnergyPop/Tip");
  b.Tap("EnergyPop/Bg", [this](host::Node&) { SetShown(energyPop_, false); });
  b.Tap("EnergyPop/BuyBtn", [this](host::Node&) { OnOKBuyEnergy(); });
  b.Tap("MonsterPop/Bg", [this](host::Node&) { CloseMonsterPop(); });
  b.Tap("MonsterPop/SkipBtn", [this](host::Node&) { CloseMonsterPop(); });
  b.Tap("MonsterPop/FightBtn", [this](host::Node&) { OnChallengeMonster(); });
  b.Tap("MerchantPop/BuyBtn", [this](host::Node&) { OnBuyMerchant(); });
  b.Tap("ChestPop/AcceptBtn", [this](host::Node&) { OnChestAccept(); });
  b.Tap("Arrow", [this](host::Node&) { OnPointTipClick(); });
  chestTipText_ = b.Require<host::Text>("ChestTip");
  b.Tap("MinePop/nobody/OccupyBtn", [this](host::Node&) { OnOccupyClick(); });
  b.Tap("MinePop/their/FightBtn", [this](host::Node&) { OnAttackClick(); });
  b.Tap("MinePop/myself/SpeedBtn", [this](host::Node&) { OnSpeedUpClick(); });
  // The buttons are numbered 1 to 3 but OnExtendClick counts from 0. i is captured by value
  // because the tap comes long after the loop has ended.
  for (int i = 1; i <= 3; ++i)
    b.Tap("MinePop/myself/Extend" + std::to_string(i), [this, i](host::Node&) { OnExtendClick(i - 1); });
  uiCache_.Bind(b.Require("MonsterPop/Model/Pool"));
  b.Tap("MerchantPop/Bg", [this](host::Node&) { SetShown(merchantPop_, false); });
  minePop_ = b.Require("MinePop");
  nobody_ = b.Require("MinePop/nobody");
  myself_ = b.Require("MinePop/myself");
  their_ = b.Require("MinePop/their");
  // While the page shows an ended mine, a tap beside it does nothing; the player has to use the
  // accept button, which goes on to show the pending awards.
  b.Tap("MinePop/Bg", [this](host::Node&) {
    if (!mineEnded_) CloseMinePop();
  });
  b.Tap("MinePop/myself/AcceptBtn", [this](host::Node&) { OnMinePopAccept(); });
  logPage_ = b.Require("LogPage");
  logList_ = b.Require("LogPage/List");
  b.Tap("LogPage/Bg", [this](host::Node&) {
    SetShown(logPage_, false);
    reportContent_.clear();
  });
  sumPage_ = b.Require("SumPage");
  sumList2_ = b.Require("SumPage/List");
  b.Tap("SumPage/CloseBtn", [this](host::Node&) { OnSumCloseClick(); });
  smallMap_ = b.Require("SmallMap");
  dot2_ = b.Require("SmallMap/Dot");
  b.Tap("SmallMap/BackBtn", [this](host::Node&) { SetShown(smallMap_, false); });
  glows_.Bind(b.Require("GlowPool"));
  gameRoot_ = b.Require("mineGame");
  // Each mine page's list grows by copies of its first cell.
  for (auto [page, cells] :
       {std::pair{"MinePop/nobody", &nobodyCells_}, std::pair{"MinePop/myself", &myselfCells_},
        std::pair{"MinePop/their", &theirCells_}})
    if (host::Node* first = b.Require(std::string(page) + "/List/Viewport/Content/0").get())
      *cells = CellPool(host.scene, first->Clone(), {});

  BuildWorld();
  // The listeners below touch nodes made in Awake. They hang on built_, which OnDestroy renews as
  // well, so they do not outlive the nodes or pile up when the screen is built again.
  built_.Renew();
  host.hub.Listen<MineInfoEvent>(built_, [this](const MineInfoEvent& e) { OnMineInfo(e.body); });
  host.hub.Listen<MineFinishEvent>(built_, [this](const MineFinishEvent& e) { OnMineFinish(e.body); });
  host.hub.ListenEmpty(kGlobalTimerStep, built_, [this] { Step(); });
  // Both row prefabs are fetched before the bundle is unloaded; ShowSummary and OnLogClick need
  // them later.
  sumItem_ = host.resources.LoadAssetFromBundle(kBundle, "sumItem");
  reportItem_ = host.resources.LoadAssetFromBundle(kBundle, "reportItem");
  host.resources.UnloadAssetBundle(kBundle);
}

// Puts the world under the node tagged "MineGame", or under the screen's own root if no node has
// the tag. The MineGame component itself always sits on the screen's root. When a part is missing
// the error is logged and the method returns before the mine is bound, and the screen stays usable
// without a map.
void BattlePanel::BuildWorld() {
  host::Node* holder = host.scene.FindWithTag("MineGame");
  if (!holder) holder = gameRoot_.get();
  const host::Prefab prefab = host.resources.LoadAssetFromBundle("minegame", "MineGame");
  host.resources.UnloadAssetBundle("minegame");
  host::Node* world = prefab && holder ? host.scene.Instantiate(prefab, holder) : nullptr;
  host::Node* at = gameRoot_.get();
  if (!world || !at) {
    host.log.LogError("BattlePanel.Awake error,the mine-game root could not be made");
    return;
  }
  world->name = "MineGame";
  // The instance takes its place from the holder alone, whatever position and scale the prefab was
  // saved with.
  world->localPosition = {};
  world->localScale = {1, 1, 1};
  game_ = &at->Add<host::MineGame>(host);
  host::Node* cam = world->Find("cam");
  host::Node* map = world->Find("map");
  if (!game_ || !cam || !map) {
    host.log.LogError("BattlePanel.Awake error,the mine-game root lacks its camera or map");
    game_ = nullptr;
    return;
  }
  game_->Init(*world, *cam, *map, "", host::CameraBounds{6.25, 42.7, 37.3, 4.36},
              [this](int64_t node) { OnClickMap(node); });
  game_->onBeginDrag = [this](const host::PointerData&) { OnPointerBeginDrag(); };
  game_->onDrag = [this](const host::PointerData&) { OnPointerDrag(); };
  game_->onEndDrag = [this](const host::PointerData&) { OnPointerEndDrag(); };
  game_->onFinishCamFollow = [this] { OnFinishCamFollow(); };
  // Only the camera and the map are required. Any other node that is missing becomes an empty
  // reference instead of stopping the build.
  const auto ref = [world](std::string_view path) {
    host::Node* n = world->Find(path);
    return n ? host::NodeRef(*n) : host::NodeRef();
  };
  mine.Bind(*game_, MineNodes{.root = host::NodeRef(*world),
                              .figures = ref("heros"),
                              .objects = ref("ores"),
                              .effects = ref("effects"),
                              .pool = ref("pool"),
                              .labelPool = ref("uiroot/pool"),
                              .labelUsing = ref("uiroot/using")});
}

void BattlePanel::OnMineInfo(const host::Json& body) {
  // Pushes may arrive before the enter reply or after leaving, when there is no visit to apply
  // them to.
  if (!isInMine_) return;
  if (auto changes = mine.OnMineInfo(body)) TakeChanges(*changes);
}

// Carries out what the mine model found in a push, since the log, the toasts and the pages belong
// to the screen. The capture arguments follow the order ReportLine expects for kind 5: skin, name,
// mine key.
void BattlePanel::TakeChanges(const MineChanges& changes) {
  for (const std::string& line : changes.lines) host.log.Log(line);
  for (const auto& c : changes.captures) WriteReport(5, {Num(c.skin), c.name, Num(c.key)});
  for (const std::string& toast : changes.toasts) client.overlay().Toast(toast);
  if (changes.ownMinePopup) ShowMyselfMineInfo();
}

// The first part redraws the counters and hides every pop-up on each opening. The part after the
// enterFlag_ check runs only for a new visit. The item and confirm listeners last as long as the
// screen is enabled.
void BattlePanel::OnEnable() {
  PlainScreen::OnEnable();
  shown_ = true;
  host.hub.Listen<ChangeItem>(whileEnabled(), [this](const ChangeItem& e) {
    if (e.id != kGem) return;
    RedrawGem();
    if (host::Node* counter = gemCounter_.get())
      AuxExPanelShowFloatNum(client, counter->localPosition, e.delta);
  });
  host.hub.Listen<CloseTip01Panel>(whileEnabled(), [this](const CloseTip01Panel& e) { OnConfirm(e); });
  RedrawGem();
  SetText(energyText_, Num(energyCount_));
  HidePopups();
  SetShown(gameRoot_, true);
  const bool boy = client.Get<GameUser>().role.sex == 0;
  SetShown(boy_, boy);
  SetShown(girl_, !boy);
  if (host.audio.CanPlayBackSound()) host.audio.Init("新世界音樂");
  if (!enterFlag_) return;
  if (host::Node* cloud = cloud_.get()) {
    cloud->SetActive(true);
    host::Ref<host::SkeletalAnimator> anim(*cloud);
    if (anim) {
      // The animation ends later, when the cloud may be gone. The callbacks therefore hold a node
      // reference and look the animator up again instead of keeping a pointer.
      host::NodeRef at = cloud_;
      anim->Play("idle_2", false, [this, at] {
        host::Node* node = at.get();
        if (!node) return;
        host::Ref<host::SkeletalAnimator> again(*node);
        if (again) again->Play("idle_1", false, [at] { SetShown(at, false); });
      });
    }
  }
  // If the reply cannot be read there is no visit, so the screen closes and Exit clears any state
  // left behind.
  enterGuard_.Send(
      client.Get<Network>(), protocol::RequestMineEnter{},
      [this](const protocol::MineEnterReply& r) { OnEnterReply(r); },
      [this](const ReplyFailed&) {
        ClosePanel();
        Exit();
      });
}

// Ends what belongs to the visible screen: dragging, pop-ups, the mine page and the enter flag.
// isInMine_ is left alone, so a visit survives being hidden until Exit. Clearing enterFlag_ means
// that a later opening sends no enter request unless Create asks for one.
void BattlePanel::OnDisable() {
  PlainScreen::OnDisable();
  shown_ = false;
  fogTick_ = 0;
  dragging_ = false;
  backCamFlag = false;
  ownPopup_.Renew();
  // Fog progress since the last periodic save is written now, because the step counter was just
  // set back to 0.
  if (game_) game_->SaveNodesStatus();
  ReturnPopupModel();
  uiCache_.Empty();
  currentMine_.reset();
  mineEnded_ = false;
  enterFlag_ = false;
  SetShown(cloud_, false);
  SetShown(gameRoot_, false);
  if (host.audio.CanPlayBackSound()) host.audio.Init("主界面背景音樂");
}

void BattlePanel::OnDestroy() {
  pendingAwards_.clear();
  built_.Renew();
  behaviour_ = nullptr;
}

void BattlePanel::HidePopups() {
  for (const host::NodeRef* node : {&chestPop_, &monsterPop_, &merchantPop_, &energyPop_, &minePop_,
                                    &logPage_, &sumPage_, &smallMap_, &arrow_, &chestTip_})
    SetShown(*node, false);
  // minePop_ is hidden here without CloseMinePop, so the flag has to be dropped as well, or the
  // next mine page would ignore taps on its background.
  mineEnded_ = false;
}

void BattlePanel::RedrawGem() {
  SetText(gemText_, ConvertNum(static_cast<double>(client.Get<GameUser>().GetGem())));
}

// ---- Entering ----

void BattlePanel::OnEnterReply(const protocol::MineEnterReply& r) {
  if (!r.result.empty()) {
    host.log.LogError("BattlePanel.RequestMineEnter error,result:" + r.result);
    client.overlay().Toast(r.result);
    ClosePanel();
    Exit();
    return;
  }
  // The paths come first: WriteReport drops its line while reportPath_ is empty, and Enter passes
  // fogPath_ to the map.
  FormPaths();
  if (!r.awards.empty()) EndedWhileAway(r);
  // Someone took the mine only if the reply names them. Without a name or a mine key there is
  // nothing for a kind 4 line to say.
  if (r.info && r.key != 0) WriteReport(4, {Num(r.key), r.info->name, Num(r.info->grade)});
  Enter(r);
}

// Handles a mine that ended before this entry: it stores the awards for the accept button, reports
// the gems, shows the ended page and asks for the harvest. A named taker selects the "plundered"
// wording, no name the "completed" one.
void BattlePanel::EndedWhileAway(const protocol::MineEnterReply& r) {
  int64_t key = r.key;
  if (key == 0) {
    host.log.LogError("BattlePanel.RequestMineEnter error,the ended mine's key is 0; read as 1");
    key = 1;
  }
  pendingAwards_.clear();
  for (const auto& [id, count] : r.awards) pendingAwards_.push_back({.id = id, .count = count});
  const std::string reason =
      r.info ? "新世界礦石[" + Num(key) + "]被[" + r.info->name + "]掠奪" : "礦石[" + Num(key) + "]自然完成";
  GemReport(r.awards, reason);
  ShowEndedMine(key, r.info.has_value(), r.awards);
  // The gems were reported just above, so no key is passed and the harvest reply does not report
  // them a second time. These awards also stay out of this visit's summary.
  Harvest(false, std::nullopt, std::nullopt);
}

void BattlePanel::FormPaths() {
  // From the role's id alone, a whole number: no text of the server's reaches a path.
  const int64_t role = client.Get<GameUser>().role.id;
  const auto fog = host::MineGame::FogPathFor(role);
  const auto report = host::MineGame::ReportPathFor(role);
  // The two paths are set together or not at all. When both are empty, WriteReport writes nothing
  // and the log page shows one blank row.
  if (fog && report) {
    fogPath_ = *fog;
    reportPath_ = *report;
    return;
  }
  host.log.LogError("BattlePanel.Enter error,role id " + Num(role) +
                    " names no file; the map runs in memory");
  fogPath_.clear();
  reportPath_.clear();
}

void BattlePanel::Enter(const protocol::MineEnterReply& r) {
  // Set before InitStand starts, because the coroutine gives up as soon as it finds this false.
  isInMine_ = true;
  purchases_ = r.count;
  energyCount_ = r.energy;
  attack_ = r.attack;
  occupy_ = r.occupy;
  pos_ = r.pos;
  refresh_ = r.refresh;
  SetText(energyText_, Num(energyCount_));
  client.Get<GameUser>().SaveMineEnergy(r.energy);
  mine.inside = true;
  mine.InitAssetCache();
  if (game_) {
    // The path has to be in place before the node status is initialised, so that the status
    // belongs to this role.
    game_->SetFogPath(fogPath_);
    game_->InitNodesStatus(r.refresh);
  }
  // Ends an InitStand left over from an earlier visit; otherwise two of them could place the
  // player.
  visit_.Renew();
  host.coroutines.Start(visit_, InitStand(r.pos, r.energy, r.attack, r.occupy));
}

// Waits frame by frame until the world exists, then places the player and the effects at the birth
// nodes. The player may leave during any wait, so isInMine_ is tested again after each one.
host::Coroutine BattlePanel::InitStand(int64_t pos, int64_t energy, int64_t attack, int64_t occupy) {
  while (!mine.world) {
    co_await host::WaitFrames(1);
    if (!isInMine_) co_return;
  }
  GameUser& user = client.Get<GameUser>();
  MinerInfoStruct info{.skin = user.role.icon,
                       .name = user.role.name,
                       .guild = "待定",
                       .level = user.GetLordLevel(),
                       .power = user.GetTotalBattlePower(),
                       .grade = user.GetLordQuality().value_or(1)};
  // Zero or a negative value means no occupied mine and is passed on as -1; a real key such as 12
  // goes through unchanged.
  mine.MakeSelf(user.role.id, pos, std::move(info), energy, attack, occupy > 0 ? occupy : -1);
  mine.HightLightStand(pos);
  // One effect is spawned per frame, so the work is spread out and not done all at once.
  for (int64_t node : client.Get<Parser>().GetMapBirths()) {
    mine.SpawnTransmitEffect(node);
    co_await host::WaitFrames(1);
    if (!isInMine_) co_return;
  }
  if (NewbieExPanelIsOpenning(client)) NewbieExPanelShowStepGuide(client, user.role.newbie);
}

// Ends the visit and drops its state. Renewing visit_ stops an InitStand that is still waiting,
// and the emptied summary keeps these awards from appearing in the next visit.
void BattlePanel::Exit() {
  isInMine_ = false;
  mine.inside = false;
  visit_.Renew();
  ownPopup_.Renew();
  dragging_ = false;
  if (game_) game_->ForgetNodesStatus();
  mine.Clear();
  sumAwards_.clear();
  currentMine_.reset();
}

// ---- Leaving ----

void BattlePanel::OnBackClick() {
  // With nothing gained the player leaves at once. Otherwise the summary comes first, and its
  // close button calls Leave.
  if (sumAwards_.empty()) {
    Leave();
    return;
  }
  ShowSummary();
}

void BattlePanel::OnSumCloseClick() { Leave(); }

void BattlePanel::Leave() {
  // The panel closes before Exit runs, so a save made by OnDisable during the close still finds
  // the node status that Exit then forgets.
  const auto left = [this] {
    SetShown(sumPage_, false);
    ClosePanel();
    Exit();
  };
  // The reply's content is not looked at, and an unreadable reply leaves as well, so the player is
  // not held on the map by a bad answer.
  leaveGuard_.Send(
      client.Get<Network>(), protocol::RequestMineLeave{},
      [left](const protocol::MineLeaveReply&) { left(); }, [left](const ReplyFailed&) { left(); });
}

// Tells callers whether to stop handling a reply. An empty result is a success. "NEW" means the
// mine area was refreshed, so the player is told and sent out through OnBackClick, which may show
// the summary first. Any other text is shown as it came.
bool BattlePanel::Refused(const std::string& result) {
  if (result.empty()) return false;
  if (result != "NEW") {
    client.overlay().Toast(result);
    return true;
  }
  client.overlay().Toast(kRefreshed);
  if (!isInMine_) host.log.LogError("BattlePanel error,\"NEW\" while not inside the map");
  OnBackClick();
  return true;
}

std::vector<std::pair<int64_t, int64_t>> BattlePanel::SumAwards() const {
  return {sumAwards_.begin(), sumAwards_.end()};
}

void BattlePanel::AddToSummary(int64_t id, int64_t count) {
  // Keeping out counts of zero or less means that a non-empty sumAwards_ always stands for a real
  // gain, which OnBackClick relies on.
  if (count <= 0) return;
  sumAwards_[id] += count;
}

void BattlePanel::AddToSummary(const host::Json& awards) {
  for (const Reward& r : ReadRewards(host.log, &awards, "BattlePanel.sumAwards")) AddToSummary(r.id, r.count);
}

void BattlePanel::ShowSummary() {
  // The rows are filled from this copy, so a harvest that arrives while the page is open cannot
  // shift the items under the scroll view.
  sumList_ = SumAwards();
  SetShown(sumPage_, true);
  const int n = static_cast<int>(sumList_.size());
  // Five awards to a row, rounded up: 11 awards give 10 / 5 + 1 = 3 rows. Zero is handled apart,
  // because -1 / 5 is 0 in C++ and would give one empty row.
  const int rows = n == 0 ? 0 : (n - 1) / 5 + 1;
  if (host::Node* list = sumList2_.get())
    host.scene.StartScrollView(
        *list, sumItem_, [this](host::Node& row, int index) { FillSumRow(row, index); }, rows);
}

void BattlePanel::FillSumRow(host::Node& row, int index) {
  if (!behaviour_) return;
  std::vector<Reward> awards;
  // Row 2 starts at award 10 and takes up to five; the last row may hold fewer.
  for (std::size_t i = static_cast<std::size_t>(index) * 5; i < sumList_.size() && awards.size() < 5; ++i)
    awards.push_back({.id = sumList_[i].first, .count = sumList_[i].second});
  slots_.Fill(*behaviour_, row, awards);
}

// ---- The step ----

void BattlePanel::Step() {
  if (!isInMine_) return;
  // Counted for the whole visit, even while no world exists, so the fog is saved once every
  // kFogSaveSeconds steps.
  if (++fogTick_ >= kFogSaveSeconds) {
    fogTick_ = 0;
    if (game_) game_->SaveNodesStatus();
  }
  if (!mine.world) return;
  // The countdowns move on whether or not a mine page is open; the rest of the step only redraws
  // the time on an open page.
  mine.world->CountDown();
  if (!currentMine_ || !minePop_.get() || !minePop_.get()->activeSelf()) return;
  const MineSpotStruct* spot = CurrentMine();
  if (!spot || !spot->IsOccupied()) return;
  const bool own = spot->uid == client.Get<GameUser>().role.id;
  // The page of an ended mine either hides the time or says that the mine has fallen, and a
  // countdown must not overwrite that.
  if (own && mineEnded_) return;
  if (host::Node* page = (own ? myself_ : their_).get())
    SetCellText(*page, "Time", "占領時間:" + ConvertTime(static_cast<double>(spot->countdown)));
}

// ---- Pages ----

void BattlePanel::OnRulesClick() {
  const auto row = client.Get<Parser>().GetRules(ConfigKey(int64_t{1}));
  const std::string text = row ? row->String("onepiece").value_or("") : "";
  AuxExPanelShowHelpPage(client, "礦區規則", text);
}

void BattlePanel::OnLogClick() {
  reportContent_.clear();
  // The report is read only when there is a map component and a path; otherwise the text is empty.
  const std::string text =
      game_ && !reportPath_.empty() ? game_->ReadBattleReport(reportPath_, kReportLimit) : std::string();
  std::size_t from = 0;
  // Splits the text at line breaks and keeps what follows the last one, so "a\nb\n" gives "a", "b"
  // and an empty line, and an empty report gives one empty row.
  while (true) {
    const std::size_t at = text.find('\n', from);
    reportContent_.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  SetShown(logPage_, true);
  if (host::Node* list = logList_.get())
    host.scene.StartScrollView(
        *list, reportItem_, [this](host::Node& row, int index) { FillReportRow(row, index); },
        static_cast<int>(reportContent_.size()));
}

void BattlePanel::FillReportRow(host::Node& row, int index) {
  const std::string line =
      index >= 0 && index < static_cast<int>(reportContent_.size()) ? reportContent_[index] : std::string();
  SetCellText(row, "Text", line);
}

void BattlePanel::OnSmallMapClick() {
  if (!mine.world || !mine.self || !game_) return;
  const host::Vec3 at = game_->GetNodePos(mine.self->pos);
  SetShown(smallMap_, true);
  // A linear mapping from world to page position. World x 24.46958 lands on 0, and 20.48 further
  // right on 345; world y 20.84164 lands on -35, and 20.48 further up on 425.
  if (host::Node* dot = dot2_.get())
    dot->localPosition = {345 * (at.x - 24.46958) / 20.48, -35 + 460 * (at.y - 20.84164) / 20.48, 0};
}

// ---- The battle log ----

std::string BattlePanel::GetMineName(int64_t key) const {
  const MineRow* row = client.Get<Parser>().Records().Rows().Mine(key);
  if (!row) return "";
  const std::string& name = row->name;
  static constexpr std::string_view kColours[] = {"#20ff2d", "#1ad2ff", "#e274ff", "#ffeb3e", "#ff3f4a"};
  const int64_t quality = row->quality;
  // Guards the index below, where quality 3 picks the third colour, "#e274ff". An unknown key
  // returns an empty name silently, while a quality outside 1 to 5 is also logged.
  if (quality < 1 || quality > 5) {
    host.log.LogError("BattlePanel.GetMineName error,quality:" + Num(quality) + ",key:" + Num(key));
    return "";
  }
  return Coloured(kColours[quality - 1], name);
}

std::string BattlePanel::ReportLine(int kind, const std::vector<std::string>& a) const {
  // A missing argument reads as empty text and one that is not a number as 0, so a short list
  // leaves gaps in the line but never reads past its end.
  const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
  const auto whole = [&arg](std::size_t i) {
    const auto n = host::ParseInt(arg(i));
    return n.value_or(0);
  };
  const ConfigRows& rows = client.Get<Parser>().Rows();
  host::LogSink& log = host.log;
  constexpr std::string_view kRed = "#ff3f4a", kGreen = "#28ff00";
  switch (kind) {
    case 1:  // monster hero, its level, item, count
      return "◆擊敗野怪『" + GetHeroName(log, rows, whole(0), std::nullopt, whole(1) + 1) + "』，獲得『" +
             GetItemName(log, rows, whole(2)) + "』 " + arg(3) + "個";
    case 2:  // chest item, item, count
      return "◆拾取『" + GetItemName(log, rows, whole(0)) + "』，獲得『" + GetItemName(log, rows, whole(1)) +
             "』 " + arg(2) + "個";
    case 3:  // goods item, count
      return "◆巧遇神秘商人，購得『" + GetItemName(log, rows, whole(0)) + "』 " + arg(1) + "個";
    case 4:  // mine key, attacker name, attacker grade
      // The arguments of this kind carry no skin, so PlayerName gets 0 for it and the attacker's
      // grade as an extra value.
      return "◆" + Coloured(kRed, "我方") + "『" + GetMineName(whole(0)) + "』" + Coloured(kRed, "被") +
             "『" + PlayerName(log, rows, 0, arg(1), whole(2)) + "』" + Coloured(kRed, "攻破");
    case 5:  // occupant skin, occupant name, mine key
      return "◆" + Coloured(kGreen, "成功占領") + "『" + PlayerName(log, rows, whole(0), arg(1)) + "』" +
             Coloured(kGreen, "的") + "『" + GetMineName(whole(2)) + "』";
    case 6:
      return "◆" + Coloured(kRed, "進攻") + "『" + PlayerName(log, rows, whole(0), arg(1)) + "』" +
             Coloured(kRed, "的") + "『" + GetMineName(whole(2)) + "』" + Coloured(kRed, "失敗");
    default:
      host.log.LogError("BattlePanel.ReportLine error,kind:" + Num(kind));
      return "";
  }
}

// Builds the line for a kind and appends it to the role's report. An unknown kind gives an empty
// line, and then nothing is written, as when there is no map or no path.
void BattlePanel::WriteReport(int kind, const std::vector<std::string>& args) {
  const std::string line = ReportLine(kind, args);
  if (line.empty() || !game_ || reportPath_.empty()) return;
  game_->SaveBattleReport(reportPath_, line);
}

// ---- Harvest and the end of a mine ----

void BattlePanel::Harvest(bool intoSummary, std::optional<int64_t> key, std::optional<std::string> taker) {
  // One harvest request runs at a time. Calls made meanwhile only set a flag, so three of them
  // still lead to a single repeat after the reply.
  if (harvestGuard_.Busy()) {
    harvestAgain_ = true;
    return;
  }
  // Runs after every outcome: success, refusal or an unreadable reply. The flag is cleared before
  // Harvest is called again; left set, it would start another request after each reply without
  // end. The repeat has no key, so it reports no gems.
  const auto settle = [this] {
    if (!harvestAgain_) return;
    harvestAgain_ = false;
    Harvest(true, std::nullopt, std::nullopt);
  };
  harvestGuard_.Send(
      client.Get<Network>(), protocol::RequestMineHarvest{},
      [this, intoSummary, key, taker, settle](const protocol::MineHarvestReply& r) {
        if (!Refused(r.result)) {
          AwardsView::IntoBag(AwardsView::Factor(client, &r.awards.get()));
          // Without a key nothing is reported to the SDK. With one, the reason names the taker if
          // there is one and otherwise says that the mine was completed.
          if (key)
            GemReport(r.awards, taker ? "新世界礦石[" + Num(*key) + "]被[" + *taker + "]掠奪"
                                      : "新世界礦石[" + Num(*key) + "]完成");
          if (intoSummary) AddToSummary(r.awards);
        }
        settle();
      },
      [settle](const ReplyFailed&) { settle(); });
}

void BattlePanel::OnMineFinish(const host::Json& body) {
  const auto d = protocol::MineFinishBody::Decode(body);
  if (!d) {
    host.log.LogError("NotifyMineFinish dropped: " + d.error());
    return;
  }
  const protocol::MineFinishBody& f = *d;
  // The harvest goes out whether or not the map is on screen; only the page and the log lines
  // below need a visible visit.
  Harvest(true, f.key, f.info ? std::optional<std::string>(f.info->name) : std::nullopt);
  if (!isInMine_ || !shown_) return;
  // Replaces awards the player has not accepted yet, so the accept button shows those of the
  // latest mine.
  pendingAwards_.clear();
  for (const auto& [id, count] : f.awards)
    if (count > 0) pendingAwards_.push_back({.id = id, .count = count});
  ShowEndedMine(f.key, f.info.has_value(), f.awards);
  if (mine.self) {
    mine.self->SetOccupyingMine();
    // Only a player whose mine was taken is moved, and only if the push names a positive node.
    if (f.info && f.rebirth > 0) mine.JumpMiner(*mine.self, f.rebirth);
  }
  if (f.info) WriteReport(4, {Num(f.key), f.info->name, Num(f.info->grade)});
  // Without a current mine, Step leaves the time on the page alone.
  currentMine_.reset();
}

void BattlePanel::ShowEndedMine(int64_t key, bool taken,
                                const std::vector<std::pair<int64_t, int64_t>>& awards) {
  GameUser& user = client.Get<GameUser>();
  SetShown(minePop_, true);
  SetShown(nobody_, false);
  SetShown(their_, false);
  SetShown(myself_, true);
  // From here on a tap on the background is ignored and Step leaves the time alone, until
  // CloseMinePop or HidePopups clears the flag.
  mineEnded_ = true;
  host::Node* page = myself_.get();
  if (!page) return;
  const MineRow* row = client.Get<Parser>().Records().Rows().Mine(key);
  SetCellText(*page, "Title", row ? row->name : std::string());
  SetCellText(*page, "Level", "等級：" + Num(user.GetLordLevel()));
  SetCellText(*page, "Power", "戰力：" + Num(user.GetTotalBattlePower()));
  // The lord's name is the player's own text, so it is escaped to keep its characters from acting
  // as rich text tags.
  SetCellText(*page, "Name", EscapeRichText(user.GetLordName()));
  ShowCellPart(*page, "Time", taken);
  if (taken) SetCellText(*page, "Time", "占領礦區已被攻陷");
  for (const char* part : {"SpeedBtn", "Extend1", "Extend2", "Extend3"}) ShowCellPart(*page, part, false);
  ShowCellPart(*page, "AcceptBtn", true);
  std::vector<Reward> shown;
  for (const auto& [id, count] : awards)
    if (count > 0) shown.push_back({.id = id, .count = count});
  FillPageList(*page, myselfCells_, shown);
}

// Shared by the mine pages, each with its own pool of cells. At least one cell is made even for an
// empty award list, so the page keeps an empty slot.
void BattlePanel::FillPageList(host::Node& page, CellPool& cells, const std::vector<Reward>& awards) {
  host::Node* content = page.Find("List/Viewport/Content");
  if (!content || !behaviour_) return;
  const std::vector<host::Node*> made =
      cells.RebuildChildren(*content, static_cast<int>(std::max<std::size_t>(awards.size(), 1)));
  slots_.Fill(*behaviour_, made, awards);
}

// Closing the page leaves pendingAwards_ untouched, so the list can still be built afterwards. The
// items reach the bag through Harvest; this only shows them. The list is then cleared, so it is
// not shown twice.
void BattlePanel::OnMinePopAccept() {
  CloseMinePop();
  if (!pendingAwards_.empty()) {
    host::Json list = host::Json::array();
    for (const Reward& r : pendingAwards_) list.push_back({{"id", r.id}, {"count", r.count}, {"hid", 0}});
    AuxExPanelShowPropPage(client, list, std::string("收獲物品"), std::string(), std::string());
  }
  pendingAwards_.clear();
}

void BattlePanel::CloseMinePop() {
  SetShown(minePop_, false);
  mineEnded_ = false;
  currentMine_.reset();
}

// Adds up the gem entries of an award list and reports them once as a total. A list without gems
// reports nothing. The overload below does the same for decoded pairs.
void BattlePanel::GemReport(const host::Json& awards, const std::string& reason) const {
  int64_t gems = 0;
  for (const Reward& r : ReadRewards(host.log, &awards, "BattlePanel.gems"))
    if (r.id == kGem) gems += r.count;
  if (gems > 0) host.sdk.OnTDReward(static_cast<double>(gems), reason);
}

void BattlePanel::GemReport(const std::vector<std::pair<int64_t, int64_t>>& awards,
                            const std::string& reason) const {
  int64_t gems = 0;
  for (const auto& [id, count] : awards)
    if (id == kGem) gems += count;
  if (gems > 0) host.sdk.OnTDReward(static_cast<double>(gems), reason);
}

// ---- Energy ----

bool BattlePanel::ComputeDot() {
  GameUser& user = client.Get<GameUser>();
  const bool on = user.GetLordLevel() >= LevelLimit::Battle && user.GetMineEnergy() >= MineEnergyRules::kFull;
  // With the dot on, energy is full, so progress towards the next point is dropped and
  // regeneration starts from zero once energy is spent.
  if (on) regen_ = 0;
  return on;
}

// Counts timer steps while energy is below full and adds one point for every kPointSeconds of
// them. At full energy it returns before counting, so no steps are stored up.
void BattlePanel::EnergyTick() {
  GameUser& user = client.Get<GameUser>();
  const int64_t energy = user.GetMineEnergy();
  if (energy >= MineEnergyRules::kFull) return;
  if (++regen_ < MineEnergyRules::kPointSeconds) return;
  regen_ -= MineEnergyRules::kPointSeconds;
  user.SaveMineEnergy(energy + 1);
}

// True only when the level passes the limit: with a limit of 20, going from 19 to 21 counts, but
// 21 to 22 does not.
bool BattlePanel::JudgeLevelUp(int64_t oldLevel, int64_t newLevel) {
  return oldLevel < LevelLimit::Battle && newLevel >= LevelLimit::Battle;
}

namespace {

// The number of energy purchases the VIP level allows. A missing row or column gives 0, which
// leaves no price and makes OnOKBuyEnergy refuse.
int64_t MovePoint(Client& c) {
  const auto row = c.Get<Parser>().GetVip(ConfigKey(c.Get<GameUser>().GetVipLevel()));
  return row ? row->Int("movepoint").value_or(0) : 0;
}

// A missing row gives an empty list, for which Price finds no entry.
std::vector<int64_t> MoveCosts(Client& c) {
  const MinemoveRow* row = c.Get<Parser>().Records().Rows().Minemove(1);
  return row ? row->cost : std::vector<int64_t>{};
}

}  // namespace

// Opens the page even when no price is found and leaves the price blank. The remaining count is
// held at 0, so allowed 3 with 4 purchases reads 0/3.
void BattlePanel::OnBuyEnergy() {
  const int64_t allowed = MovePoint(client);
  const auto price = MineEnergyRules::Price(MoveCosts(client), purchases_, allowed);
  SetText(energyPrice_, price ? Num(*price) : std::string());
  SetText(energyTip_,
          "今日剩余購買次數:" + Num(std::max<int64_t>(allowed - purchases_, 0)) + "/" + Num(allowed));
  SetShown(energyPop_, true);
}

void BattlePanel::OnOKBuyEnergy() {
  // The page can be opened with no purchases left, so the limit is checked here before anything is
  // sent.
  if (purchases_ >= MovePoint(client)) {
    client.overlay().Toast("今日購買次數已達上限，請提升VIP等級");
    return;
  }
  buyGuard_.Send(client.Get<Network>(), protocol::RequestMineBuyEnergy{},
                 [this](const protocol::MineBuyEnergyReply& r) {
                   if (Refused(r.result)) return;
                   // The amount taken comes from the reply, not from the price shown. Gems, energy
                   // and the purchase count change only after the server has accepted, so a
                   // refusal leaves them as they were.
                   client.Get<GameUser>().AddGem(-r.gem);
                   host.sdk.OnTDPurchase("新世界行動力購買", 1, static_cast<double>(r.gem));
                   energyCount_ += MineEnergyRules::kBought;
                   SetText(energyText_, Num(energyCount_));
                   ++purchases_;
                   SetShown(energyPop_, false);
                 });
}

}  // namespace client
