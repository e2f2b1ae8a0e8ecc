// The lord's outfits: the look list and its showcase, the look page with the wear request, the
// strengthen and recast pages, the suits page, and the rule behind the line-up screen's outfit dot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/logic/RequestGuard.h"
#include "client/protocols/Fashion.h"
#include "client/view/common/CurrencyBar.h"
#include "client/view/common/EffectPool.h"
#include "client/view/common/GrowthStep.h"
#include "client/view/common/ModelPool.h"
#include "client/view/common/PlainScreen.h"
#include "client/view/common/TabStrip.h"
#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace client {

class ConfigRow;

class FashionPanel : public PlainScreen {
public:
  static constexpr std::string_view kLookTab = "時裝";
  static constexpr std::string_view kStrongTab = "強化";
  static constexpr std::string_view kRecastTab = "重鑄";
  static constexpr std::string_view kSuitsTab = "圖鑒";
  static constexpr int kModelCap = 10;
  static constexpr double kModelScale = 1500;
  static constexpr int64_t kRecastGems = 200;

  explicit FashionPanel(Client& c);

  // From the outfit level on, with an outfit worn below the cap: whether the essence and more gold
  // than the worn outfit's next strengthening step asks are held.
  bool JudgeFahsionRedPoint() const;

  void Awake(host::Node& root) override;
  void OnEnable() override;
  void OnDisable() override;

  // One look of the list. The own look carries `key` 0 and its hero and quality from the lord's row.
  struct Cloth {
    bool isDefault = false, own = false, selected = false, wear = false;
    int64_t key = 0, hero = 0, quality = 0;
    std::string name;
  };

  // Makes the named tab current (without a name the current one, "時裝" the first time) and fills it.
  void FlushTabs(std::optional<std::string_view> name = std::nullopt);
  // Selects the look at a list position; the same one again does nothing.
  void SetSelect(std::size_t pos);
  void ShowHeroPrefab(int64_t heroId, host::Node& parent, double scale);
  void RequestChangeSkin() { wear_.Tap(); }
  void RequestFashionStr() { strong_.Tap(); }
  void RequestRecast() { recast_.Tap(); }
  void ShowStrDetails();
  void HideStrDetails();
  void ShowSkillTip(int slot);
  void HideSkillTip();

  // Texts of the screen's tables (an unknown id or quality writes its line and gives "").
  std::string PaintClothName(int64_t quality, std::string_view name) const;
  std::string PaintFashionName(int64_t quality, std::string_view name) const;
  host::Sprite GetFrameByQuality(int64_t quality) const;
  std::string GetAttrStr(int64_t id, double value) const;
  std::string GetAttrDes(int64_t level, int64_t id, double value) const;
  std::string GetSuitAttrStr(int64_t id, double value, bool active) const;
  // A skill text raised by the realm bonus: its first run of digits becomes `base` + `bonus` and the
  // note "(境界加成: bonus%)" stands before the first "，" (or at the end); unchanged for no bonus.
  static std::string RaisedSkillText(std::string_view text, int64_t base, int64_t bonus);

  const std::vector<Cloth>& clothes() const { return clothes_; }
  std::optional<std::size_t> curIndex() const { return curIndex_; }
  std::optional<std::string> curTab() const { return tabs_ ? tabs_->current() : std::nullopt; }
  bool isReq() const { return isReq_.Busy(); }
  int LoadedModels() const { return models_ ? models_->Count() : 0; }
  // The costs the strengthen page last offered: gold, essence item and count.
  struct Offered {
    int64_t gold = 0, item = 0, count = 0;
  };
  const Offered& offered() const { return offered_; }

private:
  void BindLookPage(host::Binder& b);
  void BindStrongPage(host::Binder& b);
  void MakePools();
  struct WearTarget {
    int64_t skin = 0;
  };
  struct StrongTarget {
    int64_t skin = 0;
  };
  struct RecastTarget {
    int64_t skin = 0, quality = 0;
  };
  struct Price {
    int64_t gold = 0, item = 0, count = 0;
  };

  void CollectClothes();
  void CollectClothSuit();
  void SetClothItem(host::Node& cell, int index);
  void OnClothTap(std::size_t index);
  void ShowTab(std::string_view name);
  void ShowSelected();
  void FlushLookPage();
  void FlushStrongPage();
  void FlushRecastPage();
  void FlushGuidancePage();
  void SetSuitItem(host::Node& cell, int index);
  void JumpToOutfit(int64_t id);
  void ShowFx(host::Node& slot, int64_t quality);
  void RecycleAllFx(host::Node& cell);
  void RedrawList(std::optional<int> count = std::nullopt);
  void Redraw();
  const Cloth* Selected() const;
  // The owned level of an outfit; nothing, with its line, when the outfit is not owned.
  std::optional<int64_t> OwnedLevel(int64_t id) const;
  std::optional<Price> PriceOf(int64_t quality, const ConfigRow& cost) const;
  std::optional<ConfigRow> HeroSkills(int64_t hero) const;

  CurrencyBar bar_;
  PageRedraw page_;
  RequestGuard isReq_;
  using WearStep = GrowthStep<protocol::RequestChangeSkin, WearTarget>;
  using StrongStep = GrowthStep<protocol::RequestSkinUp, StrongTarget>;
  using RecastStep = GrowthStep<protocol::RequestSkinDown, RecastTarget>;
  WearStep::Rules WearRules();
  StrongStep::Rules StrongRules();
  RecastStep::Rules RecastRules();
  WearStep wear_;
  StrongStep strong_;
  RecastStep recast_;
  std::optional<TabStrip> tabs_;
  std::unique_ptr<ModelPool<int64_t>> models_;
  std::unique_ptr<EffectPool> suitFx_;

  Cloth ownLook_;
  std::vector<Cloth> clothes_;
  std::optional<std::size_t> curIndex_;
  std::size_t wearIndex_ = 0;
  std::vector<std::vector<int64_t>> suits_;
  Offered offered_;
  int64_t offeredFor_ = -1;  // the outfit the strengthen page offers a step for now; -1: none
  int64_t recastFor_ = -1;   // the outfit the recast page offers to recast now; -1: none
  bool shown_ = false;

  struct Nodes {
    host::Ref<host::Text> name;
    host::NodeRef showcase, model, list, modelPool, fxPool;
    std::array<host::NodeRef, 4> tabButtons;
    // The look page.
    std::array<host::NodeRef, 3> skills;
    std::array<host::Ref<host::Text>, 3> skillNames;
    host::NodeRef tip, attrs, wearBtn;
    host::Ref<host::Image> tipIcon;
    host::Ref<host::Text> tipTitle, tipText;
    std::array<host::Ref<host::Text>, 6> attrLines;  // two base lines, then attack, HP and both defences
    // The strengthen page.
    std::array<host::Ref<host::Text>, 5> now, next;  // level, attack, HP, both defences
    host::Ref<host::Text> des, gold, essenceName, essenceCount;
    host::Ref<host::Image> essencePic, essenceFrame;
    host::NodeRef strongBtn, strongFx, details;
    std::array<host::Ref<host::Text>, 5> detailLines;
    host::Ref<host::Text> detailLevel;
    // The recast page.
    host::NodeRef hint1, hint2, recastBtn;
    host::Ref<host::Text> hint2Level;
    // The suits page.
    host::NodeRef suitList, suitHint, summary;
  } n_;
  host::Prefab item_, suitItem_;
  host::PanelBehaviour* behaviour_ = nullptr;
};

}  // namespace client
