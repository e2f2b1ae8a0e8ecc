// A mine-game root as the screen's layout lays it out (tile, figure, object and effect layers, the asset
// pool, the label pool with its template), with the host's component on its "mineGame" child and the
// map layer bound to it: for the tests, fuzz targets and benchmarks that drive the map without its screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "client/view/mine/Mine.h"
#include "host/Services.h"
#include "host/minegame/MineGame.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"

namespace testsupport {

struct MineScene {
  MineScene(client::Client& c, host::Services& services, std::function<void(int64_t)> onTap = {}) {
    root = &services.scene.Root().AddChild("MineGameRoot");
    for (const char* layer : {"tiles", "figures", "objects", "effects", "pool"}) root->AddChild(layer);
    host::Node& ui = root->AddChild("uiroot");
    ui.AddChild("pool");
    ui.AddChild("using").AddChild("name").Add<host::Text>();
    camera = &root->AddChild("camera");
    map = &root->AddChild("map");
    game = &root->AddChild("mineGame").Add<host::MineGame>(services);
    game->Init(
        *root, *camera, *map, "", {6.25, 42.7, 37.3, 4.36}, onTap ? std::move(onTap) : [](int64_t) {});
    mine = std::make_unique<client::Mine>(c);
    mine->Bind(*game, {.root = host::NodeRef(root),
                       .tiles = host::NodeRef(root->Find("tiles")),
                       .figures = host::NodeRef(root->Find("figures")),
                       .objects = host::NodeRef(root->Find("objects")),
                       .effects = host::NodeRef(root->Find("effects")),
                       .pool = host::NodeRef(root->Find("pool")),
                       .labelPool = host::NodeRef(root->Find("uiroot/pool")),
                       .labelUsing = host::NodeRef(root->Find("uiroot/using"))});
  }

  host::Node* root = nullptr;
  host::Node* camera = nullptr;
  host::Node* map = nullptr;
  host::MineGame* game = nullptr;
  std::unique_ptr<client::Mine> mine;
};

}  // namespace testsupport
