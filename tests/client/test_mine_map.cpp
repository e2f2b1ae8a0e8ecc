// The mine map's layer on the host's component: the stand highlight and its scan over the shipped map,
// steps and jumps on the virtual clock, the model and label pools, and the driver's taps and drags.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "client/data/Parser.h"
#include "client/data/TableRows.h"
#include "client/records/RecordRows.h"
#include "client/view/mine/Mine.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/minegame/MineDriver.h"
#include "host/minegame/MineGame.h"
#include "host/scene/Animation.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "host/services/HostResources.h"
#include "support/MineScene.h"
#include "support/TestClient.h"

namespace {

using host::Json;

// Counts the LoadAssetFromBundle calls recorded so far; each comparison adds 0 or 1. The figure
// keeps growing over a test, so callers take it before and after a step and compare the two.
std::size_t Loads(testsupport::TestClient& tc) {
  std::size_t n = 0;
  for (const auto& call : tc.host->resources.Calls()) n += call.op == "LoadAssetFromBundle";
  return n;
}

// One entry of the protos list. A test passes {} for each kind it has nothing to put in.
Json Group(Json treasures, Json monsters, Json merchants, Json mines) {
  return {{"treasures", treasures}, {"monsters", monsters}, {"merchants", merchants}, {"mines", mines}};
}

// One entry of the ps list. In the pushes below behave 0 enters, -1 leaves and 7 jumps to pos. The
// skin decides which model is needed, so two figures left at the default 50210 can share one
// pooled model.
Json Figure(int64_t id, int64_t behave, int64_t pos, int64_t skin = 50210) {
  return {{"id", id},
          {"behave", behave},
          {"pos", pos},
          {"info", {{"skin", skin}, {"name", "赤月"}, {"grade", 4}}}};
}

// The peer's first push for the account "miner" standing on 2081.
Json FirstPush() {
  // Two chests claim 2145, to show that the first, 5401, stays. 2405, 2341 and 2093 lie outside
  // the three rings around 2081, so their things are built but hidden. A row is 64 nodes, so 1889
  // is three rows below the stand (2081 - 192) and just inside the rings.
  return {{"protos",
           {Group({{{"pos", 2145}, {"chest", 5401}},
                   {{"pos", 2145}, {"chest", 5402}},
                   {{"pos", 2209}, {"chest", 5402}},
                   {{"pos", 2405}, {"chest", 5411}}},
                  {{{"pos", 2017}, {"hero", 50020}, {"level", 2}}}, {{{"pos", 2016}, {"key", 3}}},
                  {{{"pos", 2083}, {"key", 2}, {"uid", 0}},
                   {{"pos", 1889}, {"key", 3}, {"uid", 9}, {"name", "赤月"}, {"skin", 50210}},
                   {{"pos", 2093}, {"key", 1}, {"uid", 0}}})}},
          {"ps", {Figure(9, 0, 2018), Figure(10, 0, 2341, 90010)}}};
}

struct MineMapTest : ::testing::Test {
  // Declared first and so destroyed last: the scene and the mine are built on its client and host.
  testsupport::TestClient tc;
  host::Node* root = nullptr;
  host::Node* map = nullptr;
  host::Node* camera = nullptr;
  host::MineGame* game = nullptr;
  std::unique_ptr<client::Mine> mine;
  // Written by the tap callback given to the scene, so it is declared before the scene and
  // outlives it.
  std::vector<int64_t> taps;

  std::unique_ptr<testsupport::MineScene> scene;

  void SetUp() override {
    tc.Boot();
    scene = std::make_unique<testsupport::MineScene>(*tc.client, tc.client->host,
                                                     [this](int64_t n) { taps.push_back(n); });
    root = scene->root;
    map = scene->map;
    camera = scene->camera;
    game = scene->game;
    // Ownership moves out of the scene here; from now on the mine is reached through this member
    // and not through scene->mine.
    mine = std::move(scene->mine);
    // Comes before the first push. The pool test repeats it after Clear, ahead of its second
    // Enter.
    mine->InitAssetCache();
    game->InitNodesStatus(1767196800);
    mine->inside = true;
  }
  // The order counts: the highlight asks what stands on each node, so the push must have filled
  // the world before the rings are lit. A failing ASSERT leaves this helper but not the test that
  // called it.
  void Enter() {
    ASSERT_TRUE(mine->OnMineInfo(FirstPush()));
    mine->MakeSelf(777, 2081, {.skin = 50020, .name = "青鋒", .grade = 3}, 86);
    mine->HightLightStand(2081);
  }
  // Asks activeInHierarchy, so a model under an inactive parent counts as hidden. A missing node
  // gives false too; a false result alone does not prove that a model was made.
  bool Shown(const client::MineModel& m) const {
    const host::Node* n = m.node.get();
    return n && n->activeInHierarchy();
  }
};

TEST_F(MineMapTest, TheStandLightsThreeRingsAndTheFogDecidesWhatShows) {
  Enter();
  // The stand and its six neighbours: 2145 above, 2017 below, 2080 and 2016 to the left, 2082 and
  // 2018 to the right. Status 2 is the stand, 3 a neighbour one can step to, 1 a lit node that
  // cannot be stepped on. 2018 stays at 3 although figure 9 stands there.
  struct Case {
    int64_t node;
    int status;
  };
  // Chests, monsters, merchants and path cells stop status 3; a figure or a mine does not.
  for (const Case& c :
       std::vector<Case>{{2081, 2}, {2082, 3}, {2018, 3}, {2145, 1}, {2080, 1}, {2016, 1}, {2017, 1}})
    EXPECT_EQ(game->GetNodeStatus(c.node), c.status) << c.node;
  // Vectors are compared, so the order counts as well: 2018 comes before 2082. The other four
  // neighbours are blocked and land in the rest.
  const auto [walkable, rest] = mine->GetWalkableAround(2081);
  EXPECT_EQ(walkable, (std::vector<int64_t>{2018, 2082}));
  EXPECT_EQ(rest.size(), 34u);  // with the walkable two, the 36 nodes of the three rings
  // The set drops duplicates, so 2 + 34 giving 36 shows that no node is in both lists. The rings
  // hold 6 + 12 + 18 nodes.
  std::set<int64_t> all(walkable.begin(), walkable.end());
  all.insert(rest.begin(), rest.end());
  EXPECT_EQ(all.size(), 36u);
  for (int64_t n : all) EXPECT_LE(host::HexGrid::Distance(2081, n), 3);
  // Under the fog: the chest on 2405, 玄武 on 2341 and the mine on 2093; in sight: the rest near by.
  client::NotifyMineInfo& w = *mine->world;
  EXPECT_FALSE(Shown(w.treasures.at(2405).model));
  EXPECT_FALSE(Shown(w.miners.at(10).model));
  EXPECT_FALSE(Shown(w.mines.at(2093).model));
  EXPECT_TRUE(Shown(w.treasures.at(2145).model));
  EXPECT_TRUE(Shown(w.miners.at(9).model));
  EXPECT_TRUE(Shown(w.mines.at(2083).model));
  EXPECT_TRUE(Shown(mine->self->model));
  EXPECT_EQ(w.treasures.at(2145).chest, 5401);
  // What the map draws follows at `Refresh` only.
  EXPECT_EQ(game->Fog().Drawn(2082), 3);
  // The status changes at once, while the drawn fog keeps the old 3 until Refresh copies it over.
  game->SetNodeStatus(2082, 1);
  EXPECT_EQ(game->Fog().Drawn(2082), 3);
  game->Refresh();
  EXPECT_EQ(game->Fog().Drawn(2082), 1);
  // Positions: the depth is the height.
  const host::Vec3 at = mine->GetNodePos(2081);
  EXPECT_DOUBLE_EQ(at.z, at.y);
  // The way back from a position to its node must land on the node it came from.
  EXPECT_EQ(game->ConvertPosToId(at), 2081);
}

TEST_F(MineMapTest, StepsGlideOnTheClockAndJumpsPlaceAtOnce) {
  Enter();
  client::MinerStruct& self = *mine->self;
  host::Node* model = self.model.node.get();
  ASSERT_NE(model, nullptr);
  // Direction 6 is the upper right, from 2081 to 2082. The logical pos changes at once and the
  // model follows on the clock, so code that reads pos during a glide already gets the target
  // node.
  ASSERT_TRUE(mine->StepMiner(self, 6));
  EXPECT_EQ(self.pos, 2082);
  EXPECT_TRUE(self.moving);
  EXPECT_TRUE(self.facingRight);
  ASSERT_NE(self.model.main.get(), nullptr);
  EXPECT_EQ(self.model.main->clip(), "walk_1");
  // Still under way after 0.3 and finished by 0.7 in total; the clip changes from walk_1 to idle_1
  // on arrival.
  tc.Advance(0.3);
  EXPECT_TRUE(self.moving);
  EXPECT_NE(model->localPosition, mine->GetNodePos(2082));
  tc.Advance(0.4);
  EXPECT_FALSE(self.moving);
  EXPECT_EQ(model->localPosition, mine->GetNodePos(2082));
  EXPECT_EQ(self.model.main->clip(), "idle_1");
  // Arrival moves the light: the new node is the stand, and the old one, a free neighbour, becomes
  // walkable.
  EXPECT_EQ(game->GetNodeStatus(2082), 2);
  EXPECT_EQ(game->GetNodeStatus(2081), 3);
  // The label went along, 0.7 above.
  EXPECT_NEAR(self.label.node->localPosition.y, mine->GetNodePos(2082).y + 0.7, 1e-9);

  // Direction 3, the lower left, undoes the step. Facing left is drawn by mirroring the animation.
  ASSERT_TRUE(mine->StepMiner(self, 3));
  EXPECT_EQ(self.pos, 2081);
  EXPECT_FALSE(self.facingRight);
  EXPECT_TRUE(self.model.main->flipX);
  // Lets the glide finish, so that the refused step below starts from a figure at rest.
  tc.Advance(0.7);
  // A direction outside 1 to 6 moves nothing and says so.
  EXPECT_FALSE(mine->StepMiner(self, 9));
  EXPECT_EQ(tc.LastToast(), "移動方向錯誤！");

  // Another figure steps out of sight: hidden once it arrives.
  ASSERT_TRUE(mine->OnMineInfo({{"ps", {Figure(9, 7, 2405)}}}));
  // Behave 7 places the figure without a glide, which is why no time has to pass before these
  // checks. 2405 is outside the lit rings, so the model hides but still gets its position.
  EXPECT_EQ(mine->world->miners.at(9).pos, 2405);
  EXPECT_FALSE(Shown(mine->world->miners.at(9).model));
  EXPECT_EQ(mine->world->miners.at(9).model.node->localPosition, mine->GetNodePos(2405));

  // The player's jump: placed at once, the left node and its walkable ring back to 1.
  const int64_t from = self.pos;
  // 2273 is three rows above 2081 (2081 + 192), so the node left behind is no longer a neighbour
  // and cannot stay at 3.
  mine->JumpMiner(self, 2273);
  EXPECT_EQ(model->localPosition, mine->GetNodePos(2273));
  EXPECT_EQ(game->GetNodeStatus(from), 1);
  EXPECT_EQ(game->GetNodeStatus(2273), 2);
}

TEST_F(MineMapTest, ModelsComeFromTheirPoolsAndAllGoBackOnLeaving) {
  Enter();
  client::NotifyMineInfo& w = *mine->world;
  // A leaving and an entering figure with one portrait share one model.
  host::Node* left = w.miners.at(9).model.node.get();
  // Taken before the push, so the check below sees just the loads which the swap of figures
  // causes.
  const std::size_t loads = Loads(tc);
  ASSERT_TRUE(mine->OnMineInfo({{"ps", {Figure(9, -1, 2018), Figure(11, 0, 2082)}}}));
  // The same node address shows that the model came back from the pool; the unchanged count shows
  // that no prefab was loaded for it.
  EXPECT_EQ(w.miners.at(11).model.node.get(), left);
  EXPECT_EQ(Loads(tc), loads);
  // A chest whose model the bundle lacks shows the model of chest 5411, under its own name.
  ASSERT_TRUE(mine->OnMineInfo({{"protos", {Group({{{"pos", 2146}, {"chest", 5005}}}, {}, {}, {})}}}));
  EXPECT_TRUE(tc.Logged(host::LogLevel::Error, "GetTreasurePrefab error"));
  ASSERT_NE(w.treasures.at(2146).model.node.get(), nullptr);
  auto* source = w.treasures.at(2146).model.node->Get<host::AssetSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->name, "黃金寶箱");
  // The merchant's model and the portal effect.
  EXPECT_NE(w.merchants.at(2016).model.node.get(), nullptr);
  // The effect is filed in the world under its node, so Clear has to give it back along with the
  // other models.
  mine->SpawnTransmitEffect(2273);
  EXPECT_NE(w.transmitEffects.at(2273).model.node.get(), nullptr);
  // Both counts must be above zero here, or the zeros after Clear would prove nothing.
  EXPECT_GT(mine->ModelsInUse(), 0u);
  EXPECT_GT(mine->LabelsInUse(), 0u);

  // Clear also drops the world, so w refers to nothing from here on and must not be used again.
  mine->Clear();
  EXPECT_EQ(mine->ModelsInUse(), 0u);
  EXPECT_EQ(mine->LabelsInUse(), 0u);
  EXPECT_FALSE(mine->world);
  // Entering again loads no prefab a second time.
  const std::size_t before = Loads(tc);
  // The loaded prefabs outlive Clear: the same entry needs models again but adds no load.
  mine->InitAssetCache();
  Enter();
  EXPECT_EQ(Loads(tc), before);
}

TEST_F(MineMapTest, TheDriverTapsNodesAndDragsTheMapUnlessAPopupCovers) {
  // No push has been made: a tap reaches the callback with the bare map. Node ids run from 1 to
  // 4096, which is why 0 and 4097 are refused.
  ASSERT_TRUE(tc.TapNode(2082));
  EXPECT_EQ(taps, (std::vector<int64_t>{2082}));
  EXPECT_FALSE(tc.TapNode(0));
  EXPECT_FALSE(tc.TapNode(4097));
  host::Node& popup = tc.host->scene.Root().AddChild("Popup");
  // A blocking node over the map makes the driver refuse the tap with a message, and the callback
  // is not run, so taps keeps its one entry.
  popup.blocking = true;
  const auto refused = tc.TapNode(2081);
  EXPECT_FALSE(refused);
  EXPECT_NE(std::string(refused.message()).find("cannot be touched"), std::string::npos) << refused.message();
  EXPECT_EQ(taps.size(), 1u);
  // Without this the popup would cover the map for the drags as well.
  popup.SetActive(false);

  // A start away from the bounds, so that the first drag shows the plain movement without a stop.
  camera->localPosition = {20, 20, 0};
  int begins = 0, moves = 0, ends = 0;
  game->onBeginDrag = [&](const host::PointerData&) { ++begins; };
  game->onDrag = [&](const host::PointerData&) { ++moves; };
  game->onEndDrag = [&](const host::PointerData&) { ++ends; };
  // The camera moves against the drag: -3.5 takes x from 20 to 23.5. The 105 moves are 30 times
  // 3.5.
  ASSERT_TRUE(tc.DragMap(-3.5, 0, 3.5));
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(moves, 105);
  EXPECT_NEAR(camera->localPosition.x, 23.5, 1e-9);
  // Drags stop at the bounds.
  ASSERT_TRUE(tc.DragMap(100, -100, 0.5));
  // Unbounded, x would be 23.5 - 100 and y 20 + 100; the camera stops at the lowest x and the
  // highest y instead.
  EXPECT_DOUBLE_EQ(camera->localPosition.x, 6.25);
  EXPECT_DOUBLE_EQ(camera->localPosition.y, 37.3);
}

TEST_F(MineMapTest, ThePopupKeepsItsOwnModelsAndTheTablesReadAsShipped) {
  host::Node& popupPool = tc.host->scene.Root().AddChild("PopupPool");
  client::MinePopupCache popup(*tc.client);
  popup.Bind(host::NodeRef(popupPool));
  // Models for the popup come without a push or a world. They have scale 1, lie on layer 5 and are
  // already playing their idle clip in a loop.
  client::MineModel hero = popup.Get(*mine, 50020);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero.node->localScale.x, 1);
  EXPECT_EQ(hero.node->layer, 5);
  ASSERT_NE(hero.main.get(), nullptr);
  EXPECT_EQ(hero.main->clip(), "idle_1");
  EXPECT_TRUE(hero.main->loop());
  host::Node* first = hero.node.get();
  // Put hands the node back, and the next Get for the same id returns that very node. A null node
  // is refused with false.
  EXPECT_TRUE(popup.Put(first));
  EXPECT_EQ(popup.Get(*mine, 50020).node.get(), first);
  EXPECT_FALSE(popup.Put(nullptr));
  // The model was last handed out by Get and not put back, yet nothing may remain under the pool
  // node.
  popup.Empty();
  EXPECT_EQ(popupPool.childCount(), 0u);

  const client::RecordRows& rows = tc.Get<client::Parser>().Records().Rows();
  const client::MineRow* gold = rows.Mine(3);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->name, "金礦");
  EXPECT_EQ(gold->good[0], (std::vector<int64_t>{11, 3000, 11, 5000}));
  EXPECT_EQ(gold->good[1], (std::vector<int64_t>{50, 2}));
  EXPECT_EQ(gold->good[2], (std::vector<int64_t>{10, 10, 6001, 1}));
  EXPECT_EQ(gold->cd, (std::array<int64_t, 3>{600, 1800, 3600}));
  ASSERT_NE(rows.Mine(2), nullptr);
  EXPECT_EQ(rows.Mine(2)->add, (std::vector<std::vector<int64_t>>{{3600, 80}, {5400, 120}, {10800, 220}}));
  // Quality is one above the key, so mine 3 has quality 4.
  for (int64_t key = 1; key <= 4; ++key) {
    ASSERT_NE(rows.Mine(key), nullptr) << key;
    EXPECT_EQ(rows.Mine(key)->quality, key + 1);
    ASSERT_NE(rows.Monsters(key), nullptr) << key;
    EXPECT_GE(rows.Monsters(key)->pic.size(), 3u);
    EXPECT_LE(rows.Monsters(key)->pic.size(), 5u);
  }
  ASSERT_NE(rows.Dealer(3), nullptr);
  EXPECT_EQ(rows.Dealer(3)->price1, 200);
  EXPECT_EQ(rows.Dealer(3)->price2, 400);
  EXPECT_EQ(rows.Dealer(3)->good, (std::vector<int64_t>{50, 5}));
  ASSERT_NE(rows.Minemove(1), nullptr);
  // Twelve rising costs from 20 to 250; is_sorted would accept equal neighbours too.
  EXPECT_EQ(rows.Minemove(1)->cost.size(), 12u);
  EXPECT_EQ(rows.Minemove(1)->cost.front(), 20);
  EXPECT_EQ(rows.Minemove(1)->cost.back(), 250);
  EXPECT_TRUE(std::is_sorted(rows.Minemove(1)->cost.begin(), rows.Minemove(1)->cost.end()));
  // The map's walls hold 2080, not the nodes the first push stands on; 2273 is a birth node.
  const client::Parser& parser = tc.Get<client::Parser>();
  // True means that the node is a wall. A wall under one of the nodes in the list below would
  // upset the statuses or models which the tests above expect.
  EXPECT_TRUE(parser.GetMapPath(2080));
  for (int64_t n : {2081, 2082, 2145, 2016, 2017, 2018, 2083, 1889, 2093, 2405, 2341, 2146})
    EXPECT_FALSE(parser.GetMapPath(n)) << n;
  EXPECT_EQ(parser.GetMapBirths().size(), 8u);
  EXPECT_EQ(parser.GetMapBirths().count(2273), 1u);
}

}  // namespace
