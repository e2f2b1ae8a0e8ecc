// What the battle tests stand on: a client logged in with one of the local peer's accounts, and a small
// mode that fights through the fake server and opens the battle player as a mode screen does.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "client/common/define.h"
#include "host/core/Json.h"

namespace testsupport {

class TestClient;

// Boots, connects and answers the login request with data/localserver/accounts/<account>.json; the
// offline report is closed and the log cleared.
void LogInWith(TestClient& tc, const std::string& account = "midgame");
// Only the log-on: the login reply (changed first by `edit`) is answered and the stage screen has started;
// its requests wait for their answers.
void LogOn(TestClient& tc, const std::string& account, const std::function<void(host::Json&)>& edit = {});
// The same with the login reply changed first by `edit`.
void LogInWith(TestClient& tc, const std::string& account, const std::function<void(host::Json&)>& edit);
// Boots, connects through the fake server and refuses the login request: the client stays on the login
// screen, connected, with nothing pending, for a test that gives the player's state itself.
// `unanswered` are the requests the fake server leaves to the test instead of answering them by itself.
// A failure names what did not happen (`ASSERT_TRUE(BootRefused(tc))`).
::testing::AssertionResult BootRefused(TestClient& tc,
                                       std::initializer_list<std::string_view> unanswered = {});
// Only the connect and the refusal, for a client booted already.
::testing::AssertionResult RefuseLogin(TestClient& tc);
// Answers the last `request` the client sent with the local peer's reply file for it; false when none
// was sent.
bool AnswerFromPeer(TestClient& tc, std::string_view request);

// A mode: sends its fight request, names the reply's sides, adds the fields the mode adds and opens the
// battle player with its exit callback. A reply whose `win` is -1 opens nothing.
struct BattleMode {
  std::string request;  // "RequestArenaFight", ...
  client::BattleType type = client::BattleType::NormalBattle;
  std::string left = "蒼狼", right = "董卓";
  std::function<void(host::Json& reply)> addFields;  // the mode's additions
};

// Sends the mode's request, lets the fake server answer with `reply` and opens the player. True when
// the player opened. `exits` counts the exit callback.
bool Fight(TestClient& tc, const BattleMode& mode, host::Json reply, int& exits);

}  // namespace testsupport
