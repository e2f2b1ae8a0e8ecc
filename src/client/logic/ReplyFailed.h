// What a typed request's caller hears when its reply could not be read, apart from the network layer
// so that a screen's header can hold a request guard without it.
#pragma once

#include <string_view>

namespace client {

// What a typed request's caller hears when its reply could not be read (after the one error line
// that names it), so that nothing waits for a callback that never comes.
struct ReplyFailed {
  std::string_view why;
};
struct IgnoreReplyFailure {
  void operator()(const ReplyFailed&) const {}
};

}  // namespace client
