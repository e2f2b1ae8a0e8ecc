// The game-server wire format: frame encoder and incremental decoder.
#include "host/net/Framing.h"

namespace host {

namespace {

// Big-endian: 00 00 01 02 gives 256 + 2 = 258. The bytes are read as unsigned so that one of 0x80
// or more is not sign-extended into the higher bits. The caller makes sure four bytes are there.
uint32_t ReadLength(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t{u[0]} << 24) | (uint32_t{u[1]} << 16) | (uint32_t{u[2]} << 8) | uint32_t{u[3]};
}

// Once the consumed prefix is this large it is worth moving the rest down.
constexpr std::size_t kCompactAt = 64 * 1024;

}  // namespace

// Rebuilds each code point from its lead and continuation bytes, then refuses values that its
// length may not carry. E2 82 AC gives 0x2, then 0x82, then 0x20AC, which is allowed in three
// bytes. Empty text passes.
bool IsUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;  // a continuation byte first, an overlong two-byte lead, or beyond U+10FFFF
    }
    // A character cut off by the end of the text is refused here, before the loop below could read
    // past it.
    if (n - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The lead byte alone can't rule these out: E0 9F BF decodes to 0x7FF, which fits in two
    // bytes, and ED A0 80 to the surrogate 0xD800.
    if (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
    if (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string CheckFrameName(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.size() > kMaxNameBytes) return "name of " + std::to_string(name.size()) + " bytes";
  // Taken as unsigned, so the bytes of multi-byte characters are not negative and don't count as
  // control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7F) return "control character in the name";
  if (!IsUtf8(name)) return "name is not UTF-8";
  return {};
}

bool EncodeFrame(std::string_view name, std::string_view text, std::string& out, std::string* error,
                 std::size_t maxBody) {
  std::string why = CheckFrameName(name);
  // The extra 1 is the name-length byte. Name "ab" with text "{}" makes a body of 5 and a frame of
  // 9 bytes, as the prefix does not count itself.
  const std::size_t body = 1 + name.size() + text.size();
  if (why.empty() && (body > maxBody || body > UINT32_MAX))
    why = "frame of " + std::to_string(body) + " bytes is over the limit of " + std::to_string(maxBody);
  if (!why.empty()) {
    if (error) *error = std::move(why);
    return false;
  }
  const auto n = static_cast<uint32_t>(body);
  const char header[5] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                          static_cast<char>(n), static_cast<char>(name.size())};
  out.reserve(out.size() + sizeof header + name.size() + text.size());
  out.append(header, sizeof header);
  out.append(name);
  out.append(text);
  return true;
}

// Consumed bytes stay in front of pos_ until a cheap moment to drop them: when nothing is left
// unread, or when they make up at least half of a large buffer. With 100000 bytes buffered and
// pos_ at 70000, only 30000 are moved; with 200000 buffered, nothing is moved yet.
void FrameDecoder::Feed(std::string_view bytes) {
  if (Failed() || bytes.empty()) return;
  if (pos_ == buffer_.size()) {
    buffer_.clear();
    pos_ = 0;
  } else if (pos_ >= kCompactAt && pos_ * 2 >= buffer_.size()) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  buffer_.append(bytes);
}

// Takes at most one frame per call, so callers repeat it until it stops returning Frame. NeedMore
// consumes nothing, and the next call starts again at the same pos_.
DecodeStatus FrameDecoder::Next(FrameView& frame) {
  if (Failed()) return DecodeStatus::Error;
  const std::size_t have = buffer_.size() - pos_;
  if (have < kFrameHeaderBytes) return DecodeStatus::NeedMore;
  const char* p = buffer_.data() + pos_;
  const std::size_t body = ReadLength(p);
  // Checked once per frame, so a large body arriving in many pieces does not have its name
  // validated again on each call.
  if (!headerChecked_) {
    // Each check runs as soon as its bytes are in, so a bad frame is refused without waiting for a
    // body that may never come.
    if (body > maxBody_)
      return Fail("frame of " + std::to_string(body) + " bytes is over the limit of " +
                  std::to_string(maxBody_));
    // The smallest body is 2: the length byte and a one-byte name. This also keeps body - 1 below
    // from reaching zero.
    if (body < 2) return Fail("frame length " + std::to_string(body) + " leaves no room for a name");
    if (have < kFrameHeaderBytes + 1) return DecodeStatus::NeedMore;
    const std::size_t nameBytes = static_cast<unsigned char>(p[kFrameHeaderBytes]);
    if (nameBytes == 0) return Fail("empty name");
    if (nameBytes > body - 1)
      return Fail("name of " + std::to_string(nameBytes) + " bytes in a frame of " + std::to_string(body));
    if (have < kFrameHeaderBytes + 1 + nameBytes) return DecodeStatus::NeedMore;
    std::string why = CheckFrameName(std::string_view(p + kFrameHeaderBytes + 1, nameBytes));
    if (!why.empty()) return Fail(std::move(why));
    headerChecked_ = true;
  }
  if (have < kFrameHeaderBytes + body) return DecodeStatus::NeedMore;
  const std::size_t nameBytes = static_cast<unsigned char>(p[kFrameHeaderBytes]);
  frame.name = std::string_view(p + kFrameHeaderBytes + 1, nameBytes);
  frame.text = std::string_view(p + kFrameHeaderBytes + 1 + nameBytes, body - 1 - nameBytes);
  // Only the position moves. The bytes stay in place, so the views just set still point at them.
  pos_ += kFrameHeaderBytes + body;
  headerChecked_ = false;
  return DecodeStatus::Frame;
}

// The reason must not be empty, because Failed() tests error_ alone. Unread bytes are dropped, so
// Buffered() is 0 afterwards.
DecodeStatus FrameDecoder::Fail(std::string why) {
  error_ = std::move(why);
  buffer_.clear();
  pos_ = 0;
  return DecodeStatus::Error;
}

void FrameDecoder::Reset() {
  buffer_.clear();
  pos_ = 0;
  headerChecked_ = false;
  error_.clear();
}

}  // namespace host
