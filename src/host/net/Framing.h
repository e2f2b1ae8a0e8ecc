// The game-server wire format: length-prefixed frames carrying a message name and its JSON text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Layout (docs/protocol.md): a 4-byte big-endian body length, then the body: one byte of name length,
// the name (UTF-8, no control characters) and the text. The length prefix counts the body only.
inline constexpr std::size_t kFrameHeaderBytes = 4;
inline constexpr std::size_t kMaxNameBytes = 255;
// A login reply with a full player state is the largest message; this leaves it ample room while
// keeping a hostile length prefix from making the client reserve gigabytes.
inline constexpr std::size_t kMaxFrameBody = 4u << 20;

// Why a name may not go on the wire; empty when it may.
std::string CheckFrameName(std::string_view name);
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

// Appends one frame to `out`. Returns false, and leaves `out` as it was, when the name is not
// acceptable or the frame would exceed `maxBody`; `error` then says why.
bool EncodeFrame(std::string_view name, std::string_view text, std::string& out, std::string* error = nullptr,
                 std::size_t maxBody = kMaxFrameBody);

// One decoded frame. The views point into the decoder and stay valid until its next Feed or Reset.
struct FrameView {
  std::string_view name;
  std::string_view text;
};

enum class DecodeStatus { Frame, NeedMore, Error };

// Bytes in as they arrive, frames out. The first fault stops the decoder for good (until Reset): a
// stream that has lost its framing cannot be trusted to find it again.
class FrameDecoder {
public:
  explicit FrameDecoder(std::size_t maxBody = kMaxFrameBody) : maxBody_(maxBody) {}

  // Adds received bytes; ignored once the decoder has failed.
  void Feed(std::string_view bytes);
  // The next whole frame, NeedMore when the buffered bytes end inside one, or Error.
  DecodeStatus Next(FrameView& frame);

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  // Bytes received but not yet handed out as frames.
  std::size_t Buffered() const { return buffer_.size() - pos_; }
  std::size_t MaxBody() const { return maxBody_; }
  void Reset();

private:
  DecodeStatus Fail(std::string why);
  std::size_t maxBody_;
  std::string buffer_;
  std::size_t pos_ = 0;
  // The header of the frame at pos_ has been checked (length and name), only its text may be missing.
  bool headerChecked_ = false;
  std::string error_;
};

}  // namespace host
