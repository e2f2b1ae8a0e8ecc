// The rows of the table test over every registered mode screen.
#include "support/ModeRows.h"

#include <utility>

namespace testsupport {

namespace {
std::vector<ModeRow>& Rows() {
  static std::vector<ModeRow> rows;
  return rows;
}
}  // namespace

bool AddModeRow(ModeRow row) {
  Rows().push_back(std::move(row));
  return true;
}

const std::vector<ModeRow>& ModeRowTable() { return Rows(); }

}  // namespace testsupport
