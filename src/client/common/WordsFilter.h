// The sensitive-word filter: banned words sorted into buckets once at start-up, off the first frames.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/Module.h"
#include "host/core/Coroutine.h"

namespace client {

class WordsFilter : public Module {
public:
  explicit WordsFilter(Client& c) : Module(c) {}

  // The banned-word list in the writable data folder: UTF-8, one word a line, in the order that
  // decides which word a check answers with.
  static constexpr const char* kListFile = "words/banned.txt";
  // The answer for a text with too many digits.
  static constexpr std::string_view kManyDigits = "大量數字序列";

  // Reads the list and builds the buckets in a coroutine; start-up does not wait for it. A list that
  // cannot be read writes an error line and leaves the filter with no words.
  void Init();
  bool Built() const { return built_; }

  // The banned word (lower-cased) found in the text, kManyDigits when eight ASCII digits come before
  // any banned word, or nothing when the text is clean. No text or an empty one gives nothing.
  std::optional<std::string> Check(std::optional<std::string_view> text) const;

  // The code of the character that starts at `text[at]` and its length in bytes. A byte that cannot
  // start a character, a character cut off by the end of the text, and a lead byte not followed by its
  // continuation bytes count as a one-byte character whose code is the byte; `valid` then says false.
  struct CharCode {
    int64_t code = 0;
    std::size_t length = 1;
    bool valid = true;
  };
  static CharCode CodeAt(std::string_view text, std::size_t at);

private:
  struct Word {
    // Where the word stands in list_, lower-cased.
    uint32_t at = 0;
    uint32_t size = 0;
    bool whole = false;  // starts with a whole character (see Check)
    // Its first bytes (at most eight) and the mask that selects them, to rule a place out with one
    // comparison.
    uint64_t head = 0;
    uint64_t headMask = 0;
  };
  struct Bucket {
    std::vector<Word> words;
  };

  host::Coroutine Build();
  std::string_view TextOf(const Word& word) const {
    return std::string_view(list_).substr(word.at, word.size);
  }

  // The list as read, one word a line; words are lower-cased in place as they are bucketed.
  std::string list_;
  std::unordered_map<int64_t, Bucket> buckets_;
  std::optional<uint64_t> building_;
  bool built_ = false;
};

}  // namespace client
