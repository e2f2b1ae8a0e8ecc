// Fuzzes the client's entry point for everything the server sends, on a booted client that keeps its
// state from one input to the next: requests pending, connects and disconnects, pushes and replies, and
// messages whose counts sit at the ends of the range of counts and of 64 bits.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "FuzzClient.h"
#include "client/logic/Network.h"
#include "client/protocols/Altar.h"
#include "client/protocols/Arena.h"
#include "client/protocols/ArenaStore.h"
#include "client/protocols/ArtSummon.h"
#include "client/protocols/Artifacts.h"
#include "client/protocols/Boss.h"
#include "client/protocols/Charge.h"
#include "client/protocols/DailyScene.h"
#include "client/protocols/DuoBao.h"
#include "client/protocols/Fashion.h"
#include "client/protocols/Festival.h"
#include "client/protocols/FireRaid.h"
#include "client/protocols/Forhero.h"
#include "client/protocols/Guild.h"
#include "client/protocols/GuildHall.h"
#include "client/protocols/GuildRaid.h"
#include "client/protocols/GuildStore.h"
#include "client/protocols/HotArena.h"
#include "client/protocols/Invading.h"
#include "client/protocols/Ladder.h"
#include "client/protocols/Mine.h"
#include "client/protocols/MysteriousTreasure.h"
#include "client/protocols/RaidStore.h"
#include "client/protocols/RelicSummon.h"
#include "client/protocols/Robbing.h"
#include "client/protocols/Rune.h"
#include "client/protocols/Social.h"
#include "client/protocols/SoulStore.h"
#include "client/protocols/StarPlatform.h"
#include "client/protocols/Statue.h"
#include "client/protocols/Tiger.h"
#include "client/protocols/Treasure.h"
#include "client/protocols/WarAcademy.h"
#include "client/protocols/Warehouse.h"
#include "client/protocols/Week.h"
#include "client/protocols/WingGrowth.h"
#include "client/protocols/WingInstall.h"
#include "client/view/pvp/DanPanel.h"

namespace {

// Numbers at the ends of the range of counts and of 64 bits, as a server might send them.
constexpr std::string_view kEdgeNumbers[] = {"9007199254740991",
                                             "9007199254740992",
                                             "-9007199254740991",
                                             "-9007199254740992",
                                             "9223372036854775807",
                                             "-9223372036854775808",
                                             "18446744073709551615",
                                             "1e19",
                                             "-1e300",
                                             "9007199254740991.5"};

// Messages whose counts the client reads, with a place (@) for one such number.
constexpr std::string_view kCountMessages[][2] = {
    {"NotifyUserInfo",
     R"({"spirit":@,"energy":1,"items":{"11":@,"14":1},"gem":@,"gold":@,"exp":@,"level":@})"},
    {"NotifyCharge", R"({"gem":@,"vip":@,"vipexp":@,"rmb":@,"tid":"F","awards":[{"id":10,"count":@}]})"},
    {"NotifySceneEvent",
     R"({"scene":1,"boss":0,"battle":{"turns":[],"win":1},"awards":[{"id":11,"count":@}]})"},
    {"RequestLogin",
     R"({"seq":1,"timestamp":@,"role":{"id":1,"name":"a","level":@,"exp":@,"vip":@,"vipexp":@},)"
     R"("pack":{"id":1,"coin":@,"gem":@,"items":{"14":@}},"offawards":{"gold":@,"exp":@,"awards":[{"id":11,"count":@}]},)"
     R"("heros":{},"open":@})"},
    {"RequestSceneFast",
     R"({"seq":2,"result":"","energy":@,"gem":@,"event":@,"special":@,"awards":[{"id":11,"count":@}]})"},
    {"RequestPackage", R"({"seq":3,"gold":@,"gem":@,"items":{"6001":@,"5005":@,"x":@}})"},
    {"RequestHeroStore",
     R"({"seq":4,"flushtime":@,"flushcount":@,"normal":[{"key":1,"id":60010,"count":@,"price":[13,@],"limit":@}]})"},
    {"RequestLordUp", R"({"seq":@,"result":"","award":[{"id":11,"count":@,"hid":@}],"newid":@})"},
    {"RequestTreasureUp", R"({"seq":5,"result":"","exp":@,"level":@})"},
    {"RequestArtcomUp", R"({"seq":5,"result":"","star":@,"stars":[1,2,@,1,2,1,1,2,1,@]})"},
    {"RequestArtcomDown",
     R"({"seq":6,"result":"","awards":[{"hid":0,"id":100,"count":@},{"hid":@,"id":@,"count":1}]})"},
    {"RequestSkinDown", R"({"seq":5,"result":"","gold":@,"cost":@})"},
    {"RequestArenaStore", R"({"seq":6,"normal":[{"key":1,"id":6001,"count":@,"limit":@,"price":[17,@]}],)"
                          R"("advanced":[null,{"key":17,"id":@,"count":1,"limit":@,"price":[17,@,10,@]}]})"},
    {"RequestRaidStoreBuy", R"({"seq":7,"result":"","price":[18,@,@,5],"awards":[{"id":6001,"count":@}]})"},
    {"RequestDailyScene", R"({"seq":7,"result":"","killed":[@,5,@]})"},
    {"RequestDailySceneFight", R"({"seq":8,"result":"","win":@,"awards":[{"hid":0,"id":11,"count":@}]})"},
    {"RequestFireRaidInfo",
     R"({"seq":6,"scene":@,"stars":@,"peek":1,"leftStar":@,"left":@,"reset":0,"starlist":[@,0,0],)"
     R"("buffs":{"63":@},"choise":[{"key":@,"value":@}]})"},
    {"RequestFireRaidFight",
     R"({"seq":7,"result":"","awards":[{"id":11,"count":@},{"id":18,"count":@}],"rewards":[{"id":@,"count":1}]})"},
    {"RequestArenaInfo",
     R"({"seq":5,"rank":@,"honor":@,"spirit":@,"peers":[{"id":@,"rank":@,"power":@,"formation":[{"id":50010,"level":@,"equips":[{"id":@,"level":@}]}]}]})"},
    {"RequestArenaFight",
     R"({"seq":5,"result":"","win":@,"rank":@,"spirit":@,"awards":[{"id":17,"count":@}]})"},
    {"RequestWarTasks",
     R"({"seq":5,"result":"","tasks":[{"tid":@,"task":1,"complete":@,"mode":1},{"tid":9,"task":21,"complete":0,"mode":@,"expire":@}]})"},
    {"RequestStarInfo",
     R"({"seq":6,"scene":@,"stars":[{"index":@,"elapse":@,"status":1,"heros":[{"hero":@,"count":@},null]}]})"},
    {"RequestHotArenaInfo",
     R"({"seq":5,"result":"","yscoin":@,"info":{"rank":@,"peers":[{"uid":@,"rank":@,"power":@,"level":@,)"
     R"("formation":[null,{"hero":50010,"level":@,"gift":@,"equipStructs":[null,{"id":@,"level":@,"grade":@}]}]},)"
     R"({"uid":0,"rank":@,"formation":[]}]}})"},
    {"RequestHotArenaFight",
     R"({"seq":6,"result":null,"win":@,"data":"","rank":@,"spirit":@,"awards":[{"id":5,"count":@}]})"},
    {"RequestHotArenaStore", R"({"seq":7,"items":[{"id":@,"count":@,"used":@,"limit":@,"price":[5,@]}]})"},
    {"RequestRobInfo",
     R"({"seq":6,"result":"","spirit":@,"robs":[{"name":"a","icon":@,"level":@,"uid":@,"ratio":1,"grade":@,)"
     R"("heros":[{"hero":@,"skin":@}]}]})"},
    {"RequestRobTreasure",
     R"({"seq":7,"result":"","spirit":@,"win":@,"rewards":[{"id":@,"count":@}],"awards":[{"id":20021,"count":@}]})"},
    {"RequestRobTime", R"({"seq":8,"time":@})"},
    {"NotifyRobInfo", R"({"item":@,"robber":"a","time":@})"},
    {"RequestLadderInfo",
     R"({"seq":5,"result":"","info":{"slot":0,"group":@,"gindex":@,"next":@,"honor":@,"rank":@,)"
     R"("roles":[{"uid":@,"name":"a","icon":50010,"grade":@,"fashion":@,"power":@,"time":@}]},"honors":[@],"used":@})"},
    {"RequestLadderVideos",
     R"({"seq":5,"result":"","videos":[{"name":"a","grade":@,"zone":@,"time":@,"win":@,"data":""}]})"},
    {"RequestBossInfo",
     R"({"seq":6,"dto":{"level":@,"life":@,"topharm":@,"harm":@,"rank":@,"grank":1},"courage":[63,@],)"
     R"("left":@,"next":@})"},
    {"RequestBossLife", R"({"seq":7,"res":"","life":@})"},
    {"RequestBossFight",
     R"({"seq":8,"result":"","harm":@,"kill":@,"awards":[{"id":11,"count":@},{"id":17,"count":@}]})"},
    {"RequestRuneInfo",
     R"({"seq":9,"hammer":@,"isFree":0,"count":@,"revert":@,"level":@,"best":[{"id":21011,"count":@}],)"
     R"("group":@,"rank":@,"objects":[0,@,9],"scores":[@,1,2,3]})"},
    {"RequestRuneDig", R"({"seq":10,"result":"","effect":@,"awards":[{"hid":0,"id":10,"count":@}]})"},
    {"RequestRuneStore",
     R"({"seq":11,"items":[{"key":@,"id":21011,"count":@,"limit":@,"disable":0,"price":[10,@]}]})"},
    {"RequestRuneStoreBuy", R"({"seq":12,"result":"","awards":[{"hid":0,"id":@,"count":@}]})"},
    {"RequestForheroInfo", R"({"seq":16,"day":@,"used":@,"levels":{"1":@},"logons":{"2":@}})"},
    {"RequestForheroGet", R"({"seq":17,"result":"","awards":[{"hid":0,"id":50,"count":@}]})"},
    {"RequestMineEnter",
     R"({"seq":18,"result":"","awards":[11,@],"key":@,"info":{"name":"a","grade":@},"count":@,"energy":@,)"
     R"("refresh":@,"pos":@,"attack":@,"occupy":@})"},
    {"RequestMineMove", R"({"seq":19,"result":null,"energy":@})"},
    {"RequestMineAction",
     R"({"seq":20,"result":"","win":@,"data":"","awards":[{"hid":0,"id":11,"count":@}]})"},
    {"RequestMineBuyEnergy", R"({"seq":21,"result":"","gem":@})"},
    {"RequestInvadingInfo",
     R"({"seq":18,"result":"","loginList":[{"resign":@,"ddagain":@,"status":@,"awards":[{"id":2,"count":@}]}],)"
     R"("currentDay":@,"debris":@,"maxDebris":@,"buyTotal":@,"lastFlushDebris":@})"},
    {"RequestInvadingDebrisAttackInfo",
     R"({"seq":19,"result":"","blood":@,"maxBlood":@,"kill":@,"resurgence":@,"debrisList":[{"id":11,"count":@}],)"
     R"("killList":[[{"id":@,"count":@}]]})"},
    {"RequestInvadingChargeAwardInfo",
     R"({"seq":20,"result":"","chargeTotal":@,"chargesList":[{"cost":@,"status":@,"awards":[{"id":10,"count":@}]}]})"},
    {"RequestInvadingDebrisAttack",
     R"({"seq":21,"result":"","awards":[{"id":11,"count":@}],"killAwards":[{"id":@,"count":@}]})"},
    {"RequestFestivalInfo",
     R"({"seq":13,"result":"","flag":0,"coins":[10000001,@,10000002,@],"start":@,"end":"20270203","spend":@,)"
     R"("festLogons":[{"used":0,"rewards":[11,@]}],"festSingles":[{"cost":@,"count":@,"limit":@,"used":@}],)"
     R"("festSpends":[{"spend":@,"used":0}],"festSales":[{"price":[10000001,@],"goods":[50,@],"limit":@,"used":@}]})"},
    {"RequestFestivalInfo",
     R"({"seq":14,"result":"","flag":1,"cum":@,"end":"20270203","festCums":[{"cost":@,"used":0,"reward":[11,@]}]})"},
    {"RequestFestivalGet", R"({"seq":15,"result":"","awards":[{"hid":0,"id":10000001,"count":@}]})"},
    {"RequestTreasureInfo", R"({"seq":18,"box":2,"digCount":@,"flushCount":@,"score":@,"rank":@})"},
    {"RequestTreasureDig", R"({"seq":19,"result":"","gem":@,"awards":[{"hid":0,"id":50,"count":@}]})"},
    {"RequestTreasureFlush", R"({"seq":20,"result":"","gem":@,"box":@})"},
    {"RequestTreasureRank", R"({"seq":21,"result":"","ranks":[{"id":@,"name":"a","rank":@,"score":@}]})"},
    {"RequestOpenRanks", R"({"seq":22,"result":"","powers":[{"name":"a","value":@},{"rank":@,"value":@}]})"},
    {"RequestDuoBaoInfo",
     R"({"seq":18,"day":@,"dayth":@,"level":@,"soul":@,"score":@,"spend":@,"time":@,"couple":1,)"
     R"("singlecount":[@,0,0,0,0,0],"singlestatus":[@,1,0,0,0,0],"spends":[@,0,0,0,0,0,0,0,0],)"
     R"("scores":[@,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"stores":[@,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})"},
    {"RequestDuoBaoRider",
     R"({"seq":19,"result":"","gem":@,"level":@,"box":[@,2],"awards":[{"hid":0,"id":11,"count":@}]})"},
    {"RequestWeekViewGroup",
     R"({"seq":13,"result":"","top16":[{"names":["a",null],"uids":[@,1],"levels":[@,1],"powers":[@,1],)"
     R"("fasions":[@,0],"win":0,"score":[],"betSide":0}],"top8":[],"top4":[],"top2":[]})"},
    {"RequestChargeInfo",
     R"({"seq":13,"vip":@,"vipexp":@,"charges":[{"name":"月卡","gem":@,"extra":@,"rmb":@,"ts":@},)"
     R"({"name":"p","gem":@,"extra":1,"rmb":6,"ratio":@}]})"},
};

// A request step naming one of these sends it typed, so that its reply goes through its decoder.
template <class Request>
bool SendTyped(client::Network& network) {
  // Request{} is default-built, so the request's fields keep their defaults and the input steers
  // only which request goes out. The handler does nothing with the reply; it is there because its
  // parameter type selects the typed call. Each instantiation has the same signature, bool from a
  // client::Network&, and that lets unlike request types share one table of function pointers.
  return network.RpcCall(Request{}, [](const typename Request::Reply&) {});
}
// Declared ahead of its body because the reply handler in SendVideos calls it, while the body
// stands below the table.
harness::BootedClient& TheWorld();
// The records' reply with every record's line written, as the records popup writes them.
bool SendVideos(client::Network& network) {
  // The handler captures nothing and asks TheWorld() for the client when it runs. The reply may
  // come several steps after the request, or during a later input, when the locals of the call
  // that sent it are gone, so a captured reference to one of those would dangle.
  return network.RpcCall(client::protocol::RequestLadderVideos{},
                         [](const client::protocol::LadderVideosReply& r) {
                           // Each wire record is turned into a client::Record and written out at
                           // once. The text is thrown away on purpose: the aim is to run the
                           // conversion and the formatting on whatever numbers the reply carried,
                           // which the empty handler in SendTyped would skip. A reply with no
                           // videos runs no turn of the loop.
                           for (const auto& wire : r.videos)
                             (void)client::Record(wire).ToString(*TheWorld().game);
                         });
}
// Case 1 of the entry point searches this table, comparing the whole rest of the step with the
// first member. The part after a slash, as in "RequestTreasureUp/1", is just a key that tells two
// request types of one message apart; nothing here strips it or sends it. Keep the keys distinct,
// since the search does not stop at the first match and a repeated key would send two requests. A
// name with no row, such as "RequestSceneFast", gets the untyped call instead. The order of rows
// does not matter, as they are found by name.
constexpr std::pair<std::string_view, bool (*)(client::Network&)> kTypedRequests[] = {
    {"RequestPackage", &SendTyped<client::protocol::RequestPackage>},
    {"RequestUseItem", &SendTyped<client::protocol::RequestUseItem>},
    {"RequestHeroStore", &SendTyped<client::protocol::RequestHeroStore>},
    {"RequestHeroStoreBuy", &SendTyped<client::protocol::RequestHeroStoreBuy>},
    {"RequestFlushHeroStore", &SendTyped<client::protocol::RequestFlushHeroStore>},
    {"RequestLordUp", &SendTyped<client::protocol::RequestLordUp>},
    {"RequestArtSummonInfo", &SendTyped<client::protocol::RequestArtSummonInfo>},
    {"RequestArtSummon", &SendTyped<client::protocol::RequestArtSummon>},
    {"RequestArtStore", &SendTyped<client::protocol::RequestArtStore>},
    {"RequestArtStoreBuy", &SendTyped<client::protocol::RequestArtStoreBuy>},
    {"RequestRelicSummon", &SendTyped<client::protocol::RequestRelicSummon>},
    {"RequestRelicSummonBuy", &SendTyped<client::protocol::RequestRelicSummonBuy>},
    {"RequestHeroDown", &SendTyped<client::protocol::RequestHeroDown>},
    {"RequestEquipDown", &SendTyped<client::protocol::RequestEquipDown>},
    {"RequestTreasureDown", &SendTyped<client::protocol::RequestTreasureDown>},
    {"RequestWingReset", &SendTyped<client::protocol::RequestWingReset>},
    {"RequestHeroTransfer", &SendTyped<client::protocol::RequestHeroTransfer>},
    {"RequestTreasureUp", &SendTyped<client::protocol::RequestTreasureStrong>},
    // The refining form of the same message.
    {"RequestTreasureUp/1", &SendTyped<client::protocol::RequestTreasureGrade>},
    {"RequestArtEquip", &SendTyped<client::protocol::RequestArtEquip>},
    {"RequestArtcomUp", &SendTyped<client::protocol::RequestArtcomUp>},
    {"RequestArtUp", &SendTyped<client::protocol::RequestArtUp>},
    {"RequestArtcomDown", &SendTyped<client::protocol::RequestArtcomDown>},
    {"RequestWingUp", &SendTyped<client::protocol::RequestWingUp>},
    {"RequestWingRuby", &SendTyped<client::protocol::RequestWingRuby>},
    {"RequestWingIns", &SendTyped<client::protocol::RequestWingIns>},
    {"RequestRubyCombine", &SendTyped<client::protocol::RequestRubyCombine>},
    {"RequestWingInstall", &SendTyped<client::protocol::RequestWingInstall>},
    {"RequestChangeSkin", &SendTyped<client::protocol::RequestChangeSkin>},
    {"RequestSkinUp", &SendTyped<client::protocol::RequestSkinUp>},
    {"RequestSkinDown", &SendTyped<client::protocol::RequestSkinDown>},
    {"RequestArenaStore", &SendTyped<client::protocol::RequestArenaStore>},
    {"RequestArenaBuy", &SendTyped<client::protocol::RequestArenaBuy>},
    {"RequestRaidStore", &SendTyped<client::protocol::RequestRaidStore>},
    {"RequestRaidStoreBuy", &SendTyped<client::protocol::RequestRaidStoreBuy>},
    {"RequestDailyScene", &SendTyped<client::protocol::RequestDailyScene>},
    {"RequestDailySceneFight", &SendTyped<client::protocol::RequestDailySceneFight>},
    {"RequestFireRaidInfo", &SendTyped<client::protocol::RequestFireRaidInfo>},
    {"RequestFireRaidFight", &SendTyped<client::protocol::RequestFireRaidFight>},
    // The sweep form of the same message.
    {"RequestFireRaidFight/1", &SendTyped<client::protocol::RequestFireRaidSweep>},
    {"RequestFireRaidChoice", &SendTyped<client::protocol::RequestFireRaidChoice>},
    {"RequestFireRaidReset", &SendTyped<client::protocol::RequestFireRaidReset>},
    {"RequestFireRaidRank", &SendTyped<client::protocol::RequestFireRaidRank>},
    {"RequestArenaInfo", &SendTyped<client::protocol::RequestArenaInfo>},
    {"RequestArenaFight", &SendTyped<client::protocol::RequestArenaFight>},
    // The sweep form of the same message.
    {"RequestArenaFight/sweep", &SendTyped<client::protocol::RequestArenaSweep>},
    {"RequestArenaRanks", &SendTyped<client::protocol::RequestArenaRanks>},
    {"RequestInvadingInfo", &SendTyped<client::protocol::RequestInvadingInfo>},
    {"RequestInvadingDebrisAttackInfo", &SendTyped<client::protocol::RequestInvadingDebrisAttackInfo>},
    {"RequestInvadingChargeAwardInfo", &SendTyped<client::protocol::RequestInvadingChargeAwardInfo>},
    {"RequestInvadingRanksInfo", &SendTyped<client::protocol::RequestInvadingRanksInfo>},
    {"RequestInvadingDebrisAttack", &SendTyped<client::protocol::RequestInvadingDebrisAttack>},
    {"RequestWarTasks", &SendTyped<client::protocol::RequestWarTasks>},
    {"RequestWarStart", &SendTyped<client::protocol::RequestWarStart>},
    {"RequestWarCancel", &SendTyped<client::protocol::RequestWarCancel>},
    {"RequestWarComplete", &SendTyped<client::protocol::RequestWarComplete>},
    {"RequestStarInfo", &SendTyped<client::protocol::RequestStarInfo>},
    {"RequestStarSelect", &SendTyped<client::protocol::RequestStarSelect>},
    {"RequestStarAward", &SendTyped<client::protocol::RequestStarAward>},
    {"RequestHotArenaInfo", &SendTyped<client::protocol::RequestHotArenaInfo>},
    {"RequestHotArenaFight", &SendTyped<client::protocol::RequestHotArenaFight>},
    {"RequestHotArenaStore", &SendTyped<client::protocol::RequestHotArenaStore>},
    {"RequestHotArenaBuy", &SendTyped<client::protocol::RequestHotArenaBuy>},
    {"RequestRobInfo", &SendTyped<client::protocol::RequestRobInfo>},
    {"RequestRobTreasure", &SendTyped<client::protocol::RequestRobTreasure>},
    // The one-key form of the same message.
    {"RequestRobTreasure/onekey", &SendTyped<client::protocol::RequestRobOneKey>},
    {"RequestRobTime", &SendTyped<client::protocol::RequestRobTime>},
    {"RequestRobTimeProtect", &SendTyped<client::protocol::RequestRobTimeProtect>},
    {"RequestLadderInfo", &SendTyped<client::protocol::RequestLadderInfo>},
    {"RequestLadderChoose", &SendTyped<client::protocol::RequestLadderChoose>},
    {"RequestLadderFight", &SendTyped<client::protocol::RequestLadderFight>},
    {"RequestLadderHonor", &SendTyped<client::protocol::RequestLadderHonor>},
    {"RequestHonorAward", &SendTyped<client::protocol::RequestHonorAward>},
    {"RequestLadderVideos", &SendVideos},
    {"RequestBossInfo", &SendTyped<client::protocol::RequestBossInfo>},
    {"RequestBossLife", &SendTyped<client::protocol::RequestBossLife>},
    {"RequestBossFight", &SendTyped<client::protocol::RequestBossFight>},
    {"RequestBossCourage", &SendTyped<client::protocol::RequestBossCourage>},
    {"RequestBossRank", &SendTyped<client::protocol::RequestBossRank>},
    {"RequestBossGroupRank", &SendTyped<client::protocol::RequestBossGroupRank>},
    {"RequestRuneInfo", &SendTyped<client::protocol::RequestRuneInfo>},
    {"RequestRuneHammer", &SendTyped<client::protocol::RequestRuneHammer>},
    {"RequestRuneDig", &SendTyped<client::protocol::RequestRuneDig>},
    {"RequestRuneFight", &SendTyped<client::protocol::RequestRuneFight>},
    {"RequestRuneStep", &SendTyped<client::protocol::RequestRuneStep>},
    {"RequestRuneReset", &SendTyped<client::protocol::RequestRuneReset>},
    {"RequestGetRuneAwards", &SendTyped<client::protocol::RequestGetRuneAwards>},
    {"RequestRuneStore", &SendTyped<client::protocol::RequestRuneStore>},
    {"RequestRuneStoreBuy", &SendTyped<client::protocol::RequestRuneStoreBuy>},
    {"RequestForheroInfo", &SendTyped<client::protocol::RequestForheroInfo>},
    {"RequestForheroBuy", &SendTyped<client::protocol::RequestForheroBuy>},
    {"RequestForheroGet", &SendTyped<client::protocol::RequestForheroGet>},
    // The mine map's.
    {"RequestMineEnter", &SendTyped<client::protocol::RequestMineEnter>},
    {"RequestMineLeave", &SendTyped<client::protocol::RequestMineLeave>},
    {"RequestMineMove", &SendTyped<client::protocol::RequestMineMove>},
    {"RequestMineLook", &SendTyped<client::protocol::RequestMineLook>},
    {"RequestMineAction", &SendTyped<client::protocol::RequestMineAction>},
    {"RequestMineHarvest", &SendTyped<client::protocol::RequestMineHarvest>},
    {"RequestMineAccelerate", &SendTyped<client::protocol::RequestMineAccelerate>},
    {"RequestMineEnhance", &SendTyped<client::protocol::RequestMineEnhance>},
    {"RequestMineBuyEnergy", &SendTyped<client::protocol::RequestMineBuyEnergy>},
    {"RequestFestivalInfo", &SendTyped<client::protocol::RequestFestivalInfo>},
    {"RequestFestivalGet", &SendTyped<client::protocol::RequestFestivalGet>},
    {"RequestFestivalBuy", &SendTyped<client::protocol::RequestFestivalBuy>},
    {"RequestTreasureInfo", &SendTyped<client::protocol::RequestTreasureInfo>},
    {"RequestTreasureDig", &SendTyped<client::protocol::RequestTreasureDig>},
    {"RequestTreasureFlush", &SendTyped<client::protocol::RequestTreasureFlush>},
    {"RequestTreasureDouble", &SendTyped<client::protocol::RequestTreasureDouble>},
    {"RequestTreasureRank", &SendTyped<client::protocol::RequestTreasureRank>},
    {"RequestOpenRanks", &SendTyped<client::protocol::RequestOpenRanks>},
    {"RequestDuoBaoInfo", &SendTyped<client::protocol::RequestDuoBaoInfo>},
    {"RequestDuoBaoRider", &SendTyped<client::protocol::RequestDuoBaoRider>},
    {"RequestDuoBaoSingle", &SendTyped<client::protocol::RequestDuoBaoSingle>},
    {"RequestDuoBaoSpend", &SendTyped<client::protocol::RequestDuoBaoSpend>},
    {"RequestDuoBaoScore", &SendTyped<client::protocol::RequestDuoBaoScore>},
    {"RequestDuoBaoStore", &SendTyped<client::protocol::RequestDuoBaoStore>},
    {"RequestGroupInfo", &SendTyped<client::protocol::RequestGroupInfo>},
    {"RequestGroupRecommands", &SendTyped<client::protocol::RequestGroupRecommands>},
    {"RequestGroupJoin", &SendTyped<client::protocol::RequestGroupJoin>},
    {"RequestGroupCreate", &SendTyped<client::protocol::RequestGroupCreate>},
    {"RequestGroupFindName", &SendTyped<client::protocol::RequestGroupFindName>},
    {"RequestGroupFindId", &SendTyped<client::protocol::RequestGroupFindId>},
    {"RequestGroupSceneInfo", &SendTyped<client::protocol::RequestGroupSceneInfo>},
    {"RequestGroupSceneOver", &SendTyped<client::protocol::RequestGroupSceneOver>},
    {"RequestGroupDonateInfo", &SendTyped<client::protocol::RequestGroupDonateInfo>},
    {"RequestGroupStore", &SendTyped<client::protocol::RequestGroupStore>},
    // The guild raid's challenges, extra challenges and awards.
    {"RequestGroupSceneFight", &SendTyped<client::protocol::RequestGroupSceneFight>},
    {"RequestGroupSceneBuyCount", &SendTyped<client::protocol::RequestGroupSceneBuyCount>},
    {"RequestGroupSceneAwards", &SendTyped<client::protocol::RequestGroupSceneAwards>},
    {"RequestGroupGetSceneAwards", &SendTyped<client::protocol::RequestGroupGetSceneAwards>},
    {"RequestGroupSceneOverAwards", &SendTyped<client::protocol::RequestGroupSceneOverAwards>},
    // The donations and the guild store.
    {"RequestGroupDonate", &SendTyped<client::protocol::RequestGroupDonate>},
    {"RequestGroupDonateAward", &SendTyped<client::protocol::RequestGroupDonateAward>},
    {"RequestGroupStoreBuy", &SendTyped<client::protocol::RequestGroupStoreBuy>},
    // The guild hall's management.
    {"RequestGroupApprove", &SendTyped<client::protocol::RequestGroupApprove>},
    {"RequestGroupApproveMode", &SendTyped<client::protocol::RequestGroupApproveMode>},
    {"RequestGroupModify", &SendTyped<client::protocol::RequestGroupModify>},
    {"RequestGroupKick", &SendTyped<client::protocol::RequestGroupKick>},
    {"RequestGroupImpeach", &SendTyped<client::protocol::RequestGroupImpeach>},
    {"RequestWeekViewGroup", &SendTyped<client::protocol::RequestWeekViewGroup>},
    {"RequestChargeInfo", &SendTyped<client::protocol::RequestChargeInfo>},
    {"RequestCharge", &SendTyped<client::protocol::RequestCharge>},
    {"RequestTigerInfo", &SendTyped<client::protocol::RequestTigerInfo>},
    {"RequestTigerGet", &SendTyped<client::protocol::RequestTigerGet>},
    {"RequestTigerBuy", &SendTyped<client::protocol::RequestTigerBuy>},
    {"RequestTigerSpin", &SendTyped<client::protocol::RequestTigerSpin>},
    {"RequestTigerRider", &SendTyped<client::protocol::RequestTigerRider>},
};

// Both the entry point and the records' reply handler come through here with the same name, so
// they work on the same client. It is handed out by reference, so what a step changes is still
// there for the next one.
harness::BootedClient& TheWorld() { return fuzzclient::Booted("cardclient-fuzz-onsocket"); }

}  // namespace

// The function libFuzzer calls for each input; extern "C" keeps the name unmangled so that the
// library can find it. It compares no results itself, so a problem shows only as a crash, a failed
// check inside the client, a sanitizer report or a timeout. Because the client outlives the call,
// a failure may depend on inputs that ran earlier in the same process, and replaying the last
// input alone may not bring it back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Asked for before the input is looked at, so even an empty input, which runs no step, gets this
  // far.
  harness::BootedClient& w = TheWorld();
  // This has to be a reference to the client's own Network. Case 1 leaves requests pending in it,
  // and cases 0, 4 and 5 bring messages to it; with a copy, the two sides would not meet and a
  // reply would find nothing waiting.
  auto& network = w.game->Get<client::Network>();
  // The view copies nothing and carries its length, so zero bytes inside the input survive, and
  // case 0 depends on them. It points into the fuzzer's buffer, which is lent for this call only,
  // so nothing that outlives the call may keep a piece of it.
  std::string_view in(reinterpret_cast<const char*>(data), size);
  // Each input is a list of steps separated by '\n'; a step's first byte says what it is.
  while (!in.empty()) {
    // NextLine takes the line off the front of `in`, and that is the only thing in the loop that
    // shortens it and so brings the loop to its end. A step can therefore hold any byte except
    // '\n'; JSON text in a step must write a line break in its escaped form.
    std::string_view step = fuzzclient::NextLine(in);
    // Two newlines in a row give an empty line. It has no kind byte, and front() on an empty view
    // is undefined, so it must be skipped before the next line.
    if (step.empty()) continue;
    // Made unsigned before the modulus: where char is signed, a byte of 0xFF would be -1, and -1 %
    // 6 is -1, which matches no case. As 255 it gives 3, a timer step.
    const auto kind = static_cast<unsigned char>(step.front());
    // From here on `step` may be empty, when the line held the kind byte alone. Each case that
    // reads it has to cope with that: case 0 gets an empty name, case 1 sends a login request,
    // case 4 sees size 0 and case 5 takes the first row.
    step.remove_prefix(1);
    // The digits '0' to '5' are the bytes 48 to 53, and 48 is a multiple of 6, so each digit
    // selects the case of its own number. This makes it easy to write a seed input by hand. The
    // six cases cover every remainder, so no default is needed. Changing the 6 or renumbering the
    // cases gives saved inputs another meaning.
    switch (kind % 6) {
      case 0: {  // a message: name, a zero byte, the text
        // Only the first zero byte divides the step; later ones stay in the text. A zero byte is
        // used because it can't be mistaken for part of a printable name or of JSON.
        const auto cut = step.find('\0');
        // With no zero byte, substr(0, npos) makes the whole step the name, and the text is empty.
        // That case must be tested for: npos + 1 wraps round to 0, so the text would otherwise be
        // the name over again. When the zero byte comes last, cut + 1 equals the size, which
        // substr allows, and the text is empty too. Nothing here asks whether a request is
        // pending, so unasked replies and unknown names go in as well.
        network.OnSocket(step.substr(0, cut), cut == std::string_view::npos ? "" : step.substr(cut + 1));
        break;
      }
      case 1: {
        bool typed = false;
        // The comma drops what send returns and sets `typed` in either case. The flag thus means
        // that a row was found, not that the request was accepted, and a refused typed request
        // does not turn into an untyped one below.
        for (const auto& [name, send] : kTypedRequests)
          if (step == name) typed = (send(network), true);
        // Anything that matched no row still leads to a request, so random bytes are not wasted.
        // An empty step asks for a login and any other text for RequestHeroUp; the text itself is
        // not sent. The body is an empty object, and the handler takes the reply as plain JSON,
        // reading "result" from whatever shape the server side of the input gives it.
        if (!typed)
          network.RpcCall(step.empty() ? "RequestLogin" : "RequestHeroUp", host::Json::object(),
                          [](const host::Json& reply) { (void)host::GetString(reply, "result"); });
        break;
      }
      case 2:
        // This is the one place in the loop that asks for a frame. The input therefore decides how
        // many messages, requests and disconnects pile up before the client gets one, and can put
        // a frame between any two of them.
        w.Frame();
        break;
      case 3:
        // The event is raised by name straight on the hub, so the input decides when the step
        // comes, with no need for real time to pass.
        w.host->hub.Broadcast("global_timer_step");
        break;
      case 4:
        // Only the number of bytes after the kind byte counts, not their values. "4" alone leaves
        // size 0, which is even, and gives "50103", the drop in fuzz_recharge; "4x" leaves one
        // byte and gives "50101", which begins a login there. Nothing keeps the two in turn, so a
        // drop may follow a drop, or arrive while requests are pending.
        network.OnSocket(step.size() % 2 ? "50101" : "50103", "");
        break;
      case 5: {  // a message carrying counts: its byte picks the message, the next bytes the numbers
        // The index is taken in std::size_t, so it stays in range even where char is signed and a
        // byte above 127 converts to a huge value. With the 60 rows here, 'A' is 65, and 65 % 60
        // picks row 5, RequestPackage. Adding a row changes the divisor, so saved inputs may then
        // pick other messages.
        const auto& [name, shape] = kCountMessages[step.empty() ? 0 : step[0] % std::size(kCountMessages)];
        // The message is put together as text, not as a Json value, so that spellings such as 1e19
        // or 18446744073709551615 reach the client exactly as written and its own parser has to
        // deal with them.
        std::string text;
        // Starts at 1 because step[0] has already picked the row.
        std::size_t pick = 1;
        // Each @ takes its own byte, from left to right, so the fields of one message vary apart
        // from each other. For the step "5 " followed by a byte of 3, the space is 32 and picks
        // row 32, RequestBossLife; its only @ takes the 3, and the text becomes
        // {"seq":7,"res":"","life":-9007199254740992}.
        for (char c : shape) {
          // Going byte by byte does not harm the Chinese name in the RequestChargeInfo row, as the
          // byte for '@' does not occur inside a multi-byte UTF-8 character. A new shape can't use
          // '@' as ordinary text.
          if (c != '@') {
            text += c;
            continue;
          }
          // When the step runs out of bytes, the places left over get 0, which becomes
          // 9007199254740991 below, so a short step still gives a complete message. Unsigned
          // again, or a byte of 200 would turn negative and miss the intended range.
          const unsigned char b = pick < step.size() ? static_cast<unsigned char>(step[pick++]) : 0;
          // With ten edge numbers, bytes 0 to 19 go through the list twice and the other 236 give
          // small numbers: 20 becomes -108, 128 becomes 0 and 255 becomes 127. Byte 10 can't
          // occur, being the newline that ends a step, but nothing is lost, since 10 % 10 gives
          // the same entry as byte 0. The std::string around the entry gives both branches one
          // type.
          text += b < 2 * std::size(kEdgeNumbers) ? std::string(kEdgeNumbers[b % std::size(kEdgeNumbers)])
                                                  : std::to_string(static_cast<int>(b) - 128);
        }
        // As in case 0, the message goes in whether or not a request of that name is pending, so a
        // useful input sends the typed request with a case 1 step first.
        network.OnSocket(name, text);
        break;
      }
    }
  }
  // Zero tells libFuzzer that the input ran and may be kept in the corpus. Nothing is reset here:
  // requests still pending and a dropped connection are what the next input starts with.
  return 0;
}
