// A cost as a growth page shows it: "held/need" or only "need", the figure wrapped in the red the screen
// names while the player holds too little, and the one test of whether the player can pay. Every "not
// enough" paint is a CostLine's, also of a figure the screen writes itself (`Paint`).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace client {

struct CostLine {
  enum class Form {
    HeldOfNeed,  // "<red>3 </red>/10": what is held, then what is needed
    Need,        // "<red>20000</red>": what is needed only
    WholeShort,  // "<red>3/10</red>": held, the slash and the need, all in red when short
  };
  std::string red;  // the screen's colour of a short cost, eight hex digits ("#FF4343FF")
  Form form = Form::HeldOfNeed;
  std::string gap;                             // between the slash and the need ("/10" or "/ 2")
  std::string heldTail = " ";                  // after the held figure, inside the red ("3 </red>/10")
  std::string slash = "/";                     // the slash with what stands before it outside the red
  std::function<std::string(int64_t)> number;  // how a figure is written; none: every digit
  std::string enough;                          // the colour of a cost that can be paid; empty: none

  // Whether `held` pays `need`; nothing to pay is always affordable.
  static bool Affordable(int64_t held, int64_t need) { return need <= 0 || held >= need; }
  std::string Text(int64_t held, int64_t need) const;
  // `text` in the line's red while `shortOf`, else as it is (or in `enough`): for a figure the screen
  // writes itself (a sum of table values, a pair of costs with one verdict).
  std::string Paint(std::string_view text, bool shortOf) const;
};

}  // namespace client
