// The sensitive-word filter: banned words sorted into buckets once at start-up, off the first frames.
#pragma once

#include "client/Module.h"
#include "host/core/Coroutine.h"

namespace client {

class WordsFilter : public Module {
public:
  explicit WordsFilter(Client& c) : Module(c) {}

  // Builds the buckets in a coroutine; start-up does not wait for it.
  void Init();
  bool Built() const { return built_; }

private:
  host::Coroutine Build();
  bool built_ = false;
};

}  // namespace client
