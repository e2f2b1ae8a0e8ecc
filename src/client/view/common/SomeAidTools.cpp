// The shared presentation tools and the display wrappers of heroes and items.
#include "client/view/common/SomeAidTools.h"

#include "client/Client.h"
#include "client/common/GameEntry.h"
#include "client/common/ModeRules.h"
#include "client/common/Resource.h"
#include "client/common/RichText.h"
#include "client/common/define.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "host/Services.h"
#include "host/core/Text.h"
#include "host/scene/Scene.h"
#include "host/services/HostResources.h"

namespace client {

namespace {

// Turns config rows of heroes and items into what a screen shows: coloured names, frame keys or
// pictures, icons and portraits. The helpers read a missing row or field as 0 or empty text, so
// one range check on quality, type or sect catches missing and bad data alike. SomeAidTools looks
// rows up by id when called, while the plain wrappers look theirs up in New and keep it. The
// overlay wrappers are built from the plain ones and add their own copy of the loaded frame
// pictures.
constexpr std::array<std::string_view, 5> kColourTags{"<color=#20ff2d>", "<color=#1ad2ff>", "<color=#e274ff>",
                                                      "<color=#ffeb3e>", "<color=#ff3f4a>"};

std::string Num(int64_t n) { return host::FormatNumber(n); }

std::optional<ConfigRow> Find(Client& c, TableId table, int64_t id) {
  return c.Get<Parser>().Table(table).Find(id);
}

// Valid qualities, types and sects start at 1, so the 0 given for a missing row or field falls
// outside the ranges checked by the callers.
int64_t Int(const std::optional<ConfigRow>& row, std::string_view field) {
  return row ? row->Int(field).value_or(0) : 0;
}

std::string Text(const std::optional<ConfigRow>& row, std::string_view field) {
  return row ? row->String(field).value_or("") : "";
}

host::Sprite ShareBg(Client& c, std::string_view name) {
  return c.host.resources.LoadSpriteFromBundle("sharebg", name);
}

// The quality a hero's name and frame show: red once a waking hero has fully awakened.
int64_t AwakenedQuality(const std::optional<ConfigRow>& row, int64_t gift) {
  // A waking row below maxGift keeps its own quality; from maxGift up it becomes 5, whatever the
  // row says.
  return Int(row, "wake") == 1 && gift >= GameConst::maxGift ? 5 : Int(row, "quality");
}

}  // namespace

std::optional<std::string_view> QualityColourTag(int64_t quality) {
  // Must come before the subtraction: quality 0 would turn into a huge unsigned index.
  if (quality < 1 || quality > 5) return std::nullopt;
  return kColourTags[static_cast<std::size_t>(quality - 1)];
}

std::string FillPattern(std::string_view pattern, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A marker counts only while a value is left; otherwise its '%' is copied like any other
    // character. "%d/%s" with the single value "3" gives "3/%s", and "%%d" with "5" gives "%5", as
    // there is no escape for a percent sign.
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 'd' || pattern[i + 1] == 's') &&
        next != values.end()) {
      out += *next++;
      // Steps over the marker's letter; the loop's own increment steps over the '%'.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string PaintQuality(int64_t quality, std::string_view text) {
  auto tag = QualityColourTag(quality);
  // Quality 6 ends here, but so does any bad quality, which is why callers that must report one
  // check it first.
  if (!tag) return std::string(text);
  std::string out(*tag);
  out += text;
  out += kColourEnd;
  return out;
}

std::optional<std::string_view> FrameKey(int64_t quality, bool fragment) {
  if (quality < 1 || quality > 6) return std::nullopt;
  return (fragment ? kFragmentFrameKeys : kItemFrameKeys)[static_cast<std::size_t>(quality - 1)];
}

std::optional<std::string_view> FramePicture(int64_t quality, bool fragment) {
  if (quality < 1 || quality > 6) return std::nullopt;
  return (fragment ? kFragmentFramePictures : kItemFramePictures)[static_cast<std::size_t>(quality - 1)];
}

// Key and picture are paired by position alone, so the key and picture arrays must keep the same
// order.
std::optional<std::string_view> FramePictureOfKey(std::string_view key) {
  for (std::size_t i = 0; i < 6; ++i) {
    if (kItemFrameKeys[i] == key) return kItemFramePictures[i];
    if (kFragmentFrameKeys[i] == key) return kFragmentFramePictures[i];
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------
// The tools

host::LogSink& SomeAidTools::Log() const { return client_.host.log; }

void SomeAidTools::GrayAndCancelClick(host::Node* control, bool grey, bool takesTaps, bool last) {
  if (!control) return error(Log(), "灰化操作錯誤 obj is nil");
  // The client:: prefix is needed, as the bare name would find this member and not the free
  // function.
  client::GrayAndCancelClick(client_.host.scene, *control, grey, takesTaps, last);
}

// Without client:: this would call itself without end.
std::string SomeAidTools::ConvertNum(std::optional<double> n) const { return client::ConvertNum(n); }

// An unknown id reads as quality 0, so it is logged and gives "" like a bad quality. With quality
// 2 and grade 3, a `good` of "Sword" becomes "<color=#1ad2ff>Sword+3</color>".
std::string SomeAidTools::PaintItemName(int64_t id, std::optional<int64_t> grade) {
  const auto row = Find(client_, TableId::Items, id);
  const int64_t q = Int(row, "quality");
  const std::string name = Text(row, "good") + (grade && *grade > 0 ? "+" + Num(*grade) : "");
  if (q < 1 || q > 6) {
    error(Log(), "裝備品質錯誤：" + Num(q));
    return "";
  }
  return PaintQuality(q, name);
}

FrameOfItem SomeAidTools::GetFrameByItem(int64_t id, std::optional<int64_t> gift) {
  FrameOfItem out;
  int64_t quality = 0;
  // The id alone picks the table: even ids strictly between 50000 and 100000 are heroes,
  // everything else is an item. So 50002 is read from Heroes, but 50001 and 50000 from Items.
  if (id > 50000 && id < 100000 && id % 2 == 0) {
    const auto row = Find(client_, TableId::Heroes, id);
    if (!row) {
      error(Log(), "GetFrameByItem error,not find hero id:" + Num(id));
      return out;
    }
    quality = Int(row, "quality");
    // Only a waking hero of quality 4 is raised to 5 here, and only when the caller passes a gift;
    // without one the row's quality stands.
    if (gift && quality == 4 && Int(row, "wake") == 1 && *gift >= GameConst::maxGift) quality = 5;
  } else {
    const auto row = Find(client_, TableId::Items, id);
    if (!row) {
      error(Log(), "GetFrameByItem error,not find item id:" + Num(id));
      return out;
    }
    quality = Int(row, "quality");
    out.fragment = Int(row, "pis") == 1;
  }
  // `fragment` is already set at this point, so with a bad quality the result can still say
  // fragment while `frame` stays empty.
  if (auto pic = FramePicture(quality, out.fragment))
    out.frame = std::string(*pic);
  else
    error(Log(), "GetFrameByItem error,id:" + Num(id) + " quality:" + Num(quality));
  return out;
}

// The quality comes from the row even for a lord, whose name does not; a lord id without a row
// therefore ends in the error branch. The lord's name is escaped before painting, so that the
// colour tags added afterwards still work as markup.
std::string SomeAidTools::PaintHeroName(int64_t id, int64_t grade, int64_t gift) {
  const auto row = Find(client_, TableId::Heroes, id);
  const int64_t q = AwakenedQuality(row, gift);
  // A lord is the player's own role: its name is player text.
  const std::string name =
      ids::InLordRange(id) ? EscapeRichText(client_.Get<GameUser>().GetLordName()) : Text(row, "name");
  if (q == 6) return name;
  if (q < 1 || q > 6) {
    error(Log(), "英雄錯誤的品質 quality:" + Num(q));
    return "";
  }
  return PaintQuality(q, name + (grade > 0 ? "+" + Num(grade) : ""));
}

host::Sprite SomeAidTools::GetTypeImgByHero(int64_t heroId) {
  // A missing hero and a type outside 1 to 4 share the error line below.
  const int64_t type = Int(Find(client_, TableId::Heroes, heroId), "type");
  if (type < 1 || type > 4) {
    error(Log(), "not find the hero type ,id:" + Num(heroId));
    return {};
  }
  return ShareBg(client_, kHeroTypeIcons[static_cast<std::size_t>(type - 1)]);
}

host::Sprite SomeAidTools::GetGroupImgByHero(int64_t heroId) {
  // Lords are answered before the lookup, with an empty sprite and no error line; a sect outside 1
  // to 4 is just as silent.
  if (ids::InLordRange(heroId)) return {};
  const int64_t sect = Int(Find(client_, TableId::Heroes, heroId), "sect");
  if (sect < 1 || sect > 4) return {};
  return ShareBg(client_, kHeroGroupIcons[static_cast<std::size_t>(sect - 1)]);
}

host::Sprite SomeAidTools::GetGradeImgByHero(int64_t grade) {
  // Grades fall into three bands: below `holy` no mark, from `holy` up to just below `god` the
  // holy mark, and from `god` on the god mark.
  if (grade < HeroNameFx::holy) return {};
  return ShareBg(client_, grade < HeroNameFx::god ? kHolyGradeIcon : kGodGradeIcon);
}

void SomeAidTools::JumpToDataIndex(host::Node* list, int64_t index, double x, double y, double fifth,
                                   int64_t first, int64_t second) {
  if (!list) return error(Log(), "JumpToDataIndex error,list is nil");
  // The host call takes `fifth` before x and y, unlike this method. Index 3 with first 2 and
  // second 1 is sent as 3021; first must stay below 100 and second below 10, or the cell runs into
  // the next one, as 3 with first 100 gives 4000, the same as index 4.
  client_.host.scene.JumpToDataIndex(*list, static_cast<int>(PackDataIndex(index, first, second)), fifth, x,
                                     y);
}

void SomeAidTools::FreshScrollView(host::Node* list, int64_t a, int64_t, int64_t) {
  if (!list) return error(Log(), "FreshScrollView error,list is nil");
  client_.host.scene.FreshScrollView(*list, static_cast<int>(a));
}

std::string SomeAidTools::GetServerByUid(int64_t uid, bool full) {
  if (!full) return ServerTag(uid);
  // The server list is reached through the callback, so the short tag above needs nothing but the
  // id.
  return ServerName(uid, [this](int64_t server) { return client_.entry().GetNameByServerId(server); });
}

// ---------------------------------------------------------------------------------------------------
// The plain wrappers

std::optional<HeroStruct> HeroStruct::New(Client& c, int64_t id) {
  auto row = Find(c, TableId::Heroes, id);
  if (!row) {
    error(c.host.log, "HeroStruct New error,not find configuration by id:" + Num(id));
    return std::nullopt;
  }
  // The constructor is protected, so outside code gets its first wrapper from here and `info`
  // holds a row that was found.
  return HeroStruct(c, id, std::move(*row));
}

host::Sprite HeroStruct::GetPic() const {
  const std::string pic = info.String("headpic").value_or("");
  host::Sprite s = client_->host.resources.LoadSpriteFromBundle("headpic", pic);
  // The empty sprite is still returned after the line is logged, so callers must be ready for it.
  if (!s) error(client_->host.log, "HeroStruct:GetPic error,pic is nil,headpic:" + pic);
  return s;
}

std::optional<std::string> HeroStruct::GetFrame(std::optional<int64_t> quality) const {
  // A quality passed in wins over the row's, even when it is out of range and leads to the error
  // below.
  const int64_t q = quality.value_or(info.Int("quality").value_or(0));
  if (auto key = FrameKey(q, false)) return std::string(*key);
  error(client_->host.log, "error,kuang is nil,id:" + Num(id));
  return std::nullopt;
}

std::string HeroStruct::GetName(std::optional<std::string> name, std::optional<int64_t> quality) const {
  return GetHeroName(client_->host.log, client_->Get<Parser>().Rows(), id, std::move(name), quality);
}

std::optional<ItemStruct> ItemStruct::New(Client& c, int64_t id) {
  auto row = Find(c, TableId::Items, id);
  if (!row) {
    error(c.host.log, "ItemStruct New error,not find configuration by id:" + Num(id));
    return std::nullopt;
  }
  return ItemStruct(c, id, std::move(*row));
}

std::string ItemStruct::GetName() const {
  return GetItemName(client_->host.log, client_->Get<Parser>().Rows(), id);
}

// The picture is looked up by item id through Resource; no field of `info` is used.
host::Sprite ItemStruct::GetPic() const { return client_->Get<Resource>().GetSprite(id); }

// A row without `pis` counts as a whole item, since an empty optional does not equal 1.
bool ItemStruct::IsFragment() const { return info.Int("pis") == 1; }

std::optional<std::string> ItemStruct::GetFrame() const {
  if (auto key = FrameKey(info.Int("quality").value_or(0), IsFragment())) return std::string(*key);
  error(client_->host.log, "error,kuang is nil,id:" + Num(id));
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------
// The overlay's wrappers

std::optional<OverlayHeroStruct> OverlayHeroStruct::New(Client& c, const FramePictures& frames, int64_t id) {
  // Going through the plain New keeps the lookup and its error line in one place; a failure is not
  // logged again here.
  auto plain = HeroStruct::New(c, id);
  if (!plain) return std::nullopt;
  return OverlayHeroStruct(*plain, frames);
}

// The base method is not virtual: through a HeroStruct reference or pointer the plain GetPic runs,
// and a lord gets the row's own portrait.
host::Sprite OverlayHeroStruct::GetPic() const {
  std::string pic = info.String("headpic").value_or("");
  if (ids::InLordRange(id)) {
    // A lord wears the portrait of the player's current icon.
    const int64_t icon = client_->Get<GameUser>().GetIcon();
    // The icon is itself a Heroes id. If it has no row, `pic` becomes empty and the lord's own
    // headpic is not used instead.
    pic = Text(Find(*client_, TableId::Heroes, icon), "headpic");
  }
  host::Sprite s = client_->host.resources.LoadSpriteFromBundle("headpic", pic);
  if (!s)
    error(client_->host.log,
          "HeroStruct:GetPic error,pic is nil,headpic:" + pic + " id:" + std::string(info.Key()));
  return s;
}

host::Sprite OverlayHeroStruct::GetFrame(std::optional<int64_t> quality) const {
  const int64_t q = quality.value_or(info.Int("quality").value_or(0));
  // Quality 1 to 6 maps to index 0 to 5, so the arrays must be filled in quality order.
  if (q >= 1 && q <= 6) return frames_.whole[static_cast<std::size_t>(q - 1)];
  error(client_->host.log, "HeroStruct:GetFrame error,kuang is nil,id:" + Num(id) + " quality:" + Num(q));
  return {};
}

// GCC 12 at -O3 takes the empty name's string for one read before it is made (a known false alarm of
// its optional<string> inlining).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
std::string OverlayHeroStruct::GetName(std::optional<int64_t> quality) const {
  return HeroStruct::GetName(std::nullopt, quality);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::string OverlayHeroStruct::GetTypeDes() const {
  static constexpr std::array<std::string_view, 4> kTypes{"物攻型", "法攻型", "防御型", "輔助型"};
  const int64_t type = info.Int("type").value_or(0);
  // An unknown type gives the text "none" without an error line, unlike GetTypePic.
  return type >= 1 && type <= 4 ? std::string(kTypes[static_cast<std::size_t>(type - 1)]) : "none";
}

host::Sprite OverlayHeroStruct::GetTypePic() const {
  const int64_t type = info.Int("type").value_or(0);
  const std::string name =
      type >= 1 && type <= 4 ? std::string(kHeroTypeIcons[static_cast<std::size_t>(type - 1)]) : "";
  // An unknown type leaves the name empty, which skips the load but still reaches the error line
  // below.
  host::Sprite s = name.empty() ? host::Sprite() : ShareBg(*client_, name);
  if (!s) error(client_->host.log, "error,pic is nil, pic:" + name);
  return s;
}

host::Sprite OverlayHeroStruct::GetGroupPic() const {
  if (ids::InLordRange(id)) return {};
  int64_t sect = info.Int("sect").value_or(0);
  // Any sect outside 1 to 3 shows the fourth icon, so 0 or 7 ends at index 3, where
  // GetGroupImgByHero would give an empty sprite.
  if (sect < 1 || sect > 3) sect = 4;
  return ShareBg(*client_, kHeroGroupIcons[static_cast<std::size_t>(sect - 1)]);
}

int64_t OverlayHeroStruct::GetCombineCount() const {
  // A quality without an entry gives 0, so a caller that divides by the count must check it first.
  return HeroCombine.ByQuality(info.Int("quality").value_or(0)).value_or(0);
}

std::optional<OverlayItemStruct> OverlayItemStruct::New(Client& c, const FramePictures& frames, int64_t id) {
  auto plain = ItemStruct::New(c, id);
  if (!plain) return std::nullopt;
  return OverlayItemStruct(*plain, frames);
}

host::Sprite OverlayItemStruct::GetFrame() const {
  const int64_t q = info.Int("quality").value_or(0);
  if (q >= 1 && q <= 6)
    return (IsFragment() ? frames_.fragment : frames_.whole)[static_cast<std::size_t>(q - 1)];
  error(client_->host.log, "ItemStruct:GetFrame error,id:" + Num(id) + " quality:" + Num(q));
  return {};
}

std::string OverlayItemStruct::GetDescription() const { return info.String("description").value_or(""); }

std::vector<int64_t> OverlayItemStruct::GetWhere() const {
  // A field that yields no integer list becomes an empty vector, so callers can loop without a
  // check.
  return info.Get("where").Ints().value_or(std::vector<int64_t>{});
}

}  // namespace client
