// The event hub.
#include "host/core/EventHub.h"

#include <algorithm>
#include <exception>

#include "host/core/Log.h"

namespace host {

// Keeps a list of type-erased callbacks per event name and calls them in the order they were
// added. The header's templates wrap each typed callback and pass its type_index to Add; Dispatch
// compares that index before it hands over the raw payload pointer, which is what makes the
// wrapper's cast valid. Removal only marks records, and Compact erases them once no dispatch is on
// the stack, as counted by depth_.
EventHub::ListenerId EventHub::Add(std::string_view name, const Lifetime* owner, std::type_index type,
                                   std::function<void(const void*)> call) {
  auto it = table_.find(name);
  if (it == table_.end()) it = table_.emplace(std::string(name), List{}).first;
  const ListenerId id = nextId_++;
  it->second.push_back(std::make_unique<Record>(Record{
      id, owner ? owner->Id() : nullptr, owner ? owner->Token() : LifeToken{}, type, std::move(call)}));
  if (!owner) {
    // A listener without owner never expires: give it a token that stays alive with the record.
    auto& rec = *it->second.back();
    // A LifeToken is a weak_ptr, so something must hold the strong side. This one static serves
    // all ownerless records; a local shared_ptr would expire at the end of this block and the
    // listener would count as dead.
    static const std::shared_ptr<const char> forever = std::make_shared<const char>(0);
    rec.owner = forever;
  }
  return id;
}

bool EventHub::Dispatch(std::string_view name, std::type_index type, const void* payload) {
  auto it = table_.find(name);
  if (it == table_.end()) return false;
  // Index-based walk up to the size at the start: additions land past the end; removals only mark.
  // Map nodes never move, so the list stays put even when the table grows during a call.
  List* list = &it->second;
  const std::size_t count = list->size();
  bool anyone = false;
  ++depth_;
  for (std::size_t i = 0; i < count; ++i) {
    // The list may reallocate when a callback adds a listener, but each record sits behind its own
    // unique_ptr, so this pointer stays valid.
    Record* rec = (*list)[i].get();
    if (!rec->Live()) {
      dirty_ = true;
      continue;
    }
    // Set before the type check, so a name whose only live listener expects another type still
    // returns true.
    anyone = true;
    if (rec->type != type) {
      if (log_) log_->LogError("event '" + std::string(name) + "': listener expects another payload type");
      continue;
    }
    try {
      rec->call(payload);
    } catch (const std::exception& e) {
      if (log_) log_->LogError("event '" + std::string(name) + "' listener failed: " + e.what());
    } catch (...) {
      if (log_) log_->LogError("event '" + std::string(name) + "' listener failed");
    }
  }
  --depth_;
  // In nested broadcasts only the outermost call compacts: erasing earlier would shift the indexes
  // an outer loop is still walking.
  if (depth_ == 0 && dirty_) Compact();
  return anyone;
}

void EventHub::Compact() {
  dirty_ = false;
  for (auto& [name, list] : table_) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return !r->Live(); }),
               list.end());
  }
}

void EventHub::Remove(std::string_view name, const Lifetime& owner) {
  auto it = table_.find(name);
  if (it == table_.end()) return;
  for (auto& rec : it->second)
    if (rec->ownerId == owner.Id()) rec->removed = true;
  dirty_ = true;
  if (depth_ == 0) Compact();
}

void EventHub::Remove(std::string_view name) {
  auto it = table_.find(name);
  if (it == table_.end()) return;
  for (auto& rec : it->second) rec->removed = true;
  dirty_ = true;
  if (depth_ == 0) Compact();
}

void EventHub::Remove(ListenerId id) {
  // The table is keyed by name, not id, so every list is searched.
  for (auto& [name, list] : table_)
    for (auto& rec : list)
      if (rec->id == id) rec->removed = true;
  dirty_ = true;
  if (depth_ == 0) Compact();
}

bool EventHub::HasListeners(std::string_view name) const { return ListenerCount(name) > 0; }

std::size_t EventHub::ListenerCount(std::string_view name) const {
  auto it = table_.find(name);
  if (it == table_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return r->Live(); }));
}

std::size_t EventHub::TotalListeners() const {
  std::size_t n = 0;
  for (const auto& [name, list] : table_)
    n += static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const auto& r) { return r->Live(); }));
  return n;
}

}  // namespace host
