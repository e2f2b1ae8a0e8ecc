// The strict layout loader: a panel layout or row prefab (JSON, format in docs/layout.md) becomes a
// detached node tree, or nothing at all when the text breaks a rule.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/JsonFwd.h"
#include "host/scene/Node.h"

namespace host {

class LogSink;

struct LayoutResult {
  std::shared_ptr<Node> root;       // nothing when any rule was broken
  std::vector<std::string> errors;  // "layout <file>: node <path>: <what>", one per fault
};

// Reads a layout text; `file` names it in the errors.
LayoutResult ParseLayout(std::string_view text, std::string_view file);
LayoutResult ParseLayoutJson(const Json& document, std::string_view file);
// The same, writing each error as an error line.
std::shared_ptr<Node> LoadLayout(std::string_view text, std::string_view file, LogSink& log);

}  // namespace host
