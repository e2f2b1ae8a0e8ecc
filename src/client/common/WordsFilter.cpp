// The sensitive-word filter: the list is read from the data folder, bucketed by the code of each
// word's first character, and a check tests at each character only the words of its bucket.
#include "client/common/WordsFilter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "client/Client.h"
#include "client/common/functions.h"
#include "host/core/Coroutine.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/services/HostUtil.h"

namespace client {

namespace {

// Only ASCII letters change: the list and the texts hold Chinese, full-width and accented letters
// that are matched exactly as written.
void LowerAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

std::optional<std::string> ReadList(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

// Up to eight bytes from `at` as one number; bytes past the end count as 0.
uint64_t HeadAt(std::string_view text, std::size_t at) {
  unsigned char bytes[8] = {};
  const std::size_t n = std::min<std::size_t>(8, text.size() - at);
  std::memcpy(bytes, text.data() + at, n);
  uint64_t head = 0;
  std::memcpy(&head, bytes, sizeof head);
  return head;
}

// The mask that keeps the first `n` (at most eight) bytes of a head.
uint64_t HeadMask(std::size_t n) {
  constexpr std::string_view kOnes = "\xff\xff\xff\xff\xff\xff\xff\xff";
  return HeadAt(kOnes.substr(0, std::min<std::size_t>(8, n)), 0);
}

}  // namespace

WordsFilter::CharCode WordsFilter::CodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return static_cast<int64_t>(static_cast<unsigned char>(text[at + i]));
  };
  const int64_t first = byte(0);
  std::size_t length = 0;
  int64_t base = 0;
  if (first <= 127) return {first, 1, true};
  if (first >= 192 && first <= 223) {
    length = 2;
    base = 192;
  } else if (first >= 224 && first <= 239) {
    length = 3;
    base = 224;
  } else if (first >= 240 && first <= 247) {
    length = 4;
    base = 240;
  } else {
    return {first, 1, false};
  }
  // A character cut off by the end of the text, or a lead byte whose continuation bytes are missing:
  // its bytes are taken one by one. Taking the length on trust would swallow the letters after a
  // stray lead byte, and with them the start of a banned word.
  if (text.size() - at < length) return {first, 1, false};
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return {first, 1, false};
  int64_t code = first - base;
  int64_t scale = 100;
  for (std::size_t i = 1; i < length; ++i, scale *= 100) code += (byte(i) - 128) * scale;
  return {code, length, true};
}

void WordsFilter::Init() {
  // The words are kept as places in the list's text: a build still running must not outlive it.
  if (building_) host.coroutines.Stop(*building_);
  const std::string path = host.util.DataPath(true) + kListFile;
  std::optional<std::string> text = ReadList(path);
  if (text && text->size() > std::numeric_limits<uint32_t>::max()) text.reset();
  if (!text) error(host.log, "words filter: cannot read the word list " + path + "; no word is filtered");
  list_ = text ? std::move(*text) : std::string();
  building_ = host.coroutines.Start(life, Build());
}

host::Coroutine WordsFilter::Build() {
  built_ = false;
  buckets_.clear();
  std::size_t i = 0;
  for (std::size_t start = 0; start < list_.size();) {
    std::size_t end = list_.find('\n', start);
    if (end == std::string::npos) end = list_.size();
    const std::size_t next = end + 1;
    if (end > start && list_[end - 1] == '\r') --end;
    if (end > start) {
      // The list is long: a pause every 5000 words keeps the first frames responsive.
      if (++i % 5000 == 0) co_await host::WaitFrames{3};
      for (std::size_t c = start; c < end; ++c)
        if (list_[c] >= 'A' && list_[c] <= 'Z') list_[c] = static_cast<char>(list_[c] - 'A' + 'a');
      const std::string_view text = std::string_view(list_).substr(start, end - start);
      const CharCode first = CodeAt(text, 0);
      if (!first.valid) {
        error(host.log,
              "字符串首字節編碼不匹配：" + std::string(text) + "  " + host::FormatNumber(first.code));
      }
      buckets_[first.code].words.push_back(Word{static_cast<uint32_t>(start),
                                                static_cast<uint32_t>(text.size()), first.valid,
                                                HeadAt(text, 0), HeadMask(text.size())});
    }
    start = next;
  }
  building_.reset();
  built_ = true;
}

std::optional<std::string> WordsFilter::Check(std::optional<std::string_view> text) const {
  if (!text || text->empty()) return std::nullopt;
  std::string s = Trim(*text);
  LowerAscii(s);
  const std::string_view view(s);

  // The walk's characters. When every byte sits where UTF-8 puts it, a word that starts with a whole
  // character can only stand where a character of the same code starts, so it is compared at those
  // places alone; that gives what a search of the rest of the text gives, without the search.
  struct Char {
    std::size_t at;
    CharCode code;
    uint64_t head;
  };
  std::vector<Char> chars;
  chars.reserve(view.size());
  bool wellFormed = true;
  for (std::size_t at = 0; at < view.size();) {
    const CharCode c = CodeAt(view, at);
    if (!c.valid) wellFormed = false;
    chars.push_back({at, c, HeadAt(view, at)});
    at += c.length;
  }
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // The next character of the same code, from each character on.
  std::vector<std::size_t> nextSame;
  if (wellFormed) {
    std::vector<std::size_t> order(chars.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return chars[a].code.code != chars[b].code.code ? chars[a].code.code < chars[b].code.code : a < b;
    });
    nextSame.assign(chars.size(), kNone);
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      if (chars[order[i]].code.code == chars[order[i + 1]].code.code) nextSame[order[i]] = order[i + 1];
  }
  const auto occurs = [&](const Word& word, std::size_t from) {
    if (!wellFormed || !word.whole) return view.find(TextOf(word), chars[from].at) != std::string_view::npos;
    for (std::size_t j = from; j != kNone; j = nextSame[j]) {
      if ((chars[j].head & word.headMask) == word.head &&
          view.compare(chars[j].at, word.size, TextOf(word)) == 0)
        return true;
    }
    return false;
  };

  int digits = 0;
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const Char& c = chars[k];
    if (!c.code.valid) {
      error(host.log, "字符串字節編碼不匹配：byteIndex:" +
                          host::FormatNumber(static_cast<int64_t>(c.at + 1)) + " str:" + s);
    }
    if (c.code.length == 1 && view[c.at] >= '0' && view[c.at] <= '9' && ++digits >= 8) {
      return std::string(kManyDigits);
    }
    if (const auto bucket = buckets_.find(c.code.code); bucket != buckets_.end()) {
      // Words are plain text: nothing in them is a pattern.
      for (const Word& word : bucket->second.words) {
        if (occurs(word, k)) return std::string(TextOf(word));
      }
    }
  }
  return std::nullopt;
}

}  // namespace client
