// The server clock: UTC+8 dates on any device zone, true across pauses and device-clock changes.
#include <gtest/gtest.h>

#include "client/system/Time.h"
#include "support/TestClient.h"

namespace {

using client::DateTable;
using testsupport::TestClient;
using testsupport::TestOptions;

constexpr int64_t kServer = 1767196800;  // 2025-12-31 16:00:00 UTC = 2026-01-01 00:00:00 in UTC+8

TestOptions Device(int utcOffset, double skew) {
  TestOptions o;
  o.utcOffset = utcOffset;
  o.deviceEpoch = static_cast<double>(kServer) - skew;
  return o;
}

TEST(ServerClock, SameUtc8DateOnEveryDeviceZone) {
  for (int offset : {-5 * 3600, 0, 8 * 3600, 9 * 3600}) {
    TestClient tc(Device(offset, 100));  // the device clock is 100 s behind the server
    auto& c = *tc.client;
    client::adjusttime(c, kServer + 3600 * 10 + 30);  // 10:00:30 in UTC+8
    EXPECT_EQ(client::nowtime(c), kServer + 3600 * 10 + 30) << offset;
    const DateTable d = client::getnow(c);
    EXPECT_EQ(d.year, 2026) << offset;
    EXPECT_EQ(d.month, 1) << offset;
    EXPECT_EQ(d.day, 1) << offset;
    EXPECT_EQ(d.hour, 10) << offset;
    EXPECT_EQ(d.sec, 30) << offset;
    EXPECT_EQ(d.wday, 5) << offset;  // a Thursday
    // A date table read back gives the same moment.
    for (int64_t t : {kServer, kServer + 86399, kServer - 1, kServer + 12345678})
      EXPECT_EQ(client::nowtime(c, client::getnow(c, t)), t) << offset;
  }
}

TEST(ServerClock, BeforeTheFirstAdjustmentTheDeviceZoneRules) {
  TestClient tc(Device(-5 * 3600, 0));
  auto& c = *tc.client;
  EXPECT_EQ(client::nowtime(c), kServer);
  EXPECT_EQ(client::getnow(c).hour, 11);  // 16:00 UTC is 11:00 in UTC-5
}

TEST(ServerClock, PauseKeepsServerTimeWhileTheDeviceClockIsMoved) {
  for (int offset : {-5 * 3600, 9 * 3600}) {
    TestClient tc(Device(offset, 0));
    auto& c = *tc.client;
    auto& time = tc.Get<client::Time>();
    client::adjusttime(c, kServer);
    time.AppPause(true);
    tc.clock.Advance(90.6);
    tc.clock.SetDeviceEpoch(tc.clock.DeviceEpoch() - 3600);  // the player sets the clock back an hour
    time.AppPause(false);
    EXPECT_EQ(client::nowtime(c), kServer + 90) << offset;
    EXPECT_EQ(client::getnow(c).day, 1) << offset;
    EXPECT_EQ(client::getnow(c).min, 1) << offset;
    // The 0.6 s left over is added at the next resume.
    time.AppPause(true);
    tc.clock.Advance(0.5);
    time.AppPause(false);
    EXPECT_EQ(client::nowtime(c), kServer + 91) << offset;
  }
}

TEST(ServerClock, ResumeWithoutPauseMakesNoAdjustment) {
  TestClient tc(Device(0, 50));
  tc.Get<client::Time>().AppPause(false);
  EXPECT_EQ(client::nowtime(*tc.client), kServer - 50);
}

TEST(ServerClock, CreateDaysCountUtc8Midnights) {
  TestClient tc(Device(-5 * 3600, 0));
  auto& c = *tc.client;
  const int64_t created = kServer + 3600;  // 01:00 on 2026-01-01, UTC+8
  const int64_t midnight = kServer + 86400;
  struct Case {
    int64_t now;
    int64_t days;
  } cases[] = {{created, 1},      {created - 100, 1},    {midnight - 1, 1},    {midnight, 1},
               {midnight + 1, 2}, {midnight + 86400, 2}, {midnight + 86401, 3}};
  for (const auto& k : cases) {
    client::adjusttime(c, k.now);
    EXPECT_EQ(client::GetCreateDays(c, created), k.days) << k.now - created;
  }
}

}  // namespace
