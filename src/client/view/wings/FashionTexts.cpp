// The outfit screen's texts and pictures by quality, attribute id and skill.
#include <array>
#include <string>

#include "client/Client.h"
#include "client/common/functions.h"
#include "client/view/common/AttrText.h"
#include "client/view/wings/FashionPanel.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostResources.h"

namespace client {

namespace {
std::string Num(int64_t n) { return host::FormatNumber(n); }

// The shared name colours of qualities 1 to 5; quality 6 is written plain.
constexpr std::array<std::string_view, 5> kNameColours{"#20ff2d", "#1ad2ff", "#e274ff", "#ffeb3e", "#ff3f4a"};

std::string Coloured(int64_t quality, std::string_view name) {
  if (quality == 6) return std::string(name);
  return "<color=" + std::string(kNameColours[static_cast<std::size_t>(quality - 1)]) + ">" +
         std::string(name) + "</color>";
}
}  // namespace

std::string FashionPanel::PaintClothName(int64_t quality, std::string_view name) const {
  if (quality < 2 || quality > 6) {
    error(host.log, "未定義此品質的時裝:" + Num(quality));
    return "";
  }
  return Coloured(quality, name);
}

std::string FashionPanel::PaintFashionName(int64_t quality, std::string_view name) const {
  if (quality < 1 || quality > 6) {
    error(host.log, "裝備品質錯誤：" + Num(quality));
    return "";
  }
  return Coloured(quality, name);
}

host::Sprite FashionPanel::GetFrameByQuality(int64_t quality) const {
  static constexpr std::array<std::string_view, 5> kFrames{"物品框_藍色", "物品框_紫色", "物品框_金色",
                                                           "物品框_紅色", "物品框_幻彩"};
  if (quality < 2 || quality > 6) {
    error(host.log, "未定義此品質的時裝:" + Num(quality));
    return {};
  }
  return host.resources.LoadSpriteFromBundle("sharebg", kFrames[static_cast<std::size_t>(quality - 2)]);
}

std::string FashionPanel::GetAttrStr(int64_t id, double value) const {
  if (auto text = AttrText::Outfit(id, value)) return *text;
  error(host.log, "時裝強化屬性錯誤 id:" + Num(id));
  return "";
}

std::string FashionPanel::GetSuitAttrStr(int64_t id, double value, bool active) const {
  auto text = AttrText::Suit(id, value);
  if (!text) {
    error(host.log, "時裝套裝錯誤的id :" + Num(id));
    return "";
  }
  return active ? "<color=#24CA16FF>" + *text + "</color>" : *text;
}

std::string FashionPanel::GetAttrDes(int64_t level, int64_t id, double value) const {
  auto text = AttrText::Raised(id, value);
  if (!text) {
    error(host.log, "時裝附加屬性錯誤 id:" + Num(id));
    return "";
  }
  return *text + "（時裝強化" + Num(level) + "級開啟）";
}

std::string FashionPanel::RaisedSkillText(std::string_view text, int64_t base, int64_t bonus) {
  if (bonus <= 0) return std::string(text);
  std::string out(text);
  // Digits are single bytes in UTF-8 and never part of a longer character, so a byte scan finds them.
  const std::size_t first = out.find_first_of("0123456789");
  if (first != std::string::npos) {
    std::size_t end = first;
    while (end < out.size() && out[end] >= '0' && out[end] <= '9') ++end;
    out.replace(first, end - first, Num(base + bonus));
  }
  const std::string note = "(境界加成: " + Num(bonus) + "%)";
  // The full-width comma is a whole UTF-8 sequence: found by its bytes, the note goes before its first byte.
  const std::size_t comma = out.find("，");
  if (comma == std::string::npos)
    out += note;
  else
    out.insert(comma, note);
  return out;
}

}  // namespace client
