// The stepped walk of a band of configured ids.
#include "client/common/ScanIdBand.h"

namespace client {

std::vector<int64_t> ScanIdBand(int64_t first, int64_t last, int64_t step,
                                const std::function<bool(int64_t)>& has, AtGap atGap) {
  std::vector<int64_t> ids;
  if (step <= 0 || first > last || !has) return ids;
  for (int64_t id = first; id <= last; id += step) {
    if (has(id))
      ids.push_back(id);
    else if (atGap == AtGap::Stop)
      break;
  }
  return ids;
}

}  // namespace client
