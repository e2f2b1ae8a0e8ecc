// Sprites, frames and the resident asset bundles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/Module.h"

namespace client {

class Resource : public Module {
public:
  explicit Resource(Client& c) : Module(c) {}

  // Loads the resident bundles; `done` runs once they are loaded, on a later frame.
  void GlobalResInitialize(std::function<void()> done);

  static const std::vector<std::string>& ResidentBundles();
};

}  // namespace client
