// Sprites, frames and the resident asset bundles.
#include "client/common/Resource.h"

#include "client/Client.h"

namespace client {

const std::vector<std::string>& Resource::ResidentBundles() {
  // The shared pictures the overlay's build reads; the full resident set comes with the picture lookups.
  static const std::vector<std::string> kBundles{"sharebg", "sharebutton"};
  return kBundles;
}

void Resource::GlobalResInitialize(std::function<void()> done) {
  host.resources.LoadAssetsAwait(ResidentBundles(), [done = std::move(done)] {
    if (done) done();
  });
}

}  // namespace client
