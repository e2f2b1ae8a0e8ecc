// The login screen: accounts, channels, the login centre, the bulletin and the server list.
#pragma once

#include <functional>

#include "client/view/Screen.h"

namespace client {

class LoginPanel : public Screen {
public:
  explicit LoginPanel(Client& c) : Screen(c, "Login") {}

  void Create(std::function<void()> ready) { CreatePanel(std::move(ready)); }
};

}  // namespace client
