// What the line-up screen's fate and awakening tabs keep.
#pragma once

namespace client {

struct FormationGiftCaseState {};

}  // namespace client
