// The idle stage record: the current stage, the challenge gauge and the speed-ups used today.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace client {

struct SceneStruct {
  static constexpr int64_t kMaxEnergy = 120;

  int64_t scene = 1;
  int64_t energy = 0;  // one unit for each minute of challenge time
  int64_t speedCount = 0;

  static SceneStruct New(int64_t scene, int64_t energy, int64_t speedCount) {
    return SceneStruct{scene, energy, speedCount};
  }
  // The gauge's own growth stops at the top; the server's value is stored as it comes.
  void AddOneEnergy() { energy = std::min(energy + 1, kMaxEnergy); }
  void SaveEnergy(int64_t value) { energy = value; }
  // The fill of the challenge button's icon.
  double Fill() const { return std::clamp(static_cast<double>(energy) / kMaxEnergy, 0.0, 1.0); }
  std::string GetSceneDes() const { return "第 " + std::to_string(scene) + " 關"; }
};

}  // namespace client
