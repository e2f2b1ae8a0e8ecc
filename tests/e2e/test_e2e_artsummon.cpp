// The artifact summon, the essence shop and the relic summon against the local peer as the artifact
// account (shenqi01): logged on through the login screen over loopback HTTP and TCP, each screen opened
// through the openers the artifact and relic screens call, then played by taps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/logic/GameUser.h"
#include "client/logic/Network.h"
#include "client/view/artifacts/ArtcallPanel.h"
#include "client/view/artifacts/Open.h"
#include "client/view/login/LoginPanel.h"
#include "support/LocalServer.h"
#include "support/TestClient.h"

namespace {

using testsupport::LocalServer;
using testsupport::TestClient;

struct ArtSummonE2E : ::testing::Test {
  std::unique_ptr<LocalServer> server;
  std::unique_ptr<TestClient> tc;

  void SetUp() override {
    server = std::make_unique<LocalServer>(
        std::vector<std::string>{"--data", std::string(CARD_SOURCE_DATA) + "/localserver"});
    ASSERT_TRUE(server->Ready());
    testsupport::TestOptions options;
    options.realNetwork = true;
    options.settings = {{"host.centerUrl", server->Centre() + ";" + server->Centre() + "bulletin"},
                        {"host.publisherBulletinUrl", server->Centre() + "bulletin"}};
    tc = std::make_unique<TestClient>(options);
    tc->Boot();
  }
  client::GameUser& User() { return tc->Get<client::GameUser>(); }
  bool Until(const std::string& path) {
    return tc->FrameUntil([&] { return tc->IsShown(path); });
  }
  // Frames until the request layer has nothing pending.
  bool Settled() {
    return tc->FrameUntil([&] { return tc->Get<client::Network>().PendingCount() == 0; });
  }
};

TEST_F(ArtSummonE2E, TheArtifactAccountSummonsShopsAndSummonsRelics) {
  ASSERT_TRUE(Until("AuxEx/Bulletin"));
  ASSERT_TRUE(tc->Tap("AuxEx/Bulletin/CloseBtn"));
  ASSERT_TRUE(tc->Type("Login/AccountPage/Account", "shenqi01"));
  ASSERT_TRUE(tc->Type("Login/AccountPage/Password", "relicwheel80"));
  ASSERT_TRUE(tc->Tap("Login/AccountPage/LogOnBtn"));
  ASSERT_TRUE(Until("Login/SelectServer"));
  ASSERT_TRUE(tc->Tap("Login/SelectServer/EnterBtn"));
  ASSERT_TRUE(Until("Scene"));
  ASSERT_TRUE(Settled());
  const int64_t gems = User().GetGem(), stones = User().GetItem(101), ice = User().GetItem(40111);
  ASSERT_EQ(User().GetItem(100), 3000);

  // The summon: the peer grants the free single, then a five.
  client::ArtcallPanelCreate(*tc->client);
  ASSERT_TRUE(Until("Artcall/Main"));
  EXPECT_TRUE(tc->IsShown("Artcall/Main/SingleBtn/FreeTip"));
  ASSERT_TRUE(tc->Tap("Artcall/Main/SingleBtn"));
  ASSERT_TRUE(Settled());
  tc->Advance(1.5);
  EXPECT_TRUE(tc->IsShown("Artcall/Main/Card"));
  EXPECT_FALSE(tc->IsShown("Artcall/Main/SingleBtn/FreeTip"));
  EXPECT_EQ(User().GetItem(104), 1) << "the free single takes no eye";
  ASSERT_TRUE(tc->Tap("Artcall/Main/FiveBtn"));
  ASSERT_TRUE(Settled());
  tc->Advance(3);
  EXPECT_TRUE(tc->IsShown("Artcall/Five/Slots/5"));
  EXPECT_EQ(tc->Get<client::ArtcallPanel>().State()->count, 14);
  ASSERT_TRUE(tc->Tap("Artcall/Five/Bg"));

  // The shop: cell 3 for 300 essence, two refreshes (free, then 500 gems).
  ASSERT_TRUE(tc->Tap("Artcall/Main/ShopBtn"));
  ASSERT_TRUE(Until("ArtifactshopEx/Goods/3"));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(tc->Text("ArtifactshopEx/Goods/2/Tip"), "已購買");
  ASSERT_TRUE(tc->Tap("ArtifactshopEx/Goods/3"));
  ASSERT_TRUE(Until("AuxEx/Tip01"));
  ASSERT_TRUE(tc->Tap("AuxEx/Tip01/ok"));
  ASSERT_TRUE(Settled());
  EXPECT_EQ(tc->Text("ArtifactshopEx/Goods/3/Tip"), "已購買");
  for (const char* line : {"花費500鉆石", "花費1000鉆石"}) {
    ASSERT_TRUE(tc->Tap("ArtifactshopEx/Flush/FlushBtn"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(tc->Text("ArtifactshopEx/Flush/Line"), line);
  }
  ASSERT_TRUE(tc->Tap("ArtifactshopEx/Bg"));
  ASSERT_TRUE(tc->Tap("Artcall/Main/BackBtn"));

  // The relic summon: ten units of souls, then a ten whose sixth award is a whole relic.
  client::AstrologyPanelCreate(*tc->client);
  ASSERT_TRUE(Until("Astrology/Main"));
  ASSERT_TRUE(tc->Tap("Astrology/Top/SoulBtn"));
  ASSERT_TRUE(tc->Tap("Astrology/Buy/TwoBuy"));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(tc->Tap("Astrology/Buy/Bg"));
  ASSERT_TRUE(tc->Tap("Astrology/Main/BtnR"));
  ASSERT_TRUE(Settled());
  tc->Advance(4.2);
  ASSERT_TRUE(tc->IsShown("Astrology/Whole"));
  ASSERT_TRUE(tc->Tap("Astrology/Whole/CloseBtn"));
  tc->Advance(4);
  EXPECT_TRUE(tc->IsShown("Astrology/Ten/Slots/10/Face"));
  ASSERT_TRUE(tc->Tap("Astrology/Ten/Bg"));
  EXPECT_TRUE(tc->IsShown("Astrology/Main"));

  EXPECT_EQ(User().GetItem(100), 3000 + 50 + 250 - 300);
  EXPECT_EQ(User().GetGem(), gems - 65400 - 500 - 14000);
  EXPECT_EQ(User().GetItem(101), stones + 10 + 20 + 5);
  EXPECT_EQ(User().GetItem(40111), ice + 1);
  EXPECT_EQ(User().GetItem(3), 1050 + 100 - 980);
  EXPECT_EQ(User().GetItem(42031), 4 + 25 + 2);
  EXPECT_FALSE(tc->Logged(host::LogLevel::Error, "does not decode"));
}

}  // namespace
