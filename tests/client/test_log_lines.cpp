// A server's text inside the client's own log lines: the sink escapes whatever a caller joined in, so no
// text can print a line of its own or drive the terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "client/common/functions.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace {

using host::LogLevel;

std::vector<std::string> Lines(const std::string& printed) {
  std::vector<std::string> out;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(LogLines, EveryWriteIsEscapedWhoeverJoinedTheText) {
  struct Case {
    std::string text, kept;
  };
  const std::vector<Case> cases = {
      {"x\n[error] FORGED LINE\x1b[31m", "x\\n[error] FORGED LINE\\x1b[31m"},
      {"a\rb", "a\\rb"},
      {"tab\there", "tab\\there"},
      {std::string("nul\0bell\x07"
                   "del\x7f",
                   13),
       "nul\\x00bell\\x07del\\x7f"},
      {"c1 \xc2\x9b"
       "2J",
       "c1 \\u009b2J"},
      {"stray \xff byte", "stray \\xff byte"},
      {"金幣不足，請稍後再試", "金幣不足，請稍後再試"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    std::ostringstream printed;
    host::LogSink sink(&printed, LogLevel::Info);
    sink.LogError("result:" + c.text);
    client::error(sink, "result:" + c.text);
    ASSERT_EQ(sink.Entries().size(), 2u);
    EXPECT_EQ(sink.Entries()[0].text, "result:" + c.kept);
    // `error` keeps its own break before where it was called from, and only that one.
    const std::string& traced = sink.Entries()[1].text;
    EXPECT_EQ(traced.substr(0, traced.find('\n')), "[debug] result:" + c.kept);
    EXPECT_NE(traced.find("\n    at "), std::string::npos);
    const std::vector<std::string> lines = Lines(printed.str());
    ASSERT_EQ(lines.size(), 3u) << printed.str();
    EXPECT_EQ(lines[0], "[error] result:" + c.kept);
    EXPECT_EQ(printed.str().find('\x1b'), std::string::npos);
    EXPECT_EQ(lines[2].rfind("    at ", 0), 0u) << lines[2];
  }
}

TEST(LogLines, AnEscapedTextIsNotEscapedTwice) {
  host::LogSink sink;
  const std::string once = host::LogText("a\nb\x1b");
  sink.Log(once);
  EXPECT_EQ(sink.Entries().back().text, once);
}

}  // namespace
