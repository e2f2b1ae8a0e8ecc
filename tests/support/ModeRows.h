// The rows of the one table test over every registered mode screen (tests/client/test_kit_modes.cpp).
//
// A mode screen adds itself with one registration in its own test file:
//
//   const bool kArenaRow = testsupport::AddModeRow({
//       .panel = "Arena",
//       .edit = [](host::Json& login) { /* a lord at the gate */ },
//       .open = [](testsupport::TestClient& tc) { client::ArenaPanelCreate(*tc.client); },
//       .stateRequest = "RequestArenaInfo",
//       .stateReply = {...}, .staleReply = {...},
//       .lookPath = "Bottom/Rank", .lookText = "37",
//       .act = [](testsupport::TestClient& tc) { return tc.Tap("Arena/List/0/Fight"); },
//       .actionRequest = "RequestArenaFight", .actionReply = {...},
//       .costItem = 15, .costChange = -2});
//
// The table opens the screen, answers its state request, shows and hides it again and checks what every
// mode screen owes: one state request a showing, an earlier showing's reply dropped, the bar as its
// table says, an action's reply after a hide still applied, its guard freed by the hide and by a
// disconnect. A mode without a state request (its module keeps the state for the run) is checked to ask
// nothing when shown and to write its look from what it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/Json.h"
#include "support/TestClient.h"

namespace testsupport {

struct ModeRow {
  std::string panel;  // the registered ModeScreen's panel
  std::function<TestOptions()> options = [] { return TestOptions{}; };
  std::string account = "midgame";                           // the local peer's account logged in with
  std::function<void(host::Json& login)> edit;               // its login reply changed first
  std::function<std::shared_ptr<void>(TestClient&)> attach;  // what the row needs alive (a test's own mode)
  std::function<void(TestClient&)> open;                     // the screen's opener
  std::string stateRequest;  // empty: the mode reads no state when shown (its module keeps one)
  host::Json stateReply;     // the answer to the current showing's state request (its `seq` is added)
  host::Json staleReply;     // the answer to an earlier showing's: it must change nothing
  std::string lookPath;      // a text under the panel that the state reply writes...
  std::string lookText;      // ... and what it reads once `stateReply` came
  // The tap that sends an action once the state came; its request and reply, and the bag change its
  // reply makes (of `costItem` by `costChange`).
  std::function<::testing::AssertionResult(TestClient&)> act;
  std::string actionRequest;
  host::Json actionReply;
  int64_t costItem = 10;
  int64_t costChange = 0;
};

// Registers a row; gives true, for a namespace-scope constant.
bool AddModeRow(ModeRow row);
const std::vector<ModeRow>& ModeRowTable();

}  // namespace testsupport
