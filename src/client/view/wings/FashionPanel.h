// The lord's outfits (for now its panel, behind its level gate, and the test behind its red dot).
#pragma once

#include "client/view/common/PlainScreen.h"

namespace client {

class FashionPanel : public PlainScreen {
public:
  explicit FashionPanel(Client& c) : PlainScreen(c, "Fashion", {.gate = "Fashion"}) {}

  // From the outfit level on, with an outfit worn: whether the essence and the gold of the worn outfit's
  // next strengthening step are held (its `Mask` quality picks the essence and the `MaskCost` columns).
  bool JudgeFahsionRedPoint() const;
};

}  // namespace client
