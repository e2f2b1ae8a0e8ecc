// The client context: owns every module, created in the load order and destroyed in reverse.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "client/Module.h"
#include "host/Services.h"

namespace client {

class Overlay;
class GameEntry;
class StageState;
class ScreenRelays;

class Client {
public:
  // Loads every module in the load order; the host's entry points are bound to them.
  explicit Client(host::Host& host);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  template <class M>
  M& Get() {
    auto it = index_.find(std::type_index(typeid(M)));
    if (it == index_.end() || !slots_[it->second].module) Missing(typeid(M).name());
    return static_cast<M&>(*slots_[it->second].module);
  }
  template <class M>
  bool Has() const {
    auto it = index_.find(std::type_index(typeid(M)));
    return it != index_.end() && slots_[it->second].module != nullptr;
  }

  // Replaces a module by a fresh instance in its place in the load order: the old one's timers, listeners
  // and coroutines end with it.
  template <class M>
  void Reset() {
    auto it = index_.find(std::type_index(typeid(M)));
    if (it == index_.end()) Missing(typeid(M).name());
    Slot& slot = slots_[it->second];
    slot.module.reset();
    slot.module = slot.make(*this);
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
    index_[std::type_index(typeid(M))] = slots_.size();
    slots_.push_back(Slot{nullptr, make});
    slots_.back().module = make(*this);
  }
  void LoadAll();
  // A module asked for before it is loaded is a fault of the load order, found by the first test.
  [[noreturn]] static void Missing(const char* name);

  std::vector<Slot> slots_;
  std::unordered_map<std::type_index, std::size_t> index_;
};

inline Module::Module(Client& c) : client(c), host(c.host) {}

}  // namespace client
