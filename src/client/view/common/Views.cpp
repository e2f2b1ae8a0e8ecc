// The view models of icon cells.
#include "client/view/common/Views.h"

#include "client/Client.h"
#include "client/common/Resource.h"
#include "client/common/RichText.h"
#include "client/common/functions.h"
#include "client/data/Parser.h"
#include "client/logic/GameUser.h"
#include "client/records/ItemIds.h"
#include "client/view/common/SomeAidTools.h"
#include "host/Services.h"
#include "host/core/Text.h"

namespace client {

namespace {

// Builds the view models that icon cells show and answers their names, pictures and frames. Each
// `New` checks its arguments first: a bad one writes an error line and yields null, and, players
// aside, so does an id without its main configuration row. A name, picture or frame, once cached,
// is repeated as it was, so growth fields, heroes and the lord belong in place before the first
// question. `IntoBag` hands the view to `GameUser`; gear, wings, outfits and heroes must still
// have their starting values for that.
std::string Num(int64_t n) { return host::FormatNumber(n); }

std::optional<ConfigRow> Find(Client& c, TableId table, int64_t id) {
  return c.Get<Parser>().Table(table).Find(id);
}

// A missing row and a missing field both give 0, which `Paint` refuses as below 1.
int64_t Quality(const std::optional<ConfigRow>& row) { return row ? row->Int("quality").value_or(0) : 0; }

std::string Field(const std::optional<ConfigRow>& row, std::string_view field) {
  return row ? row->String(field).value_or("") : "";
}

std::string GradeSuffix(int64_t grade, bool noGrade) {
  return (noGrade || grade == 0) ? std::string() : "+" + Num(grade);
}

// The checks every constructor makes, in its order; the first that fails writes its line and refuses.
class Checks {
public:
  Checks(Client& c, std::string_view cls) : c_(c), prefix_("Instantiate " + std::string(cls) + " Error") {}
  // Some classes write a space before the comma of this line.
  bool Id(std::optional<int64_t> id, bool spaced) {
    // Zero counts as no id. Callers run this check first, because the later ones read `*id`, which
    // needs a value.
    if (id && *id != 0) return true;
    return Refuse(std::string(spaced ? " ," : ",") + "bad id:" + ViewIdText(id));
  }
  // A growth value below its least: the value, then " <id:" and the id.
  bool AtLeast(std::string_view what, int64_t value, int64_t least, int64_t id) {
    if (value >= least) return true;
    return Refuse(",bad " + std::string(what) + ":" + Num(value) + " <id:" + Num(id));
  }
  // The result is false in every case, so a check can write its line and fail in one `return`.
  bool Refuse(const std::string& rest) {
    error(c_.host.log, prefix_ + rest);
    return false;
  }
  std::optional<ConfigRow> Row(TableId table, int64_t id) {
    auto row = Find(c_, table, id);
    if (!row) Refuse(",not find configuration by id:" + Num(id));
    return row;
  }

private:
  Client& c_;
  std::string prefix_;
};

}  // namespace

std::string ViewIdText(std::optional<int64_t> id) { return id ? Num(*id) : "nil"; }

host::LogSink& View::Log() const { return client_.host.log; }

// The flag is ignored here; item and gear views override this to pass it on.
host::Sprite View::GetPic(bool) {
  if (!pic_) pic_ = client_.Get<Resource>().GetSprite(id);
  return *pic_;
}

host::Sprite View::GetFrame() {
  if (!frame_) frame_ = client_.Get<Resource>().GetFrame(id);
  return *frame_;
}

std::string View::GetCount() const { return ConvertNum(static_cast<double>(count)); }

// With `maxQuality` 5 a quality of 6 is refused and the name comes back without its suffix; with
// the default 6 it goes on to `PaintQuality`. The callers cache the bare name too, so a view
// writes this line at most once for each value of `noGrade`.
std::string View::Paint(std::string_view cls, const std::string& name, const std::string& suffix,
                        int64_t quality, int64_t maxQuality) {
  if (quality < 1 || quality > maxQuality) {
    error(Log(), std::string(cls) + " GetName Error：id" + Num(id) + " quality:" + Num(quality));
    return name;
  }
  return PaintQuality(quality, name + suffix);
}

// ---------------------------------------------------------------------------------------------------
// Items

std::shared_ptr<ItemView> ItemView::New(Client& c, std::optional<int64_t> id, std::optional<int64_t> count) {
  Checks check(c, "ItemView");
  if (!check.Id(id, true)) return nullptr;
  const int64_t n = count.value_or(1);
  // `Refuse` returns false, so the second half is true whenever it runs; it stands here to write
  // the line. A count of 0 passes, and an absent one has already become 1.
  if (n < 0 && !check.Refuse(" ,bad count:" + Num(n) + " ->id:" + Num(*id))) return nullptr;
  auto row = check.Row(TableId::Items, *id);
  if (!row) return nullptr;
  auto v = std::make_shared<ItemView>(c, *id);
  v->count = n;
  v->info = std::move(row);
  return v;
}

std::string ItemView::GetName(bool noGrade) {
  // `noGrade` picks slot 0 or 1. Items carry no grade suffix, so both slots come to hold the same
  // text.
  auto& slot = names_[noGrade];
  if (!slot) {
    slot = Paint("ItemView", Field(info, "good"), "", Quality(info));
  }
  return *slot;
}

host::Sprite ItemView::GetPic(bool transparent) {
  // One cache serves both kinds of picture: the first call settles which one later calls get.
  if (!pic_) pic_ = client_.Get<Resource>().GetSprite(id, transparent || ids::IsOnlyTransparent(id));
  return *pic_;
}

host::Sprite ItemView::GetBg() {
  if (!bg_) bg_ = client_.Get<Resource>().GetBackground(id);
  return *bg_;
}

bool ItemView::IsChip() const { return info && info->Int("pis") == 1; }

std::string ItemView::GetCount() const { return ConvertNum(static_cast<double>(count)); }

void ItemView::IntoBag() {
  GameUser& user = client_.Get<GameUser>();
  // Lord experience is not stocked as an item: for its id the count is added to the player's lord
  // experience.
  if (id == GameConst::n_lordExp)
    user.AddLordExp(count);
  else
    user.AddItem(id, count);
}

// ---------------------------------------------------------------------------------------------------
// Equipment and treasures

std::shared_ptr<EquipView> EquipView::New(Client& c, std::optional<int64_t> id, std::optional<int64_t> eid,
                                          int64_t level, int64_t grade, int64_t wake) {
  Checks check(c, "EquipView");
  // The order matters: `||` stops at a failed `Id`, so `*id` is read only when there is a value.
  // Level 1 and grade 0 are the lowest accepted.
  if (!check.Id(id, false) || !check.AtLeast("lv", level, 1, *id) || !check.AtLeast("grade", grade, 0, *id))
    return nullptr;
  auto row = check.Row(TableId::Items, *id);
  if (!row) return nullptr;
  auto v = std::make_shared<EquipView>(c, *id);
  v->eid = eid;
  v->level = level;
  v->grade = grade;
  v->wake = wake;
  v->info = std::move(row);
  // A piece without an `Equipment` row is still shown; it just has no slot.
  if (auto gear = Find(c, TableId::Equipment, *id)) v->position = gear->Int("position").value_or(0);
  return v;
}

std::string EquipView::GetName(bool noGrade) {
  auto& slot = names_[noGrade];
  // The suffix is fixed when the slot is first filled; a `grade` changed afterwards does not show
  // in the name.
  if (!slot) {
    slot = Paint("EquipView", Field(info, "good"), GradeSuffix(grade, noGrade), Quality(info));
  }
  return *slot;
}

host::Sprite EquipView::GetPic(bool transparent) {
  if (!pic_) pic_ = client_.Get<Resource>().GetSprite(id, transparent);
  return *pic_;
}

void EquipView::IntoBag() {
  host::LogSink& log = Log();
  // Presence is tested first, as the next line reads the value.
  if (!eid) return error(log, "EquipView IntoBag Error,eid is nil");
  if (*eid <= 0) return error(log, "EquipView IngoBag Error,eid is " + Num(*eid));
  // `AddNewEquip` receives just the two ids, so a higher level or grade could not be passed on and
  // is refused instead.
  if (level != 1 || grade != 0)
    return error(log, "EquipView IntoBag Error,level:" + Num(level) + " grade:" + Num(grade));
  client_.Get<GameUser>().AddNewEquip(*eid, id);
}

// ---------------------------------------------------------------------------------------------------
// Wings

std::shared_ptr<WingView> WingView::New(Client& c, std::optional<int64_t> id, std::optional<int64_t> eid,
                                        int64_t level, int64_t grade, int64_t cast, int64_t grow,
                                        std::optional<std::vector<int64_t>> rubies) {
  host::LogSink& log = c.host.log;
  if (!id || *id == 0) {
    error(log, "Instantiate WingView Error ,bad id:" + ViewIdText(id));
    return nullptr;
  }
  // Tested in this order; the first negative value ends it. Wings start at level 0, so a level of
  // 0 passes here although `EquipView` refuses it.
  const std::pair<const char*, int64_t> growth[] = {
      {"lv", level}, {"grade", grade}, {"cast", cast}, {"grow", grow}};
  for (const auto& [what, value] : growth)
    if (value < 0) {
      error(log,
            std::string("Instantiate WingView Error,bad ") + what + ":" + Num(value) + " <id:" + Num(*id));
      return nullptr;
    }
  // The number of entries is not checked: the default of six zeros passes, an absent or empty list
  // does not.
  if (!rubies || rubies->empty()) {
    error(log, "Instantiate WingView Error,bad rubies");
    return nullptr;
  }
  auto row = Find(c, TableId::Wings, *id);
  if (!row) {
    error(log, "Instantiate WingView Error,not find configuration by id:" + Num(*id));
    return nullptr;
  }
  auto v = std::make_shared<WingView>(c, *id);
  v->eid = eid;
  v->level = level;
  v->grade = grade;
  v->cast = cast;
  v->grow = grow;
  v->rubies = std::move(*rubies);
  v->info = std::move(row);
  return v;
}

std::string WingView::GetName(bool noGrade) {
  auto& slot = names_[noGrade];
  // The name has no grade suffix whatever `noGrade` says. The top quality is 5, so a row with 6
  // gives the uncoloured name and an error line.
  if (!slot) slot = Paint("WingView", Field(info, "name"), "", Quality(info), 5);
  return *slot;
}

void WingView::IntoBag() {
  host::LogSink& log = Log();
  if (!eid) return error(log, "WingView IntoBag Error,eid is nil");
  if (*eid <= 0) return error(log, "WingView IngoBag Error,eid is " + Num(*eid));
  if (level != 0 || grade != 0 || cast != 0 || grow != 0)
    return error(log, "WingView IntoBag Error,level:" + Num(level) + " grade:" + Num(grade) +
                          " cast:" + Num(cast) + " grow:" + Num(grow));
  // The id goes first here, while `AddNewEquip` and `AddNewHero` are given `eid` or `hid` first.
  // Both values are `int64_t`, so the compiler would not notice a swap.
  client_.Get<GameUser>().AddNewWing(id, *eid);
}

// ---------------------------------------------------------------------------------------------------
// Outfits

std::shared_ptr<FashionView> FashionView::New(Client& c, std::optional<int64_t> id, int64_t level) {
  Checks check(c, "FashionView");
  if (!check.Id(id, true) || !check.AtLeast("lv", level, 1, *id)) return nullptr;
  auto row = check.Row(TableId::Items, *id);
  if (!row) return nullptr;
  auto v = std::make_shared<FashionView>(c, *id);
  v->level = level;
  v->info = std::move(row);
  // An outfit item without a `Mask` row is still shown; it dresses no hero.
  if (auto mask = Find(c, TableId::Mask, *id)) v->hero = mask->Int("hero").value_or(0);
  return v;
}

std::string FashionView::GetName(bool noGrade) {
  auto& slot = names_[noGrade];
  if (!slot) {
    const int64_t q = Quality(info);
    // Quality 6 goes round `Paint`: the name comes plain from the `Mask` row, or from the item's
    // own row when there is no `Mask` row.
    if (q == 6) {
      auto mask = Find(client_, TableId::Mask, id);
      slot = mask ? Field(mask, "name") : Field(info, "good");
    } else {
      slot = Paint("FashionView", Field(info, "good"), "", q);
    }
  }
  return *slot;
}

void FashionView::IntoBag() {
  if (level != 1) return error(Log(), "FashionView IngoBag Error,level:" + Num(level));
  client_.Get<GameUser>().AddNewSkin(id);
}

// ---------------------------------------------------------------------------------------------------
// Heroes

std::shared_ptr<HeroView> HeroView::New(Client& c, std::optional<int64_t> id, std::optional<int64_t> hid,
                                        int64_t level, int64_t grade, int64_t fate, int64_t gift) {
  Checks check(c, "HeroView");
  if (!check.Id(id, false) || !check.AtLeast("lv", level, 1, *id) || !check.AtLeast("grade", grade, 0, *id) ||
      !check.AtLeast("gift", gift, 1, *id))
    return nullptr;
  auto row = check.Row(TableId::Heroes, *id);
  if (!row) return nullptr;
  auto v = std::make_shared<HeroView>(c, *id);
  v->hid = hid;
  v->level = level;
  v->grade = grade;
  v->fate = fate;
  v->gift = gift;
  v->info = std::move(row);
  return v;
}

std::string HeroView::GetName(bool noGrade) {
  auto& slot = names_[noGrade];
  if (!slot) {
    // A full gift overrides the row's quality: a hero of quality 3 is painted as 5 once `gift`
    // reaches `maxGift`.
    const int64_t q = gift >= GameConst::maxGift ? 5 : Quality(info);
    slot = Paint("HeroView", Field(info, "name"), GradeSuffix(grade, noGrade), q);
  }
  return *slot;
}

host::Sprite HeroView::GetFrame() {
  if (!frame_) {
    Resource& res = client_.Get<Resource>();
    // `grade` is read only on the first call, so it has to be set before the frame is asked for.
    frame_ = grade >= GameConst::maxGrade ? res.GetFrame(id, 5) : res.GetFrame(id);
  }
  return *frame_;
}

host::Sprite HeroView::GetTypePic() {
  if (!typePic_) typePic_ = client_.Get<Resource>().GetHeroType(id);
  return *typePic_;
}

host::Sprite HeroView::GetGroupPic() {
  // Asked before the cache, so a lord never reaches `GetHeroGroup` and the empty sprite is not
  // stored.
  if (ids::InLordRange(id)) return {};
  if (!groupPic_) groupPic_ = client_.Get<Resource>().GetHeroGroup(id);
  return *groupPic_;
}

void HeroView::IntoBag() {
  host::LogSink& log = Log();
  if (!hid) return error(log, "HeroView IntoBag Error,hid is nil");
  if (*hid <= 0) return error(log, "HeroView IngoBag Error,hid is " + Num(*hid));
  // Fresh means exactly the defaults of `New`: level 1, grade 0, fate 1, gift 1. A hero with gift
  // 2 is refused.
  if (level != 1 || grade != 0 || fate != 1 || gift != 1)
    return error(log, "HeroView IntoBag Error,level:" + Num(level) + " grade:" + Num(grade) +
                          " fate:" + Num(fate) + " gift:" + Num(gift));
  client_.Get<GameUser>().AddNewHero(*hid, id);
}

void HeroView::AddEquipByPos(std::shared_ptr<EquipView> view, int64_t pos) {
  if (!view) return error(Log(), "HeroView AddEquip Error,'equipView' is nil");
  // Emplacing over an existing map would throw its pieces away, hence the test. A second piece at
  // the same position replaces the first.
  if (!equips) equips.emplace();
  (*equips)[pos] = std::move(view);
}

std::shared_ptr<EquipView> HeroView::GetEquipByPos(int64_t pos) {
  // Two kinds of absence: no map at all writes a line, while an empty position in an existing map
  // gives null silently.
  if (!equips) {
    error(Log(), "HeroView GetEquipByPos Error: Hero not find equips");
    return nullptr;
  }
  auto it = equips->find(pos);
  return it == equips->end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------------
// Other players

std::shared_ptr<PlayerView> PlayerView::New(Client& c, std::optional<int64_t> id,
                                            std::optional<std::string> name, int64_t level,
                                            std::optional<int64_t> icon, std::optional<int64_t> power,
                                            std::optional<int64_t> vip) {
  // Only the id can cause a refusal. No configuration row is looked up for the player, so `info`
  // stays empty.
  if (!Checks(c, "PlayerView").Id(id, false)) return nullptr;
  auto v = std::make_shared<PlayerView>(c, *id);
  v->count = 0;
  v->name = std::move(name);
  v->level = level;
  v->power = power;
  v->vip = vip;
  if (icon) {
    // A hero portrait needs its `Heroes` row, an outfit portrait its `Mask` row; else the first lord.
    const bool hero = *icon > 50000 && *icon % 10 == 0;
    const bool known = Find(c, hero ? TableId::Heroes : TableId::Mask, *icon).has_value();
    // An icon without its row becomes 90010 at once. An absent icon stays empty, which lets `Icon`
    // choose from the heroes added later.
    v->icon = known ? *icon : 90010;
  }
  return v;
}

int64_t PlayerView::Icon() {
  if (!icon) {
    // The map is ordered by position, so the hero at the lowest position gives the portrait and
    // null entries are passed over. The answer is stored: heroes added afterwards do not change
    // it.
    if (heroes)
      for (const auto& [pos, hero] : *heroes)
        if (hero) {
          icon = hero->id;
          break;
        }
    if (!icon) icon = 90010;
  }
  return *icon;
}

std::string PlayerView::GetName(bool noGrade) {
  auto& slot = names_[noGrade];
  if (slot) return *slot;
  if (!name) {
    error(Log(), "PlayerView GetName Error,player not exist name");
    // Returned without filling the slot, so a name set later is still picked up; until then each
    // call writes the line again.
    return PaintQuality(1, Num(id));
  }
  // Escaped before the colour is put round it; done afterwards, the colour's own markup would be
  // escaped as well.
  const std::string shown = EscapeRichText(*name);
  // The lord lends the player's name its quality colour and grade suffix. A lord of grade 0 adds
  // no suffix, and without a lord the name is painted as quality 1.
  slot = lord ? Paint("PlayerView", shown, GradeSuffix(lord->grade, noGrade), Quality(lord->info), 5)
              : PaintQuality(1, shown);
  return *slot;
}

host::Sprite PlayerView::GetPic(bool) {
  // Asking for the picture also settles `icon`, because `Icon` stores what it chose.
  if (!pic_) pic_ = client_.Get<Resource>().GetSprite(Icon());
  return *pic_;
}

host::Sprite PlayerView::GetFrame() {
  // With a lord the frame follows the lord's grade, even when `icon` shows another portrait.
  if (!frame_) frame_ = lord ? lord->GetFrame() : client_.Get<Resource>().GetFrame(Icon());
  return *frame_;
}

void PlayerView::IntoBag() { error(Log(), "PlayerView IntoBag Error,a player goes into no bag"); }

std::string PlayerView::GetPower() const { return power ? ConvertNum(static_cast<double>(*power)) : "0"; }

void PlayerView::AddHeroByPos(std::shared_ptr<HeroView> view, int64_t pos) {
  if (!view) return error(Log(), "PlayerView AddHero Error,'heroView' is nil");
  // Has to come before the move below, which empties `view`. `lord` and the map then share one
  // hero; a lord added later takes over `lord`.
  if (ids::InLordRange(view->id)) lord = view;
  if (!heroes) heroes.emplace();
  (*heroes)[pos] = std::move(view);
}

std::shared_ptr<HeroView> PlayerView::GetHeroByPos(int64_t pos) {
  // As with a hero's gear, a line is written only when no hero was ever added, not for an empty
  // position.
  if (!heroes) {
    error(Log(), "PlayerView GetHeroByPos Error: Player not find Heroes");
    return nullptr;
  }
  auto it = heroes->find(pos);
  return it == heroes->end() ? nullptr : it->second;
}

}  // namespace client
