// The presentation tools many screens share: quality-coloured names, frame names and keys, hero class,
// camp and grade icons, greying controls, virtual lists, the server tag of a role id, and the display
// wrappers of heroes and items (the overlay's rich form and the plain form of other screens).
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/ConfigTable.h"
#include "host/Forward.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;

// The colour tag a name of this quality is wrapped in (1 to 5); nothing for any other quality
// (iridescent 6 is shown without a tag).
std::optional<std::string_view> QualityColourTag(int64_t quality);
inline constexpr std::string_view kColourEnd = "</color>";
// `text` wrapped in the tag of `quality`; quality 6 gives the text as it is. Callers check the quality.
std::string PaintQuality(int64_t quality, std::string_view text);
// A screen's text pattern with each "%s" or "%d" replaced by the next value, in order; a marker without a
// value is left as written, and an inserted value is not read for markers again.
std::string FillPattern(std::string_view pattern, std::initializer_list<std::string> values);

// The twelve frame keys and their pictures in `sharebg`, by quality 1 to 6.
inline constexpr std::array<std::string_view, 6> kItemFrameKeys{"item_green", "item_blue", "item_purple",
                                                                "item_gold",  "item_red",  "item_nuu"};
inline constexpr std::array<std::string_view, 6> kFragmentFrameKeys{
    "fragment_green", "fragment_blue", "fragment_purple", "fragment_gold", "fragment_red", "fragment_nuu"};
inline constexpr std::array<std::string_view, 6> kItemFramePictures{
    "物品框_綠色", "物品框_藍色", "物品框_紫色", "物品框_金色", "物品框_紅色", "物品框_幻彩"};
inline constexpr std::array<std::string_view, 6> kFragmentFramePictures{
    "碎片框_綠色", "碎片框_藍色", "碎片框_紫色", "碎片框_金色", "碎片框_紅色", "碎片框_幻彩"};
// The key or picture of a quality 1 to 6; nothing for another quality.
std::optional<std::string_view> FrameKey(int64_t quality, bool fragment);
std::optional<std::string_view> FramePicture(int64_t quality, bool fragment);
// The frame picture of a key ("item_gold" gives "物品框_金色"); nothing for a text that is no key.
std::optional<std::string_view> FramePictureOfKey(std::string_view key);

// Class icons by hero `type` 1 to 4, camp icons by `sect` 1 to 4, and the two grade marks (`sharebg`).
inline constexpr std::array<std::string_view, 4> kHeroTypeIcons{"職業圖標_物攻", "職業圖標_法攻",
                                                                "職業圖標_防御", "職業圖標_輔助"};
inline constexpr std::array<std::string_view, 4> kHeroGroupIcons{"圖標_陣營_熱血", "圖標_陣營_三國",
                                                                 "圖標_陣營_武俠", "圖標_陣營_刀劍"};
inline constexpr std::string_view kHolyGradeIcon = "文字_圣";
inline constexpr std::string_view kGodGradeIcon = "文字_神";

// The packed cell index the host's list scrolling takes: index × 1000 + first × 10 + second.
constexpr int64_t PackDataIndex(int64_t index, int64_t first = 0, int64_t second = 0) {
  return index * 1000 + first * 10 + second;
}

struct FrameOfItem {
  bool fragment = false;
  std::string frame;  // the picture's name in `sharebg`; empty when the id has no row or a bad quality
};

class SomeAidTools {
public:
  explicit SomeAidTools(Client& c) : client_(c) {}

  // Greys a control and stops its taps (true, false) or restores it (false, true); `last` is the host's.
  void GrayAndCancelClick(host::Node* control, bool grey, bool takesTaps, bool last = false);
  std::string ConvertNum(std::optional<double> n) const;
  // An equipment's `good` with "+grade" when the grade is above 0, in its quality's colour.
  std::string PaintItemName(int64_t id, std::optional<int64_t> grade = std::nullopt);
  std::string PaintItemName(int64_t id, int64_t grade) {
    return PaintItemName(id, std::optional<int64_t>(grade));
  }
  FrameOfItem GetFrameByItem(int64_t id, std::optional<int64_t> gift = std::nullopt);
  // A hero's name with "+grade"; a lord shows the role's own name (escaped); an awakened hero of a
  // waking row shows as red.
  std::string PaintHeroName(int64_t id, int64_t grade, int64_t gift);
  host::Sprite GetTypeImgByHero(int64_t heroId);
  host::Sprite GetGroupImgByHero(int64_t heroId);
  host::Sprite GetGradeImgByHero(int64_t grade);
  // Scrolls a virtual list to a cell; the host receives the packed index (PackDataIndex).
  void JumpToDataIndex(host::Node* list, int64_t index, double x = 0.5, double y = 0.5, double fifth = 0,
                       int64_t first = 0, int64_t second = 0);
  // Refills the visible cells after the data changed; callers pass the new number of cells first.
  void FreshScrollView(host::Node* list, int64_t a = -1, int64_t b = -1, int64_t c = -1);
  // "" below 10000; "[ n區 ]" by the server number (the id modulo 1000), or with `full` the login
  // screen's decorated name of that server ("" when it is not listed).
  std::string GetServerByUid(int64_t uid, bool full = false);

private:
  host::LogSink& Log() const;
  Client& client_;
};

// A hero as the plain wrappers of other screens carry it: frames by key.
class HeroStruct {
public:
  // Nothing, with an error line, for an id without a `Heroes` row.
  static std::optional<HeroStruct> New(Client& c, int64_t id);
  int64_t id = 0;
  ConfigRow info;

  host::Sprite GetPic() const;
  // "item_" and the colour of the quality given or the row's; nothing, with its line, for another.
  std::optional<std::string> GetFrame(std::optional<int64_t> quality = std::nullopt) const;
  std::string GetName(std::optional<std::string> name = std::nullopt,
                      std::optional<int64_t> quality = std::nullopt) const;

protected:
  HeroStruct(Client& c, int64_t i, ConfigRow row) : id(i), info(std::move(row)), client_(&c) {}
  Client* client_;
};

// An item as the plain wrappers carry it.
class ItemStruct {
public:
  static std::optional<ItemStruct> New(Client& c, int64_t id);
  int64_t id = 0;
  ConfigRow info;

  std::string GetName() const;
  host::Sprite GetPic() const;
  // "fragment_" or "item_" and the colour; nothing, with its line, for a bad quality.
  std::optional<std::string> GetFrame() const;
  bool IsFragment() const;

protected:
  ItemStruct(Client& c, int64_t i, ConfigRow row) : id(i), info(std::move(row)), client_(&c) {}
  Client* client_;
};

// The pictures of the twelve frames, loaded once by the overlay or a screen's build (handles: copies are
// cheap).
struct FramePictures {
  std::array<host::Sprite, 6> whole;
  std::array<host::Sprite, 6> fragment;

  // The twelve from `sharebg`.
  static FramePictures Load(host::HostResources& resources);
  // The picture of a frame key ("item_gold", "fragment_red"); nothing for a text that is no key.
  std::optional<host::Sprite> OfKey(std::string_view key) const;
};

// The overlay's hero wrapper: pictures instead of keys.
class OverlayHeroStruct : public HeroStruct {
public:
  static std::optional<OverlayHeroStruct> New(Client& c, const FramePictures& frames, int64_t id);
  // A lord shows the portrait of the player's current icon.
  host::Sprite GetPic() const;
  host::Sprite GetFrame(std::optional<int64_t> quality = std::nullopt) const;
  std::string GetName(std::optional<int64_t> quality = std::nullopt) const;
  std::string GetTypeDes() const;
  host::Sprite GetTypePic() const;
  host::Sprite GetGroupPic() const;
  // The chips that make the hero whole, by its quality.
  int64_t GetCombineCount() const;

private:
  OverlayHeroStruct(const HeroStruct& h, const FramePictures& f) : HeroStruct(h), frames_(f) {}
  FramePictures frames_;
};

class OverlayItemStruct : public ItemStruct {
public:
  static std::optional<OverlayItemStruct> New(Client& c, const FramePictures& frames, int64_t id);
  host::Sprite GetFrame() const;
  std::string GetDescription() const;
  // The get-way row numbers of the item.
  std::vector<int64_t> GetWhere() const;

private:
  OverlayItemStruct(const ItemStruct& i, const FramePictures& f) : ItemStruct(i), frames_(f) {}
  FramePictures frames_;
};

}  // namespace client
