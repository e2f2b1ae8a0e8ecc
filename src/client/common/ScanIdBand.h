// Walks a band of configured ids in fixed steps, as the tables number their heroes and chips: the ids
// that have a row, and what a missing row means to the caller (the band ends there, or it is passed).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace client {

// What a missing row does to the walk.
enum class AtGap { Stop, Skip };

// The ids first, first + step, ... up to last that `has` finds a row for, in ascending order. With
// `AtGap::Stop` the walk ends at the first id without a row; with `AtGap::Skip` it goes on past it. A
// step of 0 or less, or a band that runs backwards, gives nothing.
std::vector<int64_t> ScanIdBand(int64_t first, int64_t last, int64_t step,
                                const std::function<bool(int64_t)>& has, AtGap atGap);

}  // namespace client
