// One call the client made to the publisher SDK stand-in, with its arguments in the order it passed
// them: what a test reads through MySDK::Calls and LastCall.
#pragma once

#include <string>

#include "host/core/Json.h"

namespace host {

struct SdkCall {
  std::string name;
  Json args;
};

}  // namespace host
