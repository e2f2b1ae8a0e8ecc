// The authored player states of the local peer (data/localserver/accounts), for tests that log in
// with one or compute one.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "host/core/Json.h"

namespace testsupport {

// The account's state as the peer keeps it ("midgame" or "midgame.json"); an empty object when the file
// cannot be read.
inline host::Json ReadAccount(std::string name) {
  if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
  std::ifstream in(std::string(CARD_SOURCE_DATA) + "/localserver/accounts/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return host::ParseJson(text.str()).value_or(host::Json::object());
}

// The login reply that carries the account's state, stamped with the server time `now`.
inline host::Json AccountLoginReply(const std::string& name, int64_t now = 1767225600) {
  host::Json reply = ReadAccount(name);
  reply["timestamp"] = now;
  return reply;
}

}  // namespace testsupport
