// A cost as a growth page shows it: "held/need" or only "need", the figure wrapped in the red the screen
// names while the player holds too little, and the one test of whether the player can pay.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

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

  // Whether `held` pays `need`; nothing to pay is always affordable.
  static bool Affordable(int64_t held, int64_t need) { return need <= 0 || held >= need; }
  std::string Text(int64_t held, int64_t need) const;
};

}  // namespace client
