// The event hub: listeners keyed by event name, typed payloads, safe to change during a broadcast.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/Lifetime.h"

namespace host {

class LogSink;

// An event with no arguments.
struct NoArgs {};

// A typed event names itself: struct RedPointTrigger { static constexpr std::string_view Name = "..."; ... };
template <class E>
concept NamedEvent = requires {
  { E::Name } -> std::convertible_to<std::string_view>;
};

class EventHub {
public:
  using ListenerId = uint64_t;

  explicit EventHub(LogSink* log = nullptr) : log_(log) {}
  EventHub(const EventHub&) = delete;
  EventHub& operator=(const EventHub&) = delete;

  // Adds a listener owned by `owner`: it is skipped and dropped once the owner is gone.
  template <class E, class F>
  ListenerId Listen(std::string_view name, const Lifetime& owner, F&& fn) {
    return Add(name, &owner, std::type_index(typeid(E)),
               [f = std::function<void(const E&)>(std::forward<F>(fn))](const void* p) {
                 f(*static_cast<const E*>(p));
               });
  }
  template <NamedEvent E, class F>
  ListenerId Listen(const Lifetime& owner, F&& fn) {
    return Listen<E>(E::Name, owner, std::forward<F>(fn));
  }
  // A listener with no payload.
  template <class F>
  ListenerId ListenEmpty(std::string_view name, const Lifetime& owner, F&& fn) {
    return Listen<NoArgs>(name, owner, [f = std::forward<F>(fn)](const NoArgs&) { f(); });
  }

  // Calls every listener of the name that was present when the broadcast began, in the order they were
  // added. Returns whether anyone listened. A listener added during the broadcast is first called by the
  // next one; a listener removed during it is not called any more.
  template <class E>
  bool Broadcast(std::string_view name, const E& event) {
    return Dispatch(name, std::type_index(typeid(E)), &event);
  }
  template <NamedEvent E>
  bool Broadcast(const E& event) {
    return Broadcast(E::Name, event);
  }
  bool Broadcast(std::string_view name) { return Broadcast(name, NoArgs{}); }

  // Removal by name and owner, by name alone, or by the id `Listen` returned.
  void Remove(std::string_view name, const Lifetime& owner);
  void Remove(std::string_view name);
  void Remove(ListenerId id);

  bool HasListeners(std::string_view name) const;
  std::size_t ListenerCount(std::string_view name) const;
  std::size_t TotalListeners() const;

private:
  struct Record {
    ListenerId id;
    const void* ownerId;
    LifeToken owner;
    std::type_index type;
    std::function<void(const void*)> call;
    bool removed = false;
    bool Live() const { return !removed && !owner.expired(); }
  };
  using List = std::vector<std::unique_ptr<Record>>;
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  ListenerId Add(std::string_view name, const Lifetime* owner, std::type_index type,
                 std::function<void(const void*)> call);
  bool Dispatch(std::string_view name, std::type_index type, const void* payload);
  void Compact();

  std::unordered_map<std::string, List, StringHash, std::equal_to<>> table_;
  LogSink* log_;
  ListenerId nextId_ = 1;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace host
