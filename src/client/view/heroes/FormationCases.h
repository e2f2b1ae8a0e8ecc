// What the line-up screen's five growth tabs keep.
#pragma once

namespace client {

struct FormationCasesState {};

}  // namespace client
