// The client context: owns every module, created in the load order and destroyed in reverse.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "client/Module.h"
#include "host/Services.h"

namespace client {

class Overlay;
class GameEntry;
class StageState;
class ScreenRelays;

namespace detail {
// Each module type's own small number, taken the first time the type is named: a module is found by
// indexing, not by hashing its type's name.
std::size_t NextModuleKey();
template <class M>
std::size_t ModuleKey() {
  static const std::size_t key = NextModuleKey();
  return key;
}
}  // namespace detail

class Client {
public:
  // Loads every module in the load order; the host's entry points are bound to them.
  explicit Client(host::Host& host);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  template <class M>
  M& Get() {
    Slot* slot = Find(detail::ModuleKey<M>());
    if (!slot || !slot->module) Missing(typeid(M).name());
    return static_cast<M&>(*slot->module);
  }
  template <class M>
  bool Has() const {
    const Slot* slot = const_cast<Client*>(this)->Find(detail::ModuleKey<M>());
    return slot && slot->module != nullptr;
  }

  // Replaces a module by a fresh instance in its place in the load order: the old one's timers, listeners
  // and coroutines end with it.
  template <class M>
  void Reset() {
    Slot* slot = Find(detail::ModuleKey<M>());
    if (!slot) Missing(typeid(M).name());
    slot->module.reset();
    slot->module = slot->make(*this);
  }

  // What the host does once the modules are loaded: the start entry point, the request layer's start,
  // and the game manager's start-up callbacks, ending with the boot.
  void Launch();

  // The overlay's fire-and-forget operations, for the core modules.
  Overlay& overlay();
  // The login screen's side of entering the game, and the idle stage screen's state.
  GameEntry& entry();
  const StageState& stage();
  // The screens the push handlers hand on to.
  ScreenRelays& relays();

  // The host's services, as the modules reach them.
  host::Services& host;

private:
  host::Host& whole_;
  std::unique_ptr<ScreenRelays> relays_;
  struct Slot {
    std::unique_ptr<Module> module;
    std::function<std::unique_ptr<Module>(Client&)> make;
  };

  template <class M>
  void Load() {
    auto make = [](Client& c) -> std::unique_ptr<Module> { return std::make_unique<M>(c); };
    const std::size_t key = detail::ModuleKey<M>();
    if (key >= index_.size()) index_.resize(key + 1, 0);
    index_[key] = slots_.size() + 1;
    slots_.push_back(Slot{nullptr, make});
    slots_.back().module = make(*this);
  }
  void LoadAll();
  // A module asked for before it is loaded is a fault of the load order, found by the first test.
  [[noreturn]] static void Missing(const char* name);

  Slot* Find(std::size_t key) {
    const std::size_t at = key < index_.size() ? index_[key] : 0;
    return at ? &slots_[at - 1] : nullptr;
  }

  std::vector<Slot> slots_;
  // By module key: the module's place in `slots_` plus one, 0 for a type not loaded.
  std::vector<std::size_t> index_;
};

inline Module::Module(Client& c) : client(c), host(c.host) {}

}  // namespace client
