// The outfit screen's tests share this: an authored account logged in, its outfits and bag changed
// first, the screen opened through its opener and read by path as a player sees it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/view/wings/FashionPanel.h"
#include "client/view/wings/Open.h"
#include "host/scene/Scene.h"
#include "support/Answers.h"
#include "support/BattleMode.h"
#include "support/TestClient.h"

namespace fashiontest {

using host::Json;

struct Account {
  std::string name = "lategame";
  // outfit id -> level; nothing: the account's own outfits.
  std::optional<std::map<int64_t, int64_t>> skins;
  std::optional<int64_t> worn;
  std::map<int64_t, int64_t> items;  // set in the bag
  std::optional<int64_t> gold, gems, lordLevel;
  std::function<void(Json&)> edit;
};

inline std::string Cell(int i) { return "Showcase/List/Viewport/Content/" + std::to_string(i); }
inline std::string SuitCell(int i) { return "Pages/圖鑒/List/Viewport/Content/" + std::to_string(i); }

class World {
public:
  explicit World(testsupport::TestOptions options = {}) : tc(std::move(options)) {}

  void LogIn(const Account& a) {
    testsupport::LogInWith(tc, a.name, [&](Json& r) {
      if (a.skins) {
        Json skins = Json::object();
        for (const auto& [id, level] : *a.skins) skins[std::to_string(id)] = {{"id", id}, {"level", level}};
        r["heros"]["skins"] = skins;
      }
      if (a.worn) r["heros"]["skin"] = *a.worn;
      for (const auto& [id, n] : a.items) r["pack"]["items"][std::to_string(id)] = n;
      if (a.gold) r["pack"]["coin"] = *a.gold;
      if (a.gems) r["pack"]["gem"] = *a.gems;
      if (a.lordLevel) r["role"]["level"] = *a.lordLevel;
      if (a.edit) a.edit(r);
    });
    tc.host->log.Clear();
  }
  void Open() {
    client::FashionPanelCreate(*tc.client);
    tc.Advance(0.1);
  }
  client::FashionPanel& Screen() { return tc.Get<client::FashionPanel>(); }
  client::GameUser& User() { return tc.Get<client::GameUser>(); }
  // The key of the selected look, or -1.
  int64_t SelectedKey() {
    const auto& c = Screen().clothes();
    const auto i = Screen().curIndex();
    return i && *i < c.size() ? c[*i].key : -1;
  }
  // The list position of a look.
  int Position(int64_t key) {
    const auto& c = Screen().clothes();
    for (std::size_t i = 0; i < c.size(); ++i)
      if (c[i].key == key) return static_cast<int>(i);
    return -1;
  }
  ::testing::AssertionResult Select(int64_t key) {
    const int pos = Position(key);
    if (pos < 0) return ::testing::AssertionFailure() << key << " is not in the list";
    // The player scrolls the look into view first.
    if (!view.IsShown(Cell(pos))) tc.host->scene.JumpToDataIndex(*view.Node("Showcase/List"), pos);
    return view.Tap(Cell(pos) + "/Pic");
  }
  const testsupport::FakeServer::Sent* Sent(std::string_view name) { return tc.server->Last(name); }
  void Reply(std::string_view name, Json body) { testsupport::AnswerLast(tc, name, std::move(body)); }
  int64_t Level(int64_t id) {
    const client::SkinEntry* s = User().GetSkin(id);
    return s ? s->level : 0;
  }

  testsupport::TestClient tc;
  testsupport::ScopedDriver view = tc.Under("Fashion");
};

}  // namespace fashiontest
