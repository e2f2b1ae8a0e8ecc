// The view models of icon cells: an item, a piece of gear, a wing, an outfit, a hero or another player,
// with the name, picture, frame and count every cell shows, and how a fresh one goes into the bag.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/common/define.h"
#include "client/data/ConfigTable.h"
#include "host/scene/Widgets.h"

namespace client {

class Client;

// What every view holds and answers. Views are made by the `New` of their class, which gives nothing
// (after its error line) when the arguments are refused; callers skip such a view.
class View {
public:
  virtual ~View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  ViewType type;
  int64_t id = 0;
  int64_t count = 1;
  std::optional<ConfigRow> info;  // the configuration row the view was made from

  // The name in its quality's colour; `noGrade` leaves the grade suffix out (gear, heroes, players).
  virtual std::string GetName(bool noGrade = false) = 0;
  // The id's picture and quality frame, unless the class says otherwise.
  virtual host::Sprite GetPic(bool transparent = false);
  virtual host::Sprite GetFrame();
  virtual bool IsChip() const { return false; }
  // The count as the cell shows it.
  virtual std::string GetCount() const;
  // Puts a fresh thing into the player state; a view that carries growth is refused with its line.
  virtual void IntoBag() = 0;

protected:
  View(Client& c, ViewType t, int64_t i) : type(t), id(i), client_(c) {}
  // The name and suffix coloured by `quality` (1 to 5; 6 is shown plain, suffix included); another
  // quality writes "<Class> GetName Error：id..." and gives the bare name. `maxQuality` 5 for wings and
  // players' lords.
  std::string Paint(std::string_view cls, const std::string& name, const std::string& suffix, int64_t quality,
                    int64_t maxQuality = 6);
  host::LogSink& Log() const;

  Client& client_;
  std::array<std::optional<std::string>, 2> names_;  // by the value of `noGrade`
  std::optional<host::Sprite> pic_, frame_;
};

using ViewPtr = std::shared_ptr<View>;

class ItemView final : public View {
public:
  static std::shared_ptr<ItemView> New(Client& c, std::optional<int64_t> id,
                                       std::optional<int64_t> count = 1);
  std::string GetName(bool noGrade = false) override;
  // Relic and artifact-part ids (above 40000, below 50000) always show their transparent picture.
  host::Sprite GetPic(bool transparent = false) override;
  host::Sprite GetBg();
  bool IsChip() const override;
  std::string GetCount() const override;
  void IntoBag() override;

  ItemView(Client& c, int64_t id) : View(c, ViewType::ITEM, id) {}

private:
  std::optional<host::Sprite> bg_;
};
// The `quality` of the row an item view was made from; 0 without one.
inline int64_t QualityOf(const ItemView& view) {
  return view.info ? view.info->Int("quality").value_or(0) : 0;
}

class EquipView final : public View {
public:
  static std::shared_ptr<EquipView> New(Client& c, std::optional<int64_t> id, std::optional<int64_t> eid,
                                        int64_t level = 1, int64_t grade = 0, int64_t wake = 0);
  std::string GetName(bool noGrade = false) override;
  host::Sprite GetPic(bool transparent = false) override;
  void IntoBag() override;

  std::optional<int64_t> eid;
  int64_t level = 1, grade = 0, wake = 0;
  int64_t position = 0;  // the gear slot 1 to 6; 0 when the id has no `Equipment` row

  EquipView(Client& c, int64_t id) : View(c, ViewType::EQUIP, id) {}
};

class WingView final : public View {
public:
  static std::shared_ptr<WingView> New(Client& c, std::optional<int64_t> id, std::optional<int64_t> eid,
                                       int64_t level = 0, int64_t grade = 0, int64_t cast = 0,
                                       int64_t grow = 0,
                                       std::optional<std::vector<int64_t>> rubies = std::vector<int64_t>(6,
                                                                                                         0));
  std::string GetName(bool noGrade = false) override;
  void IntoBag() override;

  std::optional<int64_t> eid;
  int64_t level = 0, grade = 0, cast = 0, grow = 0;
  std::vector<int64_t> rubies;

  WingView(Client& c, int64_t id) : View(c, ViewType::WING, id) {}
};

class FashionView final : public View {
public:
  static std::shared_ptr<FashionView> New(Client& c, std::optional<int64_t> id, int64_t level = 1);
  std::string GetName(bool noGrade = false) override;
  void IntoBag() override;

  int64_t level = 1;
  int64_t hero = 0;  // the hero the outfit dresses (`Mask` row); 0 without a `Mask` row

  FashionView(Client& c, int64_t id) : View(c, ViewType::FASHION, id) {}
};

class HeroView final : public View {
public:
  static std::shared_ptr<HeroView> New(Client& c, std::optional<int64_t> id, std::optional<int64_t> hid,
                                       int64_t level = 1, int64_t grade = 0, int64_t fate = 1,
                                       int64_t gift = 1);
  std::string GetName(bool noGrade = false) override;
  // Heroes at the breakthrough cap get the red frame.
  host::Sprite GetFrame() override;
  host::Sprite GetTypePic();
  // Nothing for a lord: lords have no camp.
  host::Sprite GetGroupPic();
  void IntoBag() override;

  void AddEquipByPos(std::shared_ptr<EquipView> view, int64_t pos);
  std::shared_ptr<EquipView> GetEquipByPos(int64_t pos);

  std::optional<int64_t> hid;
  int64_t level = 1, grade = 0, fate = 1, gift = 1;
  // Made by the first AddEquipByPos.
  std::optional<std::map<int64_t, std::shared_ptr<EquipView>>> equips;

  HeroView(Client& c, int64_t id) : View(c, ViewType::HERO, id) {}

private:
  std::optional<host::Sprite> typePic_, groupPic_;
};

class PlayerView final : public View {
public:
  static std::shared_ptr<PlayerView> New(Client& c, std::optional<int64_t> id,
                                         std::optional<std::string> name = std::nullopt, int64_t level = 0,
                                         std::optional<int64_t> icon = std::nullopt,
                                         std::optional<int64_t> power = std::nullopt,
                                         std::optional<int64_t> vip = std::nullopt);
  // The player's own text is escaped before it is coloured.
  std::string GetName(bool noGrade = false) override;
  host::Sprite GetPic(bool transparent = false) override;
  host::Sprite GetFrame() override;
  std::string GetCount() const override { return ""; }
  // Players never go into a bag: writes its line and changes nothing.
  void IntoBag() override;
  std::string GetPower() const;

  // A hero view whose id is a lord's also becomes `lord`.
  void AddHeroByPos(std::shared_ptr<HeroView> view, int64_t pos);
  std::shared_ptr<HeroView> GetHeroByPos(int64_t pos);
  // `icon`, else the first hero view's id, else the lord 90010; the answer becomes `icon`.
  int64_t Icon();

  std::optional<std::string> name;
  int64_t level = 0;
  std::optional<int64_t> icon, power, vip;
  std::optional<int64_t> rank;
  std::optional<std::map<int64_t, std::shared_ptr<HeroView>>> heroes;
  std::shared_ptr<HeroView> lord;

  PlayerView(Client& c, int64_t id) : View(c, ViewType::PLAYER, id) {}
};

// The id as error lines write it: "nil" when absent.
std::string ViewIdText(std::optional<int64_t> id);

}  // namespace client
