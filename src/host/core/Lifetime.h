// Ownership token: callbacks tied to a Lifetime never run once their owner is gone.
#pragma once

#include <memory>

namespace host {

using LifeToken = std::weak_ptr<const void>;

class Lifetime {
public:
  Lifetime() : alive_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  LifeToken Token() const { return alive_; }
  // Identity of the owner, for removal by owner.
  const void* Id() const { return alive_.get(); }
  // Ends every callback tied to this owner so far; later ones are tied afresh.
  void Renew() { alive_ = std::make_shared<char>(0); }

private:
  std::shared_ptr<const char> alive_;
};

}  // namespace host
