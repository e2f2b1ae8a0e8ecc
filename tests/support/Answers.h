// The test as the server: a request the fake server leaves to the test answered by hand, when the test
// has seen it go out, and the canned replies several tests give alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/core/Json.h"

namespace testsupport {

class TestClient;

// The reply to the last request of that name: `body` with that request's `seq`, then `frames` frames. A
// test failure naming the request, and nothing sent, when none went out.
void AnswerLast(TestClient& tc, std::string_view name, host::Json body, int frames = 1);
// `body` with an empty `result` where it has none: the success of a reply that carries a verdict.
host::Json WithResult(host::Json body);

// The treasure hunt's state on day `dayth` of its 14 with nothing done: level 1, no soul, score, spend or
// claim.
host::Json DuoBaoInfoUntouched(int64_t dayth);
// The mine map's entry as the peer's "miner" first meets it: 86 energy at node 2081, one purchase of
// energy made, no mine held and nothing awarded.
host::Json MineEntryReply();
// The invasion running on its first day, answered by the fake server: its state (two login days, 5 of 20
// debris), its monster at full blood and no charge tiers.
void AnswerInvasionRunning(TestClient& tc);
// The guild raid's reads answered by the fake server with nothing to claim: stage 3 with its camps at 20
// to 80 and no box fetched, its day ending at `ends`, stages 1 and 2 passed.
void AnswerGuildRaidQuiet(TestClient& tc, int64_t ends);

}  // namespace testsupport
