// Conformance of the host core: event hub, beats, frame timers, coroutines, JSON and number texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/Utf8Samples.h"
#include "host/core/Coroutine.h"
#include "host/core/DispatchEnd.h"
#include "host/core/EventHub.h"
#include "host/core/Json.h"
#include "host/core/JsonBox.h"
#include "host/core/Log.h"
#include "host/core/Loop.h"
#include "host/core/Text.h"

namespace {

using host::EventHub;
using host::Lifetime;

// Checks the host core piece by piece, without a real clock, window or network. Events go through
// the hub to listeners tied to a Lifetime, and DispatchEnd gathers the work they mark until the
// outermost delivery ends. LoopFixture sets the frame's time by hand and raises the beats that
// drive timers and coroutines, so waits can be counted in frames. The remaining tests put edge
// values through the JSON, text and log functions, where bad input has to give an empty result, an
// escape or a cut.
struct Ping {
  static constexpr std::string_view Name = "Ping";
  int value;
};

TEST(EventHub, CallsInOrderAndReportsWhetherAnyoneListened) {
  host::LogSink log;
  EventHub hub(&log);
  Lifetime a, b;
  std::vector<std::string> seen;
  EXPECT_FALSE(hub.Broadcast(Ping{1}));
  hub.Listen<Ping>(a, [&](const Ping& p) { seen.push_back("a" + std::to_string(p.value)); });
  hub.Listen<Ping>(b, [&](const Ping& p) { seen.push_back("b" + std::to_string(p.value)); });
  EXPECT_TRUE(hub.Broadcast(Ping{7}));
  EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b7"}));

  // With an owner, Remove takes out that owner's listeners for the event; without one, as below,
  // it takes out whoever is left.
  hub.Remove("Ping", a);
  seen.clear();
  EXPECT_TRUE(hub.Broadcast(Ping{8}));
  EXPECT_EQ(seen, (std::vector<std::string>{"b8"}));
  hub.Remove("Ping");
  EXPECT_FALSE(hub.Broadcast(Ping{9}));
}

// Work marked during nested deliveries runs once as the outermost ends; work requested by a hook runs in
// the same settle; a hook that asks for ever is cut after the round limit with one line; a hook whose
// owner went is dropped.
TEST(DispatchEnd, SettlesOnceAtTheOutermostEndAndCutsACycle) {
  host::LogSink log;
  host::DispatchEnd end(&log);
  int runs = 0, chained = 0;
  bool again = false;
  Lifetime owner;
  end.Add([&] { ++runs; }, owner);
  end.Add(
      [&] {
        // The exchange clears the flag before asking again, so this hook asks for one extra round
        // and not for one in each round.
        if (std::exchange(again, false)) {
          ++chained;
          end.Request();
        }
      },
      owner);
  {
    const host::DispatchEnd::Scope outer(end);
    {
      const host::DispatchEnd::Scope inner(end);
      end.Request();
    }
    EXPECT_EQ(runs, 0) << "an inner delivery's end does not settle";
    again = true;
  }
  // The outer end runs a first round, where the second hook requests again, and then a second
  // round: two runs of the counter, yet one settle.
  EXPECT_EQ(runs, 2) << "one round, and one more for the work a hook asked for";
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(end.Settles(), 1u);
  end.Settle();
  EXPECT_EQ(runs, 2) << "nothing requested, nothing run";

  Lifetime looping;
  end.Add([&] { end.Request(); }, looping);
  // Outside a Scope a request settles at once, so the cut and its log line have happened when this
  // call returns.
  end.Request();
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "still marked after 16 rounds"));
  // Renew ends what was tied to the owner while the Lifetime object itself lives on.
  looping.Renew();
  // Read again here because the counting hook also ran in the rounds of the cut cycle.
  const int before = runs;
  end.Request();
  EXPECT_EQ(runs, before + 1) << "the looping hook went with its owner";
  EXPECT_FALSE(end.Pending());
}

TEST(EventHub, RemovalAndAdditionDuringBroadcast) {
  EventHub hub;
  Lifetime first, second, late;
  std::vector<std::string> seen;
  hub.ListenEmpty("E", first, [&] {
    seen.push_back("first");
    hub.Remove("E", second);                                      // not called any more in this broadcast
    hub.ListenEmpty("E", late, [&] { seen.push_back("late"); });  // first called by the next one
  });
  hub.ListenEmpty("E", second, [&] { seen.push_back("second"); });
  EXPECT_TRUE(hub.Broadcast("E"));
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
  seen.clear();
  hub.Broadcast("E");
  // The second "first" adds another late listener, which this broadcast does not reach yet.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
}

TEST(EventHub, OwnerGoneMeansListenerGoneAndFailuresAreContained) {
  host::LogSink log;
  EventHub hub(&log);
  Lifetime keeper;
  int calls = 0;
  {
    // Nothing removes this listener by hand; the end of its owner's scope is enough.
    Lifetime gone;
    hub.ListenEmpty("E", gone, [&] { ++calls; });
  }
  EXPECT_FALSE(hub.Broadcast("E"));
  // The throwing listener comes first on purpose: the one after it must still be called, and the
  // exception ends in the log instead of reaching the caller of Broadcast.
  hub.ListenEmpty("E", keeper, [] { throw std::runtime_error("boom"); });
  hub.ListenEmpty("E", keeper, [&] { ++calls; });
  EXPECT_TRUE(hub.Broadcast("E"));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "boom"));
  // A payload of the wrong type is refused, not misread.
  hub.Listen<Ping>("E", keeper, [&](const Ping&) { ++calls; });
  // This broadcast carries no payload, so the empty listener brings calls to 2 while the Ping
  // listener is passed over; 3 would mean it had been called without a Ping.
  hub.Broadcast("E");
  EXPECT_EQ(calls, 2);
}

// Members are built in this order, and the order matters: the beats take the log, and the two
// services take a beat and the time. They are destroyed in reverse, so the services go before what
// they refer to.
struct LoopFixture : ::testing::Test {
  host::LogSink log;
  host::FrameTime time;
  host::Beats beats{&log};
  host::TimerService timers{beats.update, time, &log};
  host::CoroutineService coroutines{beats.coUpdate, time, &log};

  // One frame by hand. The time is complete before a beat is raised, so listeners read this
  // frame's values. With dt 0.1 and scale 2, scaled time moves by 0.2 and unscaled time by 0.1.
  // The coroutine beat comes last, so coroutines go on after the timers of the same frame.
  void Frame(double dt, double scale = 1) {
    time.timeScale = scale;
    time.unscaledDeltaTime = dt;
    time.deltaTime = dt * scale;
    time.time += time.deltaTime;
    time.unscaledTime += dt;
    time.frameCount += 1;
    beats.update.Raise();
    beats.lateUpdate.Raise();
    beats.coUpdate.Raise();
  }
};

TEST_F(LoopFixture, SafeBeatDropsAFailingListenerOnly) {
  int good = 0, bad = 0;
  beats.update.Add([&] {
    ++bad;
    throw std::runtime_error("listener fault");
  });
  beats.update.Add([&] { ++good; });
  Frame(0.1);
  Frame(0.1);
  // The failing listener is dropped after its first throw, so the second frame reaches just the
  // good one.
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(good, 2);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "listener fault"));
}

TEST_F(LoopFixture, TimerFirstTicksAfterOnePeriodAndStopsAfterItsCount) {
  int ticks = 0;
  auto t = timers.New([&] { ++ticks; }, 1.0, 2, /*unscaled=*/false);
  t->Start();
  for (int i = 0; i < 9; ++i) Frame(0.1);
  EXPECT_EQ(ticks, 0);
  // time() counts down: nine frames of 0.1 leave 0.1 of the one-second period. The tolerance
  // covers the rounding of the repeated subtraction.
  EXPECT_NEAR(t->time(), 0.1, 1e-9);
  Frame(0.1);
  EXPECT_EQ(ticks, 1);
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(t->running());
  for (int i = 0; i < 20; ++i) Frame(0.1);
  EXPECT_EQ(ticks, 2);
}

TEST_F(LoopFixture, UnscaledTimerKeepsRealSecondsAndCallbackMayStopItself) {
  int scaled = 0, real = 0;
  auto s = timers.New([&] { ++scaled; }, 1.0, -1, false);
  std::shared_ptr<host::FrameTimer> r;
  // The callback needs the pointer that New has yet to return, so r is declared first and captured
  // by reference. It is set well before the first tick.
  r = timers.New(
      [&] {
        ++real;
        if (real == 2) r->Stop();
      },
      1.0, -1, true);
  s->Start();
  r->Start();
  for (int i = 0; i < 40; ++i) Frame(0.1, 1.5);  // four real seconds at the battle's speed
  // Forty frames are 4 real and 6 scaled seconds. The scaled timer, whose count of -1 sets no
  // limit, ticks six times; the real one would reach four but stops itself at two.
  EXPECT_EQ(real, 2);
  EXPECT_EQ(scaled, 6);
  EXPECT_FALSE(r->running());
}

TEST_F(LoopFixture, TimerOfAGoneOwnerNeverRuns) {
  int ticks = 0;
  auto owner = std::make_unique<Lifetime>();
  auto t = timers.New([&] { ++ticks; }, 0.1, -1, true, owner.get());
  t->Start();
  Frame(0.1);
  // The period equals one frame, so without the owner's end the next frame would tick again. The
  // timer also stops by itself, with no call to Stop.
  owner.reset();
  Frame(0.1);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(t->running());
}

// Takes one wait of each kind in turn and notes each one passed. The parameters are references
// held over the waits, so the caller's list and flag must outlive the coroutine.
host::Coroutine Steps(std::vector<std::string>& out, bool& flag) {
  out.push_back("start");
  co_await host::WaitFrames{1};
  out.push_back("frame");
  co_await host::WaitForSeconds{1.0};
  out.push_back("scaled");
  co_await host::WaitForSecondsRealtime{1.0};
  out.push_back("real");
  co_await host::WaitUntil{[&] { return flag; }};
  out.push_back("until");
}

TEST_F(LoopFixture, CoroutineWaitsInTurn) {
  std::vector<std::string> out;
  bool flag = false;
  Lifetime owner;
  coroutines.Start(owner, Steps(out, flag));
  EXPECT_EQ(out, (std::vector<std::string>{"start"}));  // runs at once up to its first wait
  Frame(0.1, 2.0);
  EXPECT_EQ(out.back(), "frame");
  // A frame is 0.2 scaled seconds here, so the one-second wait needs five frames; four stop at
  // 0.8.
  for (int i = 0; i < 4; ++i) Frame(0.1, 2.0);  // 0.8 scaled
  EXPECT_EQ(out.back(), "frame");
  Frame(0.1, 2.0);  // 1.0 scaled
  EXPECT_EQ(out.back(), "scaled");
  // This wait counts real seconds, so it is given ten frames of 0.1, although scaled time moves by
  // 2 seconds meanwhile.
  for (int i = 0; i < 10; ++i) Frame(0.1, 2.0);
  EXPECT_EQ(out.back(), "real");
  // The last wait asks its condition again on later frames, and the flag is still false on this
  // one.
  Frame(0.1);
  EXPECT_EQ(out.back(), "real");
  flag = true;
  Frame(0.1);
  EXPECT_EQ(out.back(), "until");
  EXPECT_EQ(coroutines.Running(), 0u);
}

TEST_F(LoopFixture, CoroutineOfAGoneOwnerNeverResumes) {
  std::vector<std::string> out;
  // The flag is true from the start and thirty frames are more than the waits need, about 22, so
  // the gone owner is the one thing that can hold the coroutine back.
  bool flag = true;
  auto owner = std::make_unique<Lifetime>();
  coroutines.Start(*owner, Steps(out, flag));
  owner.reset();
  for (int i = 0; i < 30; ++i) Frame(0.1);
  EXPECT_EQ(out, (std::vector<std::string>{"start"}));
  EXPECT_EQ(coroutines.Running(), 0u);
}

// The request is taken by value and moved into the wait, so the coroutine shares ownership of the
// result it waits for. It sets resumed after got, so resumed tells that the page has been stored.
host::Coroutine Fetches(std::shared_ptr<const host::WebResult> request, std::optional<std::string>& got,
                        bool& resumed) {
  got = co_await host::WaitForWeb{std::move(request)};
  resumed = true;
}

TEST_F(LoopFixture, CoroutineWaitsForAWebRead) {
  auto request = std::make_shared<host::WebResult>();
  std::optional<std::string> got;
  bool resumed = false;
  Lifetime owner;
  coroutines.Start(owner, Fetches(request, got, resumed));
  Frame(0.1);
  Frame(0.1);
  EXPECT_FALSE(resumed);
  // The test fills in the result by hand between two frames, through its own non-const pointer to
  // the object that the coroutine sees as const.
  request->page = "ver:1.5";
  request->done = true;
  Frame(0.1);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(got, "ver:1.5");
}

TEST(Json, AccessorsNeverThrowAndTellNullFromAbsent) {
  auto doc = host::ParseJson(R"({"a":1,"b":null,"c":"x","d":2.5,"e":[1,2],"f":true})");
  ASSERT_TRUE(doc);
  EXPECT_EQ(host::GetInt(*doc, "a"), 1);
  // A null, a text and the fraction 2.5 each give no value; nothing is converted or rounded to
  // make an integer.
  EXPECT_FALSE(host::GetInt(*doc, "b"));
  EXPECT_FALSE(host::GetInt(*doc, "c"));
  EXPECT_FALSE(host::GetInt(*doc, "d"));
  EXPECT_EQ(host::GetNumber(*doc, "d"), 2.5);
  EXPECT_EQ(host::GetString(*doc, "c"), "x");
  EXPECT_FALSE(host::GetString(*doc, "zzz"));
  EXPECT_TRUE(host::isNull(host::Field(*doc, "b")));
  EXPECT_TRUE(host::isNull(host::Field(*doc, "missing")));
  EXPECT_FALSE(host::isNull(host::Field(*doc, "a")));
  EXPECT_NE(host::GetArray(*doc, "e"), nullptr);
  EXPECT_EQ(host::GetBool(*doc, "f"), true);
  EXPECT_FALSE(host::ParseJson("{bad"));
  EXPECT_FALSE(host::GetInt(host::Json(5), "a"));  // not an object
  // A lone 0xff byte is not UTF-8. It is written as U+FFFD, which is the bytes EF BF BD, instead
  // of making the dump throw.
  EXPECT_EQ(host::DumpJson(host::Json(std::string("\xff"))), "\"\xEF\xBF\xBD\"");
}

TEST(Json, WholeNumbersAtTheEndsOfTheRangeNeverWrap) {
  struct Case {
    const char* text;
    std::optional<int64_t> value;
  };
  // 9223372036854775808 is one past the largest int64_t and still fits an unsigned 64-bit number,
  // so a plain cast would turn it into the smallest value, and 18446744073709551615 into -1. Both
  // must give no value, as must 1e19, which is out of range too.
  const Case cases[] = {
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"18446744073709551615", std::nullopt},
      {"1e19", std::nullopt},
      {"-0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto doc = host::ParseJson(std::string(R"({"n":)") + c.text + "}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(host::GetInt(*doc, "n"), c.value);
  }
}

TEST(Text, OneFormatterForNumbers) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{120, "120"},
               {-3, "-3"},
               {0.1, "0.1"},
               {2.5, "2.5"},
               {1e15, "1000000000000000"},
               {1.0 / 3, "0.3333333333333333"}};
  // Whole numbers show no decimal point and no exponent, even 1e15, while a third keeps sixteen
  // digits.
  for (const auto& c : cases) EXPECT_EQ(host::FormatNumber(c.value), c.text) << c.value;
  EXPECT_EQ(host::FormatFixed(5.5, 2), "5.50");
  EXPECT_EQ(host::FormatFixed(15.0, 0), "15");
  // The second argument is a least width: 5 is filled up to "05", while 123 is already wider than
  // 2 and is not cut.
  EXPECT_EQ(host::FormatPadded(5, 2), "05");
  EXPECT_EQ(host::FormatPadded(123, 2), "123");
  EXPECT_EQ(host::ParseInt("154"), 154);
  EXPECT_FALSE(host::ParseInt("15x"));
  EXPECT_FALSE(host::ParseInt(""));
  // Common number parsers accept these words, and 1e999 is too large for a double; none of them
  // may come through as a number.
  for (const char* word : {"nan", "NAN", "inf", "-inf", "infinity", "1e999"})
    EXPECT_FALSE(host::ParseNumber(word)) << word;
}

TEST(Json, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
  // A depth of 2 gives "[[]]", so the text is well formed and depth alone can cause a refusal.
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(host::ParseJson(nested(host::kMaxJsonDepth)));
  std::string why;
  EXPECT_FALSE(host::ParseJson(nested(host::kMaxJsonDepth + 1), &why));
  EXPECT_NE(why.find("nested deeper than"), std::string::npos);
  // The depth counts inside an object as well, and a text this deep could use up the stack of a
  // recursive parser.
  EXPECT_FALSE(host::ParseJson("{\"seq\":" + nested(100000) + "}"));
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(host::ParseJson("[\"" + std::string(1000, '[') + "\\\"\"]"));
}

// A boxed value reads as the value it was given; an empty box reads as null or as an empty list,
// copies do not share, and a change made through one box is its own.
TEST(Json, ABoxReadsAsItsValueAndCopiesDeep) {
  const host::JsonBox none;
  EXPECT_TRUE(none.is_null());
  EXPECT_TRUE(none.empty());
  const host::JsonBox list = host::JsonBox::Array();
  EXPECT_TRUE(list.is_array());
  EXPECT_EQ(list.size(), 0u);
  host::JsonBox awards = host::Json::array({host::Json{{"id", 10}, {"count", 5}}});
  host::JsonBox copy = awards;
  // The change goes through edit() on the copy, which then holds two entries while awards keeps
  // its one.
  copy.edit().push_back(host::Json{{"id", 11}, {"count", 1}});
  EXPECT_EQ(awards.size(), 1u);
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(awards[0].at("count"), 5);
  const host::Json& read = awards;  // stands where a value is asked for
  // Equal addresses show that the reference is bound to the value inside the box and not to a
  // temporary copy of it.
  EXPECT_EQ(&read, &awards.get());
  host::JsonBox filled = host::JsonBox::Array();
  filled.edit().push_back(1);
  EXPECT_TRUE(list.empty()) << "an empty box's list is not shared";
  copy = std::move(filled);
  EXPECT_EQ(copy, host::JsonBox(host::Json::array({1})));
}

TEST(Text, LogTextEscapesControlsAndCutsLongTexts) {
  // The escape byte is written out as text, so a logged string cannot send control sequences to a
  // terminal.
  EXPECT_EQ(host::LogText("a\nb\x1b[2J\r\t\x7f"), "a\\nb\\x1b[2J\\r\\t\\x7f");
  // These two bytes are well-formed UTF-8 for one control character, so the escape names the code
  // point U+009B and not the single bytes.
  EXPECT_EQ(host::LogText("\xc2\x9b"), "\\u009b");  // a C1 control
  EXPECT_EQ(host::LogText("金幣不足"), "金幣不足");
  // Ten letters and a three-byte character make 13 bytes, and a limit of 11 falls one byte into
  // the character. The character is left out whole, and the note gives the full length.
  const std::string cut = host::LogText(std::string(10, 'x') + "金", 11);  // cut inside a character
  EXPECT_EQ(cut, std::string(10, 'x') + "... (13 bytes)");
}

// Every malformed sequence of the decoder stress test: the log gets escapes, never the raw bytes; a
// repaired text is UTF-8 with U+FFFD in their place; the replacing serialiser writes them.
TEST(Text, BytesThatAreNotUtf8AreEscapedInTheLogAndRepairedElsewhere) {
  for (const std::string& bad : utf8test::MalformedSamples()) {
    const std::string logged = host::LogText(bad);
    SCOPED_TRACE(logged);
    EXPECT_FALSE(host::IsValidUtf8(bad));
    EXPECT_TRUE(host::IsValidUtf8(logged));
    EXPECT_NE(logged.find("\\x"), std::string::npos);
    // The loop variable is unsigned because a plain char may be signed, and then a raw byte such
    // as 0xff would count as negative and pass.
    for (unsigned char c : logged) EXPECT_LT(c, 0x80);  // the samples hold no well-formed character
    const std::string repaired = host::RepairUtf8(bad);
    EXPECT_TRUE(host::IsValidUtf8(repaired));
    EXPECT_NE(repaired.find("\xEF\xBF\xBD"), std::string::npos);
    // A malformed text inside a larger value must not spoil the document: the dump is valid UTF-8
    // and can be parsed again.
    const std::string json = host::DumpJson(host::Json{{"name", bad}}, 1);
    EXPECT_TRUE(host::IsValidUtf8(json));
    EXPECT_TRUE(host::ParseJson(json));
  }
  // The lead byte has the form of a four-byte character, but the value lies past U+10FFFF, so the
  // four bytes are escaped one by one.
  EXPECT_EQ(host::LogText("\xf7\xbf\xbf\xbf"), "\\xf7\\xbf\\xbf\\xbf");
  // Well-formed text at the edges of the ranges stays as it is.
  for (const char* good : {"\x7f", "\xc2\xa0", "\xdf\xbf", "\xe0\xa0\x80", "\xed\x9f\xbf", "\xee\x80\x80",
                           "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf", "金幣"}) {
    // The samples lie right at the limits: U+07FF and U+0800 where two bytes become three, U+D7FF
    // and U+E000 on either side of the surrogates, and U+10000 and U+10FFFF as the first and last
    // of four bytes.
    EXPECT_TRUE(host::IsValidUtf8(good)) << host::LogText(good);
    EXPECT_EQ(host::RepairUtf8(good), good);
  }
  // A long run of stray bytes is escaped and cut, not dropped.
  const std::string stray = host::LogText(std::string(2000, '\x80'), 64);
  // Each stray byte becomes four characters, so eight characters show two bytes. The note counts
  // the 2000 bytes of the input, not the characters of the escaped text.
  EXPECT_EQ(stray.substr(0, 8), "\\x80\\x80");
  EXPECT_NE(stray.find("... (2000 bytes)"), std::string::npos);
}

TEST(Log, TheSinkIsBoundedInBytesAsWellAsLines) {
  host::LogSink log;
  const std::string mib(1u << 20, 'r');
  // Fifty lines of one MiB each: few enough as lines, so it is their size that has to be held
  // down.
  for (int i = 0; i < 50; ++i) log.Log(mib);
  EXPECT_LE(log.HeldBytes(), host::LogSink::kKeepBytes);
  // The 32 leaves room for the note after a cut line; "... (1048576 bytes)" takes 19 characters.
  for (const auto& e : log.Entries()) EXPECT_LE(e.text.size(), host::LogSink::kMaxLine + 32);
  EXPECT_TRUE(log.Contains(host::LogLevel::Info, "... (1048576 bytes)"));
  // Ten more lines than the sink keeps, so the long ones and the oldest short ones are pushed out.
  for (std::size_t i = 0; i < host::LogSink::kKeep + 10; ++i) log.Log("line");
  EXPECT_EQ(log.Entries().size(), host::LogSink::kKeep);
  // Each line left is the four bytes of "line", so the byte count must have gone down as the long
  // entries left.
  EXPECT_EQ(log.HeldBytes(), host::LogSink::kKeep * 4);
}

}  // namespace
