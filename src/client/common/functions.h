// The global helpers every module uses: log levels, preference records, number and time texts,
// quality-coloured names, award lists and the naming of a battle report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "host/core/SourceLocation.h"

#include "host/core/JsonFwd.h"

namespace host {
class LogSink;
class HostUtil;
class HostPanels;
class Node;
class SceneTree;
}  // namespace host

namespace client {

class Client;
class ConfigRows;

// The three log levels. `error` adds where it was called from and returns: callers carry on.
void log(host::LogSink& sink, std::string_view text);
void warn(host::LogSink& sink, std::string_view text);
void error(host::LogSink& sink, std::string_view text,
           host::SourceLocation where = host::SourceLocation::current());

// Scene objects: a node by its path from the scene root, destroying one (nothing for none), a copy of a
// node or prefab under `parent` (the scene root when none), and a panel created without a continuation.
host::Node* find(host::SceneTree& scene, std::string_view path);
void destroy(host::Node* object);
host::Node& newobject(host::SceneTree& scene, const host::Node& original, host::Node* parent = nullptr);
void createPanel(host::HostPanels& panels, std::string_view name);

// Sets the render layer of the node and of everything below it.
void ChangeLayer(host::Node& node, int layer);
// Destroys every child, last child first.
void DestroyAllChildren(host::Node& node);

struct ChildAt {
  host::Node* object = nullptr;  // also its transform: a node is both here
  bool created = false;
};
// The child at `index` (from 1) of a list container; past the end, one copy of the first child (the
// row template) is added at the end, scaled one. The result is made active. Nothing, with an error
// line, for no container, an index below 1 or a container without a template child.
ChildAt GetChildByIndex(host::SceneTree& scene, host::LogSink& sink, host::Node* container, int64_t index);

// Greys the control or not and lets it take taps or not; `last` is the host's (the whole subtree).
void GrayAndCancelClick(host::SceneTree& scene, host::Node& control, bool grey, bool takesTaps,
                        bool last = true);

// Stores `value` as JSON text under `key`, written through at once, with the log line "save prefab: "
// and the text. Secret fields (passwords, tokens, receipts) are neither logged nor stored.
void SavePrefab(host::HostUtil& util, std::string_view key, const host::Json& value);
// Drops every secret field (passwords, tokens, receipts) at any depth; true when there was one. The one
// redaction of what may reach a log or a file.
bool StripSecrets(host::Json& value);

// The upper bound is tested first, so crossed bounds give `high`.
template <class T>
constexpr T clamp(T value, T low, T high) {
  if (value > high) return high;
  if (value < low) return low;
  return value;
}

// Forgets the listed modules: each is replaced by a fresh instance in its place in the load order.
template <class... M, class C>
void clear_mods(C& client) {
  (client.template Reset<M>(), ...);
}

using host::isNull;

// Names in their quality's colour; the name and the quality default to the configuration row's.
// A quality outside the colour table gives "" with an error line.
std::string GetHeroName(host::LogSink& sink, const ConfigRows& rows, int64_t id,
                        std::optional<std::string> name = {}, std::optional<int64_t> quality = {});
std::string GetItemName(host::LogSink& sink, const ConfigRows& rows, int64_t id,
                        std::optional<std::string> name = {}, std::optional<int64_t> quality = {});
std::string GetSkinName(host::LogSink& sink, const ConfigRows& rows, int64_t id);

// "hh:mm:ss"; zero or less gives "00:00:00"; the hours may take more than two digits.
std::string ConvertTime(double seconds);
// "99999", "10萬", "1.00億"; no number gives "nil".
std::string ConvertNum(std::optional<double> number);
// Removes every ASCII whitespace character, inside the text too. Other spaces (U+3000, no-break
// space) are kept: the account and password checks count bytes of exactly what remains.
std::string Trim(std::string_view text);
// No text: the error line "Trim error, string is nil" and nothing.
std::optional<std::string> Trim(host::LogSink& sink, std::optional<std::string_view> text);
// "01分05秒" below an hour, "01時01分" from an hour on; negative counts as 0.
std::string TransformSecToStr(int64_t seconds);
// prefix-roleId-now-1-1, with the log line "generate order:" and the order; `now` is the server's
// epoch seconds (nowtime).
std::string GenerateOrder(host::LogSink& sink, std::string_view prefix, int64_t roleId, int64_t now);
// The same with the role of GameUser and the server clock.
std::string GenerateOrder(Client& client, std::string_view prefix);

// Adds up the `count` of entries with the same `id`: one entry {id, count} per id, in ascending id
// order. An absent, non-list or empty list gives nothing.
std::optional<host::Json> CombineAwards(const host::Json* list);

// Names a battle report before playback: `attacker` and `defenser`, and a `name` for every present unit
// of `left` and `right` (a lord takes its side's lord name, a hero its row's name). Nothing, with an
// error line, when the report is absent, empty or not a JSON object.
std::optional<std::string> AddNamesToBattleData(host::LogSink& sink, const ConfigRows& rows,
                                                const host::Json* data,
                                                std::optional<std::string> leftName = {},
                                                std::optional<std::string> rightName = {},
                                                std::optional<std::string> leftLord = {},
                                                std::optional<std::string> rightLord = {});
std::optional<std::string> AddNamesToBattleData(host::LogSink& sink, const ConfigRows& rows,
                                                std::string_view data,
                                                std::optional<std::string> leftName = {},
                                                std::optional<std::string> rightName = {},
                                                std::optional<std::string> leftLord = {},
                                                std::optional<std::string> rightLord = {});

}  // namespace client
