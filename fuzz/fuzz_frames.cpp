// Fuzzes the frame decoder with arbitrary bytes, fed whole and in pieces.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/net/Framing.h"

namespace {

// A small limit, so that the fuzzer reaches the over-limit path with short inputs.
constexpr std::size_t kLimit = 4096;

struct Outcome {
  std::vector<std::pair<std::string, std::string>> frames;
  bool failed = false;
  std::string error;
  std::size_t buffered = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome Decode(std::string_view bytes, std::size_t chunk) {
  host::FrameDecoder d(kLimit);
  Outcome out;
  for (std::size_t at = 0; at < bytes.size() && !out.failed; at += chunk) {
    d.Feed(bytes.substr(at, chunk));
    host::FrameView f;
    host::DecodeStatus s;
    while ((s = d.Next(f)) == host::DecodeStatus::Frame) out.frames.emplace_back(f.name, f.text);
    if (s == host::DecodeStatus::Error) {
      out.failed = true;
      out.error = d.Error();
    }
  }
  out.buffered = d.Buffered();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the read size; the rest is what the server sent.
  const std::size_t chunk = 1 + data[0] % 61;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const Outcome whole = Decode(bytes, bytes.size() ? bytes.size() : 1);
  const Outcome pieces = Decode(bytes, chunk);
  // How the bytes were split across reads must not change what comes out.
  if (!(whole == pieces)) __builtin_trap();

  // Every frame handed out is one the encoder accepts, and re-encoding them gives back the bytes read.
  std::string again;
  for (const auto& [name, text] : whole.frames) {
    if (!host::CheckFrameName(name).empty()) __builtin_trap();
    if (!host::EncodeFrame(name, text, again, nullptr, kLimit)) __builtin_trap();
  }
  if (bytes.substr(0, again.size()) != again) __builtin_trap();
  if (!whole.failed && again.size() + whole.buffered != bytes.size()) __builtin_trap();
  return 0;
}
