// What the line-up screen's equipment tab and masters window keep.
#pragma once

namespace client {

struct FormationEquipCaseState {};

}  // namespace client
