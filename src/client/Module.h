// The base of every client module: its context, and the lifetime its callbacks are tied to.
#pragma once

#include "host/Forward.h"
#include "host/core/Lifetime.h"

namespace client {

class Client;

class Module {
public:
  explicit Module(Client& c);
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

protected:
  Client& client;
  host::Services& host;
  // Timers, listeners, coroutines and tweens started by this module are tied to it: once the module is
  // gone (or reset), none of them reaches it again.
  host::Lifetime life;
};

}  // namespace client
