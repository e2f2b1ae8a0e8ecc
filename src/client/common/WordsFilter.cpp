// The sensitive-word filter. The word list itself arrives with the filter's own work; the build
// already runs where it will run, in a coroutine after the tables are read.
#include "client/common/WordsFilter.h"

#include "client/Client.h"
#include "host/core/Coroutine.h"

namespace client {

void WordsFilter::Init() { host.coroutines.Start(life, Build()); }

host::Coroutine WordsFilter::Build() {
  built_ = false;
  co_await host::WaitFrames{1};
  built_ = true;
}

}  // namespace client
