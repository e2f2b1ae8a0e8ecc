// Questions asked of one piece of gear by several screens: whether it was never grown, and how the
// equipment bag weighs it when it orders its rows.
#pragma once

#include <cstdint>

#include "client/records/EquipBean.h"

namespace client {

// A bag piece never grown: level 1, refine grade 0, no refine progress. The altar, the treasure
// feeding lists and the line-up's dots all count such copies.
inline bool IsCleanPiece(const EquipBean& piece) {
  return piece.level <= 1 && piece.grade == 0 && piece.gradeexp == 0;
}

// The equipment bag's order: one step of quality weighs 2000, as much as 1000 levels.
inline constexpr int64_t kWeightPerQuality = 2000;
inline int64_t GetEquipWeight(int64_t quality, int64_t level, int64_t grade, int64_t wake) {
  return quality * kWeightPerQuality + level * 2 + grade * 10 + wake * 15;
}
inline int64_t GetEquipWeight(int64_t quality, const EquipBean& piece) {
  return GetEquipWeight(quality, piece.level, piece.grade, piece.wake);
}

}  // namespace client
