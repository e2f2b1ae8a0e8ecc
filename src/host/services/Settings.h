// The host's settings: a JSON file shipped with the client, overridden key by key from the command line.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/JsonBox.h"

namespace host {

class LogSink;

class Settings {
public:
  // A missing file leaves the defaults (warning line); a broken one too (error line). Each override
  // "key=value" is read as JSON when it parses (`true`, `5`, `["a"]`), else taken as a plain text.
  Settings(LogSink& log, std::string file, std::vector<std::pair<std::string, std::string>> overrides);

  // Typed reads with a default for an absent key or a value of another type (a number still reads as its
  // text). Never throw.
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  bool GetBool(std::string_view key, bool def = false) const;
  int64_t GetInt(std::string_view key, int64_t def = 0) const;
  // The raw value, or null pointer when absent.
  const Json* Find(std::string_view key) const;

  // Changes one value for the rest of the run (tests and the command line use this).
  void Set(std::string_view key, Json value);
  const std::string& File() const { return file_; }

private:
  std::string file_;
  JsonBox values_;  // an object
  // The texts of overrides that read as numbers, as they were given.
  std::map<std::string, std::string> overrideTexts_;
};

}  // namespace host
