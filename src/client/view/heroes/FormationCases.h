// What the line-up screen's level and breakthrough tabs keep.
#pragma once

namespace client {

struct FormationCasesState {};

}  // namespace client
