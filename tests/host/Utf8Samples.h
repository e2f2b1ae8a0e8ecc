// The malformed sequences of the well-known UTF-8 decoder stress test (its sections 3 to 5: stray
// continuation bytes, lone and cut-short lead bytes, impossible bytes, overlong forms, surrogates),
// plus code points past U+10FFFF, each between two ASCII letters.
#pragma once

#include <string>
#include <vector>

namespace utf8test {

inline std::vector<std::string> MalformedSamples() {
  std::vector<std::string> raw = {
      // Stray continuation bytes, alone and in runs.
      "\x80",
      "\xbf",
      "\x80\xbf",
      "\x80\xbf\x80",
      "\x80\xbf\x80\xbf",
      "\x80\xbf\x80\xbf\x80",
      // Cut short: the last continuation byte missing, alone and concatenated.
      "\xc0",
      "\xe0\x80",
      "\xf0\x80\x80",
      "\xf8\x80\x80\x80",
      "\xfc\x80\x80\x80\x80",
      "\xdf",
      "\xef\xbf",
      "\xf7\xbf\xbf",
      "\xfb\xbf\xbf\xbf",
      "\xfd\xbf\xbf\xbf\xbf",
      "\xc0\xe0\x80\xf0\x80\x80\xf8\x80\x80\x80\xfc\x80\x80\x80\x80\xdf\xef\xbf\xf7\xbf\xbf",
      // Impossible bytes.
      "\xfe",
      "\xff",
      "\xfe\xfe\xff\xff",
      // Overlong forms of "/", of the largest values, and of NUL.
      "\xc0\xaf",
      "\xe0\x80\xaf",
      "\xf0\x80\x80\xaf",
      "\xf8\x80\x80\x80\xaf",
      "\xfc\x80\x80\x80\x80\xaf",
      "\xc1\xbf",
      "\xe0\x9f\xbf",
      "\xf0\x8f\xbf\xbf",
      "\xf8\x87\xbf\xbf\xbf",
      "\xfc\x83\xbf\xbf\xbf\xbf",
      "\xc0\x80",
      "\xe0\x80\x80",
      "\xf0\x80\x80\x80",
      "\xf8\x80\x80\x80\x80",
      "\xfc\x80\x80\x80\x80\x80",
      // UTF-16 surrogates, single and paired.
      "\xed\xa0\x80",
      "\xed\xad\xbf",
      "\xed\xae\x80",
      "\xed\xaf\xbf",
      "\xed\xb0\x80",
      "\xed\xbe\x80",
      "\xed\xbf\xbf",
      "\xed\xa0\x80\xed\xb0\x80",
      "\xed\xaf\xbf\xed\xbf\xbf",
      // Past U+10FFFF.
      "\xf4\x90\x80\x80",
      "\xf7\xbf\xbf\xbf",
      "\xf5\x80\x80\x80",
  };
  // Every lead byte of the lonely-start section, followed by a space.
  for (int lead = 0xc0; lead <= 0xfd; ++lead) raw.push_back(std::string(1, static_cast<char>(lead)) + " ");
  std::vector<std::string> out;
  for (const auto& s : raw) out.push_back("a" + s + "b");
  return out;
}

}  // namespace utf8test
