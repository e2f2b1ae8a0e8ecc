// The battle inside a fight reply's `data`, decoded once with simdjson: units, relics, actions, entries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client::protocol {

struct BattleUnit {
  int64_t id = 0;
  int64_t maxlife = 0;
  std::optional<int64_t> life;  // absent: the unit starts at `maxlife`
  int64_t anger = 0;
  int64_t skin = 0;
  int64_t grade = 0;
  int64_t wuz = 0;
  int64_t wing = 0;
  std::string name;
};

struct BattleEntry {
  int side = 0;   // 1 or 2
  int index = 0;  // 0 to 5
  int eff = 0;
  int64_t val = 0;
  bool crit = false;
};

struct BattleAction {
  int side = 0;
  int index = 0;  // 0 to 5 hero, -1 relic, 6 legend, -2 artifact; anything else is kept as it came
  int64_t round = 0;
  int64_t anger = 0;
  int attackMode = 0;
  int skillMode = 0;
  std::vector<BattleEntry> effs;
};

// Holds the decoder's buffers between reports, so that a playback reads its next report without
// allocating them again.
class BattleDecoder {
public:
  BattleDecoder();
  ~BattleDecoder();
  BattleDecoder(const BattleDecoder&) = delete;
  BattleDecoder& operator=(const BattleDecoder&) = delete;
  struct Impl;
  Impl& impl() { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

// The battle as it came, before the viewer's side is chosen.
struct BattleData {
  static constexpr std::size_t kSlots = 6;
  double win = 0;
  int64_t yours = 1;
  std::string attacker;
  std::string defenser;
  std::array<std::optional<BattleUnit>, kSlots> left;
  std::array<std::optional<BattleUnit>, kSlots> right;
  std::array<int64_t, 2> relics{};
  std::vector<BattleAction> actions;

  // Decodes the text. Nothing, with `why` set, when it is not JSON or lacks `left`, `right`, `relics` or
  // `actions` as lists or an action lacks `effs`. Server numbers never index: an entry whose side is
  // not 1 or 2 or whose index lies outside 0 to 5 is dropped, an `attackMode` outside 0 to 4 reads as
  // 1, a side list beyond six is cut and a short one padded; each such repair adds a line to `notes`.
  // A count (life, anger, round, value) outside ±(2^53−1) refuses the report, naming where it stands.
  static std::optional<BattleData> Decode(std::string_view text, std::string& why,
                                          std::vector<std::string>& notes, BattleDecoder* decoder = nullptr);
};

}  // namespace client::protocol
