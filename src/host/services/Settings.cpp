// The host's settings file and its command-line overrides.
#include "host/services/Settings.h"

#include <fstream>
#include <sstream>

#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"

namespace host {

Settings::Settings(LogSink& log, std::string file, std::vector<std::pair<std::string, std::string>> overrides)
    : file_(std::move(file)) {
  values_ = Json::object();
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    log.LogWarning("settings: no file " + file_ + ", using defaults");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<Json> parsed = ParseJson(text.str());
    if (parsed && parsed->is_object()) {
      values_ = std::move(*parsed);
    } else {
      log.LogError("settings: " + file_ + " is not a JSON object, using defaults");
    }
  }
  for (auto& [key, value] : overrides) {
    if (key.empty()) {
      log.LogError("settings: override without a key ignored");
      continue;
    }
    std::optional<Json> parsed = ParseJson(value);
    const bool number = parsed && parsed->is_number();
    Set(key, parsed ? std::move(*parsed) : Json(value));
    // "1.10" reads as the number 1.1, but the text given is the one meant where a text is read.
    if (number) overrideTexts_[key] = value;
  }
}

const Json* Settings::Find(std::string_view key) const { return Field(values_, key); }

std::string Settings::GetString(std::string_view key, std::string_view def) const {
  const Json* v = Find(key);
  if (auto text = AsString(v)) return *text;
  // An override such as "app.version=1.10" arrives as a number; it is still the text that was meant.
  if (auto it = overrideTexts_.find(std::string(key)); it != overrideTexts_.end() && AsNumber(v))
    return it->second;
  if (auto number = AsNumber(v)) return FormatNumber(*number);
  return std::string(def);
}

bool Settings::GetBool(std::string_view key, bool def) const { return AsBool(Find(key)).value_or(def); }

int64_t Settings::GetInt(std::string_view key, int64_t def) const { return AsInt(Find(key)).value_or(def); }

void Settings::Set(std::string_view key, Json value) {
  overrideTexts_.erase(std::string(key));
  values_.edit()[std::string(key)] = std::move(value);
}

}  // namespace host
