// Configuration tables: reading a file, checking it with simdjson, indexing its rows, decoding rows on use.
#include "client/data/ConfigTable.h"

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CONFIG_WIDE_SCAN 1
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/core/Json.h"
#include "host/core/Text.h"

namespace client {

// ---- keys ----

ConfigKey ConfigKey::FromJson(const host::Json* value) {
  if (!value) return {};
  if (value->is_number_integer()) return ConfigKey(value->get<int64_t>());
  if (value->is_number_unsigned()) return ConfigKey(value->get<uint64_t>());
  if (value->is_number_float()) return ConfigKey(value->get<double>());
  if (value->is_string()) return ConfigKey(value->get_ref<const std::string&>());
  return {};
}

std::string ConfigKey::Text() const {
  switch (kind_) {
    case Kind::None:
      return "nil";
    case Kind::Integer:
      return host::FormatNumber(integer_);
    case Kind::Real:
      return host::FormatNumber(real_);
    case Kind::Text:
      return text_;
  }
  return "nil";
}

std::optional<double> ConfigKey::Number() const {
  switch (kind_) {
    case Kind::None:
      return std::nullopt;
    case Kind::Integer:
      return static_cast<double>(integer_);
    case Kind::Real:
      if (!std::isfinite(real_)) return std::nullopt;
      return real_;
    case Kind::Text:
      return host::ParseNumber(text_);
  }
  return std::nullopt;
}

// ---- values ----

bool ConfigValue::IsArray() const { return value_ && value_->is_array(); }
bool ConfigValue::IsObject() const { return value_ && value_->is_object(); }
host::Json ConfigValue::ToJson() const { return value_ ? *value_ : host::Json(); }

ConfigTable::ConfigTable(Token) {}
ConfigTable::~ConfigTable() = default;

std::size_t ConfigValue::Size() const {
  if (!value_ || !(value_->is_array() || value_->is_object())) return 0;
  return value_->size();
}

std::optional<std::vector<int64_t>> ConfigValue::Ints() const {
  if (!IsArray()) return std::nullopt;
  std::vector<int64_t> out;
  out.reserve(value_->size());
  for (const host::Json& e : *value_) {
    auto v = host::AsInt(&e);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

std::optional<std::vector<double>> ConfigValue::Numbers() const {
  if (!IsArray()) return std::nullopt;
  std::vector<double> out;
  out.reserve(value_->size());
  for (const host::Json& e : *value_) {
    auto v = host::AsNumber(&e);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

ConfigValue ConfigValue::Array(std::string_view field) const {
  ConfigValue v = Get(field);
  return v.IsArray() ? v : ConfigValue();
}

// ---- tables ----

namespace {

// The order of row keys: numeric keys by value first. The same reading is used when indexing and when
// looking up, so a key always sorts where its lookup searches.
std::optional<double> KeyNumber(std::string_view key) {
  if (key.empty()) return std::nullopt;
  // Most keys are a few decimal digits: their value is exact in a double, as the full reading gives it.
  if (key.size() <= 15) {
    uint64_t whole = 0;
    std::size_t i = 0;
    while (i < key.size() && key[i] >= '0' && key[i] <= '9')
      whole = whole * 10 + static_cast<uint64_t>(key[i++] - '0');
    if (i == key.size()) return static_cast<double>(whole);
  }
  double value = 0;
  auto r = std::from_chars(key.data(), key.data() + key.size(), value);
  if (r.ec != std::errc() || r.ptr != key.data() + key.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::shared_ptr<const ConfigTable> ConfigTable::Empty() {
  return std::make_shared<const ConfigTable>(Token{});
}

bool ConfigTable::Before(const Entry& a, const Entry& b) {
  if (a.numeric != b.numeric) return a.numeric;
  if (a.numeric && a.number != b.number) return a.number < b.number;
  return a.key < b.key;
}

std::optional<std::size_t> ConfigTable::Locate(const ConfigKey& key) const {
  if (key.IsNone() || entries_.empty()) return std::nullopt;
  // The probe is the key's decimal text and its value, as `Text` and `KeyNumber` would give them; a whole
  // number and a text key get there without a string made on the heap.
  char digits[24];
  std::string formatted;
  std::string_view text;
  std::optional<double> number;
  if (const std::optional<int64_t> id = key.Integer()) {
    const auto r = std::to_chars(digits, digits + sizeof digits, *id);
    text = std::string_view(digits, static_cast<std::size_t>(r.ptr - digits));
    number = static_cast<double>(*id);
  } else {
    if (key.IsText()) {
      text = key.TextView();
    } else {
      formatted = key.Text();
      text = formatted;
    }
    number = KeyNumber(text);
  }
  const Entry probe{text, number.value_or(0), 0, 0, number.has_value()};
  auto it = std::lower_bound(entries_.begin(), entries_.end(), probe, Before);
  if (it == entries_.end() || it->key != probe.key) return std::nullopt;
  return static_cast<std::size_t>(it - entries_.begin());
}

std::optional<ConfigRow> ConfigTable::Find(const ConfigKey& key) const {
  auto at = Locate(key);
  if (!at) return std::nullopt;
  return RowAt(*at);
}

std::string_view ConfigTable::KeyAt(std::size_t index) const {
  return index < entries_.size() ? entries_[index].key : std::string_view();
}

std::optional<ConfigRow> ConfigTable::RowAt(std::size_t index) const {
  if (index >= entries_.size()) return std::nullopt;
  if (decoded_.empty()) decoded_.resize(entries_.size());
  std::unique_ptr<const host::Json>& slot = decoded_[index];
  if (!slot) {
    const Entry& e = entries_[index];
    std::optional<host::Json> row;
    try {
      row = host::ParseJson(std::string_view(text_.get() + e.begin, e.size));
    } catch (...) {
      // Out of memory while decoding: the row reads as missing rather than ending the caller.
      return std::nullopt;
    }
    // The whole file was checked at load, so this holds; a row the second decoder refuses counts as missing.
    slot = std::make_unique<const host::Json>(row ? std::move(*row)
                                                  : host::Json(host::Json::value_t::discarded));
  }
  if (slot->is_discarded()) return std::nullopt;
  // The row shares ownership of its table, so it outlives a replaced table.
  return ConfigRow(std::shared_ptr<const host::Json>(shared_from_this(), slot.get()), entries_[index].key);
}

// ---- reading ----

namespace {

#if !defined(__SSE2__)
// What a byte means to the row scanner outside strings.
enum ByteClass : uint8_t { kPlain, kQuote, kOpen, kClose };
struct ByteClasses {
  uint8_t of[256]{};
  constexpr ByteClasses() {
    of[static_cast<unsigned char>('"')] = kQuote;
    of[static_cast<unsigned char>('{')] = kOpen;
    of[static_cast<unsigned char>('[')] = kOpen;
    of[static_cast<unsigned char>('}')] = kClose;
    of[static_cast<unsigned char>(']')] = kClose;
  }
};
constexpr ByteClasses kClasses{};
#endif

// The characters that follow an odd run of backslashes in a block's backslash bits; `prevEscaped`
// carries a run across blocks.
inline uint64_t EscapedBits(uint64_t backslash, uint64_t& prevEscaped) {
  backslash &= ~prevEscaped;
  const uint64_t followsEscape = backslash << 1 | prevEscaped;
  constexpr uint64_t kEven = 0x5555555555555555ULL;
  const uint64_t oddStarts = backslash & ~kEven & ~followsEscape;
  uint64_t evenStarts = 0;
  prevEscaped = __builtin_add_overflow(oddStarts, backslash, &evenStarts) ? 1 : 0;
  return (kEven ^ (evenStarts << 1)) & followsEscape;
}

// One block's brackets outside strings, in order: the offset of the one that brings `depth` to 0, or
// -1 when none does (the depth carries on to the next block).
inline int ClosingOffset(uint64_t open, uint64_t close, int64_t& depth) {
  for (uint64_t left = open | close; left != 0; left &= left - 1) {
    const uint64_t bit = left & (~left + 1);
    if (open & bit) {
      ++depth;
    } else if (--depth == 0) {
      return __builtin_ctzll(bit);
    }
  }
  return -1;
}

#if defined(CONFIG_WIDE_SCAN)
// The bracket scan of `RowScanner::ContainerEnd` with 32-byte loads, a carry-less multiply for the
// string parity and a population count instruction: the build's baseline has none of them, so it is
// taken only on a processor that has all three (`kWideScan`).
[[gnu::target("avx2,pclmul,popcnt")]] inline uint64_t WideBits(__m256i lo, __m256i hi, char c) {
  const __m256i v = _mm256_set1_epi8(c);
  const auto low = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, v)));
  const auto high = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, v)));
  return static_cast<uint64_t>(high) << 32 | low;
}

[[gnu::target("avx2,pclmul,popcnt")]] const char* WideContainerEnd(const char* p, const char* end) {
  uint64_t inString = 0, prevEscaped = 0;
  int64_t depth = 0;
  for (const char* block = p; block < end; block += 64) {
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const uint64_t quote = WideBits(lo, hi, '"') & ~EscapedBits(WideBits(lo, hi, '\\'), prevEscaped);
    const uint64_t strings = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_clmulepi64_si128(
                                 _mm_set_epi64x(0, static_cast<int64_t>(quote)), _mm_set1_epi8(-1), 0))) ^
                             inString;
    inString = static_cast<uint64_t>(static_cast<int64_t>(strings) >> 63);
    // '[' and '{', ']' and '}' differ in one bit only, so each pair is one comparison.
    const __m256i case20 = _mm256_set1_epi8(0x20);
    const __m256i loCase = _mm256_or_si256(lo, case20), hiCase = _mm256_or_si256(hi, case20);
    const uint64_t open = WideBits(loCase, hiCase, '{') & ~strings;
    const uint64_t close = WideBits(loCase, hiCase, '}') & ~strings;
    const auto closes = static_cast<int64_t>(__builtin_popcountll(close));
    if (depth > closes) {
      depth += static_cast<int64_t>(__builtin_popcountll(open)) - closes;
      continue;
    }
    if (const int at = ClosingOffset(open, close, depth); at >= 0) return block + at + 1;
  }
  return end + 1;
}

const bool kWideScan = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul") &&
         __builtin_cpu_supports("popcnt");
}();
#endif

// Finds where rows begin and end in a text that simdjson has already accepted as one JSON object, so
// only the layout is followed here: strings (with their escapes) and the nesting of brackets.
class RowScanner {
public:
  RowScanner(const char* text, std::size_t size) : p_(text), end_(text + size) {
    SkipSpace();
    if (p_ < end_ && *p_ == '{') ++p_;
  }

  // The next member: its key as written (escapes undone later when present) and its value's text.
  bool Next(std::string_view& rawKey, std::string_view& value) {
    SkipSpace();
    if (p_ < end_ && *p_ == ',') {
      ++p_;
      SkipSpace();
    }
    if (p_ >= end_ || *p_ != '"') return false;
    const char* key = p_ + 1;
    p_ = StringEnd(key);
    if (p_ > end_ || p_ - 1 < key) return false;
    rawKey = std::string_view(key, static_cast<std::size_t>(p_ - 1 - key));
    SkipSpace();
    if (p_ >= end_ || *p_ != ':') return false;
    ++p_;
    SkipSpace();
    const char* start = p_;
    p_ = ValueEnd(p_);
    if (p_ > end_) return false;
    value = std::string_view(start, static_cast<std::size_t>(p_ - start));
    return true;
  }

private:
  static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  void SkipSpace() {
    while (p_ < end_ && IsSpace(*p_)) ++p_;
  }

  // `p` is just after an opening quote; gives the position after the closing one.
  const char* StringEnd(const char* p) const {
    while (p < end_) {
      const void* hit = std::memchr(p, '"', static_cast<std::size_t>(end_ - p));
      if (!hit) return end_ + 1;
      const char* q = static_cast<const char*>(hit);
      // A quote after an odd run of backslashes is escaped.
      const char* b = q;
      while (b > p && b[-1] == '\\') --b;
      if (((q - b) & 1) == 0) return q + 1;
      p = q + 1;
    }
    return end_ + 1;
  }

#if defined(__SSE2__)
  // `p` is at an opening bracket; gives the position after its closing one. Blocks of 64 bytes are
  // classified at once: escaped characters, then the bytes inside strings (a running parity of the
  // unescaped quotes), then only the brackets outside strings are visited. The text's zeroed tail makes
  // reading a whole block past the end safe.
  const char* ContainerEnd(const char* p) const {
#if defined(CONFIG_WIDE_SCAN)
    if (kWideScan) return WideContainerEnd(p, end_);
#endif
    uint64_t inString = 0;     // all ones when the previous block ended inside a string
    uint64_t prevEscaped = 0;  // 1 when the previous block ended on an escaping backslash
    int64_t depth = 0;
    for (const char* block = p; block < end_; block += 64) {
      const Bits bits = Classify(block);
      const uint64_t quotes = bits.quote & ~EscapedBits(bits.backslash, prevEscaped);
      const uint64_t strings = PrefixXor(quotes) ^ inString;
      inString = static_cast<uint64_t>(static_cast<int64_t>(strings) >> 63);
      const uint64_t open = bits.open & ~strings;
      const uint64_t close = bits.close & ~strings;
      const int64_t closes = Ones(close);
      if (depth > closes) {
        // The bracket cannot close within this block.
        depth += Ones(open) - closes;
        continue;
      }
      if (const int at = ClosingOffset(open, close, depth); at >= 0) return block + at + 1;
    }
    return end_ + 1;
  }

  struct Bits {
    uint64_t quote, backslash, open, close;
  };
  static Bits Classify(const char* block) {
    Bits bits{0, 0, 0, 0};
    for (int part = 0; part < 4; ++part) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
      auto is = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
      auto mask = [part](__m128i m) {
        return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(m))) << (16 * part);
      };
      bits.quote |= mask(is('"'));
      bits.backslash |= mask(is('\\'));
      bits.open |= mask(_mm_or_si128(is('{'), is('[')));
      bits.close |= mask(_mm_or_si128(is('}'), is(']')));
    }
    return bits;
  }
  // The set bits, counted in place: the baseline target has no population count instruction, and the
  // library call it would make instead cost a tenth of the scan.
  static int64_t Ones(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int64_t>((x * 0x0101010101010101ULL) >> 56);
  }
  // Bit i becomes the parity of bits 0..i.
  static uint64_t PrefixXor(uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
  }
#else
  const char* ContainerEnd(const char* p) const {
    int depth = 0;
    while (p < end_) {
      switch (kClasses.of[static_cast<unsigned char>(*p++)]) {
        case kPlain:
          break;
        case kQuote:
          p = StringEnd(p);
          break;
        case kOpen:
          ++depth;
          break;
        case kClose:
          if (--depth == 0) return p;
          break;
      }
    }
    return end_ + 1;
  }
#endif

  const char* ValueEnd(const char* p) const {
    if (p >= end_) return end_ + 1;
    if (*p == '"') return StringEnd(p + 1);
    if (*p == '{' || *p == '[') return ContainerEnd(p);
    // A number, true, false or null.
    while (p < end_ && *p != ',' && *p != '}' && !IsSpace(*p)) ++p;
    return p;
  }

  const char* p_;
  const char* end_;
};

// A file's bytes with the zeroed tail simdjson reads past the end.
struct FileText {
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
};

bool ReadFile(const std::string& path, FileText& out, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "Unable to read '" + path + "': " + std::generic_category().message(EISDIR);
    return false;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    const int code = errno != 0 ? errno : ENOENT;
    error = "Unable to read '" + path + "': " + std::generic_category().message(code);
    return false;
  }
  const std::streamoff end = in.tellg();
  if (end < 0) {
    error = "Unable to read '" + path + "': " + std::generic_category().message(errno != 0 ? errno : EIO);
    return false;
  }
  const auto size = static_cast<std::size_t>(end);
  if (size == 0) {
    error = "Failed to read " + path;
    return false;
  }
  // Row positions are kept in 32 bits; no configuration file comes near this.
  if (size > std::numeric_limits<uint32_t>::max() - simdjson::SIMDJSON_PADDING) {
    error = "Unable to read '" + path + "': " + std::generic_category().message(EFBIG);
    return false;
  }
  out.bytes = std::make_unique_for_overwrite<char[]>(size + simdjson::SIMDJSON_PADDING);
  in.seekg(0);
  in.read(out.bytes.get(), static_cast<std::streamsize>(size));
  if (static_cast<std::size_t>(in.gcount()) != size) {
    error = "Unable to read '" + path + "': " + std::generic_category().message(errno != 0 ? errno : EIO);
    return false;
  }
  std::memset(out.bytes.get() + size, 0, simdjson::SIMDJSON_PADDING);
  out.size = size;
  return true;
}

std::string DecodeError(const std::string& path, std::string_view reason) {
  return "Unable to decode '" + path + "': " + std::string(reason);
}

// Files above this size are checked a run of rows at a time: the decoder's document of a whole large file
// is several times its size and stays in the peak of the boot, while a run's stays in the cache.
constexpr std::size_t kRunBytes = 64 * 1024;

bool IsJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Only spaces between `from` and `to`, and `commas` commas among them.
bool IsGlue(const char* from, const char* to, int commas) {
  for (; from < to; ++from) {
    if (*from == ',') {
      if (--commas < 0) return false;
    } else if (!IsJsonSpace(*from)) {
      return false;
    }
  }
  return commas == 0;
}

}  // namespace

struct ConfigReader::Impl {
  // Tables nest no deeper than any JSON read from outside; the depth holds when the parser grows.
  Impl() {
    if (parser.allocate(1u << 16, host::kMaxJsonDepth) != simdjson::SUCCESS) {
      // Out of memory already: the first read allocates again and reports it.
    }
  }

  // Checks the whole file, then indexes its rows; false with `error` set when it cannot be used.
  bool IndexWhole(const std::string& path, const FileText& file, ConfigTable& table, std::string& error) {
    simdjson::dom::element root;
    if (auto err = parser.parse(file.bytes.get(), file.size, false).get(root)) {
      error = DecodeError(path, simdjson::error_message(err));
      return false;
    }
    simdjson::dom::object members;
    if (root.get_object().get(members)) {
      error = DecodeError(path, "the file is not an object of rows");
      return false;
    }
    std::vector<ConfigTable::Entry>& entries = table.entries_;
    entries.reserve(members.size());
    RowScanner scanner(file.bytes.get(), file.size);
    std::string_view rawKey, value;
    bool escapedKeys = false;
    while (scanner.Next(rawKey, value)) {
      escapedKeys = escapedKeys || rawKey.find('\\') != std::string_view::npos;
      entries.push_back(EntryOf(file, rawKey, value));
    }
    if (entries.size() != members.size()) {
      error = DecodeError(path, "its rows could not be told apart");
      return false;
    }
    if (escapedKeys) UnescapeKeys(members, table, 0);
    return true;
  }

  // Indexes the rows first, then checks them a run at a time, each run read in place as an object of
  // its rows (the byte before its first key and the one after its last value stand in for the braces
  // while it is read), and the bytes between runs as the spaces and commas of an object. False when
  // anything does not read plainly: the whole file is then checked instead, which gives what it gave
  // before, the same rows or the same error.
  bool IndexInRuns(FileText& file, ConfigTable& table) {
    char* const text = file.bytes.get();
    const char* const end = text + file.size;
    const char* open = text;
    while (open < end && IsJsonSpace(*open)) ++open;
    if (open == end || *open != '{') return false;
    std::vector<ConfigTable::Entry>& entries = table.entries_;
    RowScanner scanner(text, file.size);
    std::string_view rawKey, value;
    const char* after = open + 1;  // just past the opening brace, then past the last value
    std::size_t runFirst = 0;
    while (scanner.Next(rawKey, value)) {
      if (!IsGlue(after, rawKey.data() - 1, entries.empty() ? 0 : 1)) return false;
      entries.push_back(EntryOf(file, rawKey, value));
      after = value.data() + value.size();
      if (static_cast<std::size_t>(after - (entries[runFirst].key.data() - 2)) >= kRunBytes) {
        if (!CheckRun(file, table, runFirst)) return false;
        runFirst = entries.size();
      }
    }
    const char* close = after;
    while (close < end && IsJsonSpace(*close)) ++close;
    if (close == end || *close != '}' || !IsGlue(close + 1, end, 0)) return false;
    return runFirst == entries.size() || CheckRun(file, table, runFirst);
  }

  simdjson::dom::parser parser;

private:
  static ConfigTable::Entry EntryOf(const FileText& file, std::string_view rawKey, std::string_view value) {
    const auto begin = static_cast<uint32_t>(value.data() - file.bytes.get());
    return {rawKey, 0, begin, static_cast<uint32_t>(value.size()), false};
  }

  // Rare: a key written with escapes is stored as it reads, from the checked document.
  static void UnescapeKeys(simdjson::dom::object members, ConfigTable& table, std::size_t first) {
    std::size_t i = first;
    for (auto [key, ignored] : members) {
      (void)ignored;
      ConfigTable::Entry& e = table.entries_[i++];
      if (e.key.find('\\') == std::string_view::npos) continue;
      e.key = table.unescapedKeys_.emplace_back(key);
    }
  }

  // The rows from `first` to the last indexed, as one object.
  bool CheckRun(FileText& file, ConfigTable& table, std::size_t first) {
    const std::vector<ConfigTable::Entry>& entries = table.entries_;
    char* const text = file.bytes.get();
    // Two before the first key: the byte before its opening quote (a space, a comma or the file's brace).
    char* const from = const_cast<char*>(entries[first].key.data()) - 2;
    const ConfigTable::Entry& last = entries.back();
    // Just past the last value: a space, a comma or the file's brace (the zeroed tail at the very end).
    char* const to = text + last.begin + last.size;
    const char keptFrom = *from, keptTo = *to;
    *from = '{';
    *to = '}';
    simdjson::dom::element root;
    simdjson::dom::object members;
    const bool read = !parser.parse(from, static_cast<std::size_t>(to - from) + 1, false).get(root) &&
                      !root.get_object().get(members) && members.size() == entries.size() - first;
    *from = keptFrom;
    *to = keptTo;
    if (!read) return false;
    for (std::size_t i = first; i < entries.size(); ++i) {
      if (entries[i].key.find('\\') == std::string_view::npos) continue;
      UnescapeKeys(members, table, first);
      break;
    }
    return true;
  }
};

ConfigReader::ConfigReader() : impl_(std::make_unique<Impl>()) {}
ConfigReader::~ConfigReader() = default;

ConfigReader::Result ConfigReader::ReadTable(const std::string& path) {
  Result result;
  FileText file;
  if (!ReadFile(path, file, result.error)) return result;

  // A table that is not valid JSON as a whole is not used at all.
  auto table = std::make_shared<ConfigTable>(ConfigTable::Token{});
  std::vector<ConfigTable::Entry>& entries = table->entries_;
  if (file.size <= kRunBytes || !impl_->IndexInRuns(file, *table)) {
    entries.clear();
    table->unescapedKeys_.clear();
    if (!impl_->IndexWhole(path, file, *table, result.error)) return result;
  }
  for (ConfigTable::Entry& e : entries) {
    const std::optional<double> n = KeyNumber(e.key);
    e.numeric = n.has_value();
    e.number = n.value_or(0);
  }
  // Files are usually written in key order already; a repeated key keeps its last row, as a decoder would.
  if (!std::is_sorted(entries.begin(), entries.end(), ConfigTable::Before)) {
    std::stable_sort(entries.begin(), entries.end(), ConfigTable::Before);
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i + 1 < entries.size() && entries[i + 1].key == entries[i].key) {
      ++result.repeatedKeys;
      continue;
    }
    entries[kept++] = entries[i];
  }
  entries.resize(kept);
  entries.shrink_to_fit();

  table->text_ = std::move(file.bytes);
  table->textSize_ = file.size;
  result.table = std::move(table);
  return result;
}

std::optional<host::Json> ConfigReader::ReadDocument(const std::string& path, std::string& error) {
  FileText file;
  if (!ReadFile(path, file, error)) return std::nullopt;
  simdjson::dom::element root;
  if (auto err = impl_->parser.parse(file.bytes.get(), file.size, false).get(root)) {
    error = DecodeError(path, simdjson::error_message(err));
    return std::nullopt;
  }
  std::optional<host::Json> doc = host::ParseJson(std::string_view(file.bytes.get(), file.size));
  if (!doc) error = DecodeError(path, "the file cannot be decoded");
  return doc;
}

}  // namespace client
