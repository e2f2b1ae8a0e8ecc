// The overlay's hero details page: model, power, name, base attributes, skills with their fate bonus,
// fate level, fates, breakthroughs and biography, with the assist buttons of the line-up screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/view/aux/AuxParts.h"

namespace client {

class ConfigValue;
struct HeroAttrSet;
struct HeroBean;

class AuxHeroDetails {
public:
  // The section titles the page scrolls to, top to bottom.
  static constexpr std::array<std::string_view, 6> kSections{"基礎屬性", "技能", "境界",
                                                             "緣分",     "天賦", "武將說明"};

  explicit AuxHeroDetails(AuxContext& ctx) : ctx_(ctx) {}
  void Bind(host::Binder& b);
  void CloseForGuide();

  void ShowHeroDetails(const HeroBean& hero, bool withButtons = false,
                       std::optional<std::string_view> section = std::nullopt);
  void SetPowerByHero(const HeroBean& hero);
  void SetNameByHero(const HeroBean& hero);
  void HideHeroDetails();
  bool IsShown() const { return Shown(page_); }
  // The content's scroll offset from its top.
  double Scroll() const;

  // A skill description with the fate bonus written in: the first run of ASCII digits becomes base +
  // bonus and the bonus is marked at the first "，" (rows 1 to 3 and row 4 differ) or at the end.
  static std::string FateBonusText(std::string_view des, double base, double bonus, int row);
  // A ratio as the base attributes show it: cut to four decimals, times 100.
  static std::string RatioText(double ratio);

private:
  void Layout(std::optional<std::string_view> section);
  int64_t ShowModel(const HeroBean& hero);
  void FillBaseTexts(const HeroBean& hero, const HeroAttrSet& attr);
  void FillSkills(const HeroBean& hero, int64_t lookId, bool battle);
  // Whether the combo skill is active and the level it shows.
  struct Combo {
    bool active = false;
    int64_t level = 1;
  };
  Combo ComboOf(const HeroBean& hero, const ConfigValue& groups, bool ownCombo, bool battle);
  void FillFatesAndBreaks(const HeroBean& hero, const HeroAttrSet& attr, bool battle);

  AuxContext& ctx_;
  host::NodeRef page_, showcase_, list_, content_, buttonBar_, gradeLabelNode_, campNode_, gradeWordNode_;
  host::NodeRef holyFx_, godFx_, partnerTip_;
  host::Ref<host::Text> power_, name_, gradeLabel_;
  host::Ref<host::Image> typeIcon_, campIcon_, gradeWord_;
  std::array<host::NodeRef, 6> sections_;
  std::array<host::Ref<host::Text>, 14> base_;
  std::array<host::Ref<host::Text>, 5> skills_;
  host::Ref<host::Text> fateLevel_, story_;
  std::array<host::Ref<host::Text>, 8> fates_;
  std::array<host::Ref<host::Text>, 16> breaks_;
  int64_t partner_ = 0;
};

}  // namespace client
