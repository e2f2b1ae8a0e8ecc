// The wire format as tables of byte streams: what decodes, what is refused, however the bytes arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/net/Framing.h"
#include "host/net/HttpClient.h"

namespace {

using host::DecodeStatus;
using host::FrameDecoder;
using host::FrameView;

// The outcome of one whole run over a stream. Names and texts are stored as strings of their own,
// so they outlive the decoder, which is local to DecodeAll.
struct Decoded {
  std::vector<std::pair<std::string, std::string>> frames;
  bool failed = false;
  std::string error;
  // Bytes fed but not yet handed out as part of a frame when the run ended.
  std::size_t buffered = 0;
};

// Feeds the stream in pieces of `chunk` bytes (0: all at once), draining frames after each piece.
Decoded DecodeAll(const std::string& stream, std::size_t chunk, std::size_t maxBody = host::kMaxFrameBody) {
  // A fresh decoder for each run, so no partial frame or failure leaks from one read size to the
  // next.
  FrameDecoder d(maxBody);
  Decoded out;
  // A chunk of 0 becomes the whole stream, so the loop below runs once. An empty stream skips the
  // loop, and nothing is fed.
  const std::size_t step = chunk == 0 ? std::max<std::size_t>(stream.size(), 1) : chunk;
  for (std::size_t at = 0; at < stream.size() && !out.failed; at += step) {
    // substr cuts the last piece short: a stream of 10 bytes read by 3 arrives as 3, 3, 3 and 1.
    d.Feed(std::string_view(stream).substr(at, step));
    FrameView f;
    DecodeStatus s;
    while ((s = d.Next(f)) == DecodeStatus::Frame) out.frames.emplace_back(f.name, f.text);
    // The drain loop ends on anything but a frame. A wait for more bytes goes on to the next
    // piece; an error keeps its text and ends the run, leaving the rest of the stream unfed.
    if (s == DecodeStatus::Error) {
      out.failed = true;
      out.error = d.Error();
    }
  }
  out.buffered = d.Buffered();
  return out;
}

// Encodes through the real encoder. A refusal marks the test as failed but still returns, so this
// belongs only with names and texts the encoder accepts.
std::string Frame(std::string_view name, std::string_view text) {
  std::string out;
  EXPECT_TRUE(host::EncodeFrame(name, text, out));
  return out;
}

// A frame built by hand, so that the tables can hold what the encoder refuses to write.
std::string Raw(uint32_t length, std::string_view rest) {
  // The length goes out most significant byte first: 7 becomes 00 00 00 07. It is not compared
  // with the size of rest, which lets a table announce more or less than it delivers.
  std::string out = {static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                     static_cast<char>(length >> 8), static_cast<char>(length)};
  out.append(rest);
  return out;
}

TEST(NetFraming, LayoutIsLengthThenNameLengthNameAndText) {
  const std::string f = Frame("Ping", "{}");
  // The length counts everything after its own four bytes: 1 for the name length, 4 for "Ping" and
  // 2 for "{}" make 7.
  EXPECT_EQ(f, Raw(7, std::string("\x04") + "Ping{}"));
}

struct GoodCase {
  const char* what;
  std::string stream;
  std::vector<std::pair<std::string, std::string>> frames;
  // Size of the unfinished frame at the end of the stream, which must stay buffered without
  // counting as a failure.
  std::size_t leftOver;
};

TEST(NetFraming, GoodStreamsDecodeTheSameWhateverTheReadSizes) {
  const std::string login = R"({"seq":1,"result":"","role":{"id":10001001,"name":"艾倫"}})";
  const std::string big(70000, 'x');
  // The last case keeps 7 of the 8 bytes of frame B (4 length, 1 name length, 1 name, 2 text), so
  // 7 are left over. The half header needs an explicit count of 2, since a plain literal would end
  // at its first NUL.
  const std::vector<GoodCase> cases = {
      {"one frame", Frame("RequestLogin", login), {{"RequestLogin", login}}, 0},
      {"empty text", Frame("NotifyRedPoint", ""), {{"NotifyRedPoint", ""}}, 0},
      {"three frames back to back",
       Frame("A", "1") + Frame("B", "") + Frame("C", "[3]"),
       {{"A", "1"}, {"B", ""}, {"C", "[3]"}},
       0},
      {"UTF-8 name", Frame("通知", "{}"), {{"通知", "{}"}}, 0},
      {"name of 255 bytes", Frame(std::string(255, 'n'), "t"), {{std::string(255, 'n'), "t"}}, 0},
      {"text is not checked: the client judges it",
       Frame("N", "\xff\xfe not json"),
       {{"N", "\xff\xfe not json"}},
       0},
      {"text larger than a read", Frame("Big", big), {{"Big", big}}, 0},
      {"half a header after a frame", Frame("A", "1") + std::string("\0\0", 2), {{"A", "1"}}, 2},
      {"a frame without its last byte", Frame("A", "1") + Frame("B", "22").substr(0, 7), {{"A", "1"}}, 7},
  };
  for (const auto& c : cases) {
    // Size 1 splits every header and every multi-byte character. Size 4096 still needs 18 pieces
    // for the big frame, which is 70008 bytes long.
    for (std::size_t chunk : {0, 1, 2, 3, 5, 7, 4096}) {
      SCOPED_TRACE(std::string(c.what) + ", read size " + std::to_string(chunk));
      const Decoded d = DecodeAll(c.stream, chunk);
      EXPECT_FALSE(d.failed) << d.error;
      EXPECT_EQ(d.frames, c.frames);
      EXPECT_EQ(d.buffered, c.leftOver);
    }
  }
}

struct BadCase {
  const char* what;
  std::string stream;
  std::size_t framesBefore;  // good frames decoded before the fault
  const char* error;         // a part of the error text
};

TEST(NetFraming, BadStreamsFailAfterTheGoodFramesBeforeThem) {
  const std::string ok = Frame("A", "1");
  // Some literals are split because a hex escape swallows the hex digits after it: "\x01A" would
  // be the single byte 0x1A. The smallest body is 2, a name length and one name byte, so lengths 0
  // and 1 are refused alike. With length 3 and name length 5, only 2 bytes remain for the name.
  const std::vector<BadCase> cases = {
      {"length over the limit",
       Raw(host::kMaxFrameBody + 1,
           "\x01"
           "A"),
       0, "over the limit"},
      {"length 0xFFFFFFFF", Raw(0xFFFFFFFFu, ""), 0, "over the limit"},
      {"length 0", Raw(0, ""), 0, "no room for a name"},
      {"length 1", Raw(1, "\x01"), 0, "no room for a name"},
      {"empty name", Raw(3, std::string("\0xy", 3)), 0, "empty name"},
      {"name longer than the frame",
       Raw(3,
           "\x05"
           "ab"),
       0, "in a frame of 3"},
      {"name is a lone continuation byte", ok + Raw(3, "\x01\x80x"), 1, "not UTF-8"},
      {"name is an overlong slash", Raw(3, "\x02\xc0\xaf"), 0, "not UTF-8"},
      {"name is a surrogate", Raw(4, "\x03\xed\xa0\x80"), 0, "not UTF-8"},
      {"name beyond U+10FFFF", Raw(5, "\x04\xf4\x90\x80\x80"), 0, "not UTF-8"},
      {"name cut inside a character",
       Raw(4,
           "\x02\xe4\xb8"
           "x"),
       0, "not UTF-8"},
      {"name with a NUL",
       Raw(4, std::string("\x02"
                          "A\0"
                          "x",
                          4)),
       0, "control character"},
      {"name with a line feed",
       ok + ok +
           Raw(4,
               "\x02"
               "A\n"
               "x"),
       2, "control character"},
  };
  for (const auto& c : cases) {
    // Both 1 and 3 cut through the four length bytes, so a fault must be found just as well when
    // the header arrives in parts.
    for (std::size_t chunk : {0, 1, 3}) {
      SCOPED_TRACE(std::string(c.what) + ", read size " + std::to_string(chunk));
      const Decoded d = DecodeAll(c.stream, chunk);
      EXPECT_TRUE(d.failed);
      // A fault must not cost the frames ahead of it: the line feed case still yields its 2 good
      // frames.
      EXPECT_EQ(d.frames.size(), c.framesBefore);
      EXPECT_NE(d.error.find(c.error), std::string::npos) << d.error;
    }
  }
}

TEST(NetFraming, AnOversizeLengthFailsBeforeItsBodyArrives) {
  FrameDecoder d(1000);
  // One over the limit of 1000, and nothing but the four length bytes is fed.
  d.Feed(Raw(1001, ""));
  FrameView f;
  EXPECT_EQ(d.Next(f), DecodeStatus::Error);
  // A bad name is refused as soon as the name is in, not when the announced body is complete.
  FrameDecoder e;
  e.Feed(Raw(4000000, "\x02\xff\xff"));
  EXPECT_EQ(e.Next(f), DecodeStatus::Error);
}

TEST(NetFraming, AFailedDecoderStaysFailedUntilReset) {
  FrameDecoder d;
  d.Feed(Raw(0, ""));
  FrameView f;
  ASSERT_EQ(d.Next(f), DecodeStatus::Error);
  // A well-formed frame does not revive the decoder: once a length is wrong, there is no telling
  // where the next frame starts.
  d.Feed(Frame("A", "1"));
  EXPECT_EQ(d.Next(f), DecodeStatus::Error);
  d.Reset();
  d.Feed(Frame("A", "1"));
  ASSERT_EQ(d.Next(f), DecodeStatus::Frame);
  EXPECT_EQ(f.name, "A");
  // Exactly one frame comes out, so the copy fed during the failed state did not survive Reset.
  EXPECT_EQ(d.Next(f), DecodeStatus::NeedMore);
}

TEST(NetFraming, ManyFramesThroughOneDecoderKeepItsBufferSmall) {
  // The consumed prefix is dropped as reading goes on, so a long session does not grow the buffer.
  FrameDecoder d;
  const std::string f = Frame("NotifySceneEvent", std::string(900, 'e'));
  std::size_t frames = 0;
  for (int i = 0; i < 2000; ++i) {
    // The frame is 921 bytes: 4 + 1 + 16 + 900. Cutting at 500 leaves the header and name in the
    // first piece and 421 bytes of text in the second.
    d.Feed(std::string_view(f).substr(0, 500));
    d.Feed(std::string_view(f).substr(500));
    FrameView v;
    while (d.Next(v) == DecodeStatus::Frame) ++frames;
  }
  EXPECT_EQ(frames, 2000u);
  EXPECT_EQ(d.Buffered(), 0u);
}

// One encoder call: the text is given by size alone, and maxBody is the limit passed to encoder
// and decoder alike.
struct EncodeCase {
  const char* what;
  std::string name;
  std::size_t textBytes;
  std::size_t maxBody;
  bool ok;
};

TEST(NetFraming, TheEncoderRefusesWhatTheDecoderWouldRefuse) {
  // At a limit of 100, name length 1, name 1 and text 98 just fit, and 99 makes 101. A name of 256
  // bytes cannot be stated in the single name length byte.
  const std::vector<EncodeCase> cases = {
      {"plain", "RequestLogin", 10, host::kMaxFrameBody, true},
      {"exactly at the limit", "N", 98, 100, true},
      {"one byte over", "N", 99, 100, false},
      {"empty name", "", 1, 100, false},
      {"name of 256 bytes", std::string(256, 'n'), 0, 1000, false},
      {"bad UTF-8 name", "\xc3", 0, 100, false},
      {"control character", "A\tB", 0, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The encoder appends, so this marker shows both behaviours: it is untouched after a refusal,
    // and after a success the frame starts at offset 4, right behind it.
    std::string out = "keep";
    std::string why;
    const std::string text(c.textBytes, 't');
    EXPECT_EQ(host::EncodeFrame(c.name, text, out, &why, c.maxBody), c.ok) << why;
    if (!c.ok) {
      EXPECT_EQ(out, "keep");
      EXPECT_FALSE(why.empty());
    } else {
      // What the encoder accepted must decode under the same limit, read at once and byte by byte.
      const Decoded d = DecodeAll(out.substr(4), 0, c.maxBody);
      const Decoded round = DecodeAll(out.substr(4), 1, c.maxBody);
      EXPECT_EQ(d.frames.size(), 1u);
      EXPECT_EQ(round.frames, d.frames);
    }
  }
}

struct EncodeQueryCase {
  const char* value;
  const char* encoded;
};

TEST(NetQuery, EveryValueIsPercentEncoded) {
  // Letters, digits and "-._~" pass through. The rest is encoded byte by byte, so one character
  // can give several groups, as the three UTF-8 bytes E9 BE 8D do. A space becomes %20 and not a
  // plus sign.
  const std::vector<EncodeQueryCase> cases = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b", "a%20b"},
      {"p&ss=word?#", "p%26ss%3Dword%3F%23"},
      {"100%+", "100%25%2B"},
      {"龍", "%E9%BE%8D"},
      {"/:@!$'()*,;", "%2F%3A%40%21%24%27%28%29%2A%2C%3B"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(host::PercentEncode(c.value), c.encoded) << c.value;
  host::QueryString q;
  // The password holds "&" and "=", which would split it into further parameters if they were not
  // encoded. The integer is written in decimal.
  q.Add("account", "lord one").Add("password", "a&b=c").Add("idfa", int64_t{1}).Add("version", "1.2");
  EXPECT_EQ(q.Text(), "account=lord%20one&password=a%26b%3Dc&idfa=1&version=1.2");
}

}  // namespace
