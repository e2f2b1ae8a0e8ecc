// Where a call was made, for error lines: the standard form, also for compilers whose library lacks it.
#pragma once

namespace host {

class SourceLocation {
public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                          const char* function = __builtin_FUNCTION()) noexcept {
    return SourceLocation(file, line, function);
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return static_cast<unsigned>(line_); }
  constexpr const char* function_name() const noexcept { return function_; }

private:
  constexpr SourceLocation(const char* file, int line, const char* function) noexcept
      : file_(file), line_(line), function_(function) {}
  const char* file_;
  int line_;
  const char* function_;
};

}  // namespace host
