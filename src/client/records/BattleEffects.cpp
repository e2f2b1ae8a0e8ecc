// The buff table and the rules of the instant effects.
#include "client/records/BattleEffects.h"

#include <algorithm>
#include <array>

#include "host/core/Log.h"

namespace client {

namespace {

// In the table below, this style goes with the texts that end in a down arrow, and the green one
// with those that end in an up arrow.
constexpr std::string_view kRed = "redletter";
constexpr std::string_view kGreen = "greenletter";

// Ascending by kind, so a lookup is a binary search.
constexpr BuffKind B(int kind, std::string_view key, bool skeletal = false, bool intro = false,
                     bool single = false, std::string_view text = {}, std::string_view style = {}) {
  return BuffKind{kind, key, skeletal, intro, single, text, style};
}

// The size has to match the rows: with fewer rows the array would end in entries of kind 0 and
// break the order that FindBuff searches by. Several kinds may share a key, as 104, 113, 115, 117
// and 119 do. ApplyBuff counts by key, so these kinds share one count and their effect is hidden
// only when that count is back at 0.
constexpr std::array<BuffKind, 57> kBuffs{{
    B(100, "zhuoshaobuff"),
    B(101, "zhongdubuff"),
    B(102, "xuanyunbuff", false, false, true),
    B(103, "jianggongbuff", false, false, false, "減傷↓", kRed),
    B(104, "shanbijiangdibuff"),
    B(105, "jianggongbuff", false, false, false, "攻擊↓", kRed),
    B(106, "jiangfangbuff", false, false, false, "防御↓", kRed),
    B(107, "zhiliaobuff"),
    B(108, "jiagongbuff", false, false, false, "攻擊↑", kGreen),
    B(109, "jiafangbuff", false, false, false, "防御↑", kGreen),
    B(110, "jiagongbuff", false, false, false, "增傷↑", kGreen),
    B(111, "jiafangbuff"),
    B(112, "mingzhongtigaobuff", false, false, false, "命中↑", kGreen),
    B(113, "shanbijiangdibuff", false, false, false, "命中↓", kRed),
    B(114, "kangbaotishengbuff", false, false, false, "抗暴↑", kGreen),
    B(115, "shanbijiangdibuff", false, false, false, "抗暴↓", kRed),
    B(116, "shanbitigaobuff", false, false, false, "閃避↑", kGreen),
    B(117, "shanbijiangdibuff", false, false, false, "閃避↓", kRed),
    B(118, "baojitigaobuff", false, false, false, "暴擊↑", kGreen),
    B(119, "shanbijiangdibuff", false, false, false, "暴擊↓", kRed),
    B(120, "wudibuff", false, false, true),
    B(198, "gongjitigaobuff", true),
    B(199, "gongjijiangdibuff", true),
    B(200, "hudun1buff", true, true, true),
    B(201, "hudun2buff", true, false, true),
    B(202, "shiqitigaobuff", true),
    B(203, "shiqijiangdibuff", true),
    B(204, "sudutigaobuff", true, true),
    B(205, "sudujiangdibuff", true),
    B(300, "yimobuff", true),
    B(301, "shugenchanraobuff", true),
    B(302, "feilongzhongdubuff", true, false, true),
    B(303, "shihuabuff", true, true, true),
    B(305, "shixuebuff", true, true),
    B(306, "gongjizuzhoubuff", true),
    B(307, "meihuobuff", true),
    B(308, "shengmingxianjibuff", true, true, true),
    B(309, "mosunbuff", true),
    B(310, "xiedubuff", true),
    B(311, "wushangjiangdibuff", true),
    B(312, "baonubuff", true, false, true),
    B(313, "shuailaobuff", true, true, true),
    B(400, "liehuoshendunbuff", true),
    B(401, "fangeyijibuff", true, true, true),
    B(402, "shixuekuangyebuff", true),
    B(403, "qidaoshubuff", true, true),
    B(407, "wangzhezhuhubuff", true, true),
    B(811, "baojibaoshangbuff", true),
    B(816, "shanbikangbaobuff", true, true),
    B(817, "gongjimingzhongbuff", true, true),
    B(820, "jianggongjilibuff", true),
    B(821, "sudushanbibuff", true),
    B(5000, "longgongjibuff"),
    B(5001, "tiancongyunjian"),
    B(5002, "buff5002"),
    B(5003, "aruisizhili"),
    B(5004, "tiancongyunjian"),
}};

std::string Num(int64_t v) { return std::to_string(v); }

// A maxlife of 0 or less gives 0 instead of a division by it. The casts keep the fraction: 300 of
// 1200 is 0.25, where whole-number division would give 0.
double Share(const FightRole& u) {
  return u.maxlife > 0 ? static_cast<double>(u.life) / static_cast<double>(u.maxlife) : 0.0;
}

bool IsDamage(int eff, int order) {
  switch (eff) {
    case 1000:
    case 1001:
    case 1003:
    case 1005:
    case 1010:
    case 1012:
    case 1013:
    case 1014:
      return true;
    case 1008:
    case 1015:
      // These two kinds take life only from the second order on. In order 1 they fall through to
      // the default of the switch in ApplyOrderEffects and change nothing.
      return order > 1;
    default:
      return false;
  }
}

// Only the sign of val matters: above 0 starts the buff once more, below 0 ends it once. Two
// starts take the count 0, 1, 2 and raise BuffShown once; two ends take it 2, 1, 0 and raise
// BuffHidden once. A single buff stays at 1 after a second start, so one end hides it.
void ApplyBuff(FightRole& u, const BuffKind& b, const EffectRecord& e, host::LogSink& log,
               EffectListener& out) {
  const std::string key(b.key);
  auto it = u.buffs.find(key);
  const int count = it == u.buffs.end() ? 0 : it->second;
  if (e.val > 0) {
    const int now = b.single ? 1 : count + 1;
    u.buffs[key] = now;
    if (count == 0) out.BuffShown(u, b);
  } else if (e.val < 0) {
    // An end without a matching start leaves the count alone. If it were stored as -1, the next
    // start would find a count other than 0 and never raise BuffShown.
    if (count - 1 < 0) {
      log.LogError("error,沒有開啟的buff不應該收到停止播放通知,buff:" + key + " id:" + Num(b.kind));
    } else {
      u.buffs[key] = count - 1;
      if (count - 1 == 0) out.BuffHidden(u, b);
    }
  } else {
    log.LogError("error,eff.val is zero");
  }
  if (!b.floatText.empty()) out.FloatTip(u.side, u.index, b.floatStyle, std::string(b.floatText));
}

}  // namespace

const BuffKind* FindBuff(int kind) {
  auto it = std::lower_bound(kBuffs.begin(), kBuffs.end(), kind,
                             [](const BuffKind& b, int k) { return b.kind < k; });
  // The search stops at the first kind not below the wanted one, so the equality test is needed
  // for the gaps: 304 lands on the row of 305 and gives null. The pointer refers to the constant
  // table and stays valid.
  return it != kBuffs.end() && it->kind == kind ? &*it : nullptr;
}

// Entries are applied in sequence to the live records, so a later entry sees the life, anger and
// buffs an earlier one left. An order without an actor applies nothing, while a bad entry is
// skipped alone.
void ApplyOrderEffects(BattleRecord& report, const ActionRecord& action, int order, int actionCounter,
                       host::LogSink& log, EffectListener& out) {
  const auto actor = action.GetAttackerSideAndIndexByOrder(order, log);
  if (!actor) return;
  for (const EffectRecord& e : action.GetEffsByOrder(order, log)) {
    FightRole* unit = report.Unit(e.side, e.index);
    const BuffKind* buff = FindBuff(e.eff);
    // This test comes before the unit's, so an unknown kind is logged even when the entry names no
    // unit.
    if (!buff && !IsInstantKind(e.eff)) {
      log.LogError("error,不存在的eff標示,v.eff:" + Num(e.eff));
      continue;
    }
    if (!unit) continue;
    FightRole& u = *unit;
    const int side = u.side, slot = u.index;
    if (!u.id) {
      // Only a revival reaches a unit that is not alive.
      if (e.eff != 1011) continue;
      // Without an oldid there is nobody to bring back, so the entry is logged and skipped.
      if (!u.oldid) {
        log.LogError("FightRole:Reborn error, 不存在的角色不應該出現復活情況");
        continue;
      }
      // Revive has to come first, because the share and the anger sent below are read from the
      // revived record.
      u.Revive();
      out.Revived(u);
      out.HeroReborn(side, slot, Share(u), u.anger);
      continue;
    }
    if (buff) {
      ApplyBuff(u, *buff, e, log, out);
      continue;
    }
    std::string_view effect;
    if (IsDamage(e.eff, order)) {
      // The value is added, so a loss arrives as a negative val: life 500 with -120 leaves 380. At
      // 0 or below the unit dies and HeroDead is sent in place of HeroBlood.
      u.life += e.val;
      if (u.life <= 0) {
        u.Die();
        out.Died(u);
        out.HeroDead(side, slot);
      } else {
        out.HeroBlood(side, slot, Share(u));
      }
      std::string_view style = "redblood";
      std::string text = ValDes(e.val);
      // The critical mark is tested first, so a critical entry of value 0 shows the critical text
      // and not the dodge.
      if (e.crit) {
        style = "goldblood";
        text = "暴擊\n" + text;
      } else if (e.val == 0) {
        style = "goldblood";
        text = "閃避";
      }
      if (e.eff == 1012) effect = "sishenningshi";
      const bool struck = e.eff == 1005 || e.eff == 1008 || e.eff == 1015;
      // The pose is for units on the side facing the actor. The id was set when this entry began,
      // so testing it again matters only after Die, to keep the pose off a unit just killed.
      if (e.side != actor->side && struck && u.id) out.Punch(u);
      out.FloatTip(side, slot, style, text);
    } else {
      switch (e.eff) {
        case 1002: {
          // The entry carries the new anger, not a change, so the difference must be taken before
          // the record is overwritten. Going from 40 to 100 shows the rise, an equal value shows
          // no effect, and a negative value is stored as 0.
          const int64_t change = e.val - u.anger;
          if (change > 0) effect = "nuqitigao";
          if (change < 0) effect = "nuqijianshao";
          u.anger = std::max<int64_t>(e.val, 0);
          out.SetHeroAnger(side, slot, u.anger);
          break;
        }
        case 1004:
        case 1006:
        case 1018:
          // Healing stops at maxlife, but the floating text gives the entry's full value: life 900
          // of 1000 healed by 300 ends at 1000 and still shows 300.
          u.life = std::min(u.life + e.val, u.maxlife);
          out.HeroBlood(side, slot, Share(u));
          effect = "yicizhiliaobuff";
          out.FloatTip(side, slot, "greenblood", e.crit ? "暴擊\n" + ValDes(e.val) : ValDes(e.val));
          break;
        case 1007:
          out.FloatTip(side, slot, "goldblood", "閃避");
          break;
        case 1016:
          out.FloatTip(side, slot, "greenblood", "吸收");
          break;
        case 1017:
          out.FloatTip(side, slot, "goldblood", "免疫");
          break;
        case 1009:
          // Morale changes no record here; the sign picks the effect and the sound, and 0 counts
          // as high.
          effect = e.val < 0 ? "shiqidiluo" : "shiqigaozhang";
          out.Sound(e.val < 0 ? "部隊士氣低落" : "部隊士氣高漲");
          break;
        case 1011:
          // A living unit is not revived again: the entry is only logged and the record stays as
          // it was. The id can be read here because units without one were handled above.
          log.LogError("復活錯誤,對象尚有生命值，id:" + Num(*u.id) + " life:" + Num(u.life) +
                       " actionIndex:" + Num(actionCounter) + " attackerSide:" + Num(action.side) +
                       " attackerIndex:" + Num(action.index) + " suffererSide:" + Num(e.side) +
                       " suffererIndex:" + Num(e.index));
          break;
        default:  // 1008 and 1015 in order 1, 1019
          break;
      }
    }
    // The effect is raised after the record has changed, so a 1012 entry still shows its effect on
    // a unit it has just killed.
    if (!effect.empty()) out.ShortEffect(u, effect);
  }
}

}  // namespace client
