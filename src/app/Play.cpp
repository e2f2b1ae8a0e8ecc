// Play scripts, screen lines and the snapshot.
#include "app/Play.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "client/Client.h"
#include "client/logic/GameUser.h"
#include "host/Host.h"
#include "host/core/Json.h"
#include "host/core/Log.h"
#include "host/core/Text.h"
#include "host/minegame/MineDriver.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/scene/Widgets.h"
#include "host/services/HostPanels.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 30;
constexpr double kDefaultTimeout = 30;
// A script is a page of steps, not data: bigger files and longer lines are refused, not read.
constexpr std::uintmax_t kMaxScriptBytes = 1 << 20;
constexpr std::size_t kMaxLineBytes = 4096;
// How much of a step a log or failure line shows.
constexpr std::size_t kShownStep = 200;

// A step as written, fit for one line: escaped and cut.
std::string Shown(std::string_view text) { return host::LogText(text, kShownStep); }

// A failure's reason with every value a `${key}` put into the step written as that `${key}`, so that a
// password given as a setting never reaches the log through a step that went wrong.
std::string Hidden(std::string why, const PlayStep& step) {
  for (const auto& [value, key] : step.expanded)
    for (std::size_t at = why.find(value); at != std::string::npos; at = why.find(value, at + key.size()))
      why.replace(at, value.size(), key);
  return why;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// `${key}` replaced by the setting; nothing when a key is unknown or a "${" is not closed. Each value
// put in goes to `expanded` with the `${key}` it came from.
std::optional<std::string> Substitute(
    const std::string& text, const std::function<std::optional<std::string>(const std::string&)>& setting,
    std::vector<std::pair<std::string, std::string>>& expanded, std::string& why) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto open = text.find("${", i);
    if (open == std::string::npos) {
      out += text.substr(i);
      break;
    }
    out += text.substr(i, open - i);
    const auto close = text.find('}', open);
    if (close == std::string::npos) {
      why = "an unclosed ${";
      return std::nullopt;
    }
    const std::string key = text.substr(open + 2, close - open - 2);
    const auto value = setting(key);
    if (!value) {
      why = "no setting " + key;
      return std::nullopt;
    }
    out += *value;
    if (!value->empty()) expanded.emplace_back(*value, "${" + key + "}");
    i = close + 1;
  }
  return out;
}

// The visible texts below a node, in tree order.
std::vector<std::string> VisibleTexts(host::Node& root) {
  std::vector<std::string> texts;
  root.Visit([&](host::Node& n) {
    if (!n.activeInHierarchy()) return;
    if (const auto* t = n.Get<host::Text>(); t && !t->text.empty()) texts.push_back(t->text);
    if (const auto* f = n.Get<host::InputField>();
        f && !f->text.empty() && f->contentType != host::ContentType::Password)
      texts.push_back(f->text);
  });
  return texts;
}

bool AnyTextContains(host::Host& host, const std::string& wanted) {
  bool found = false;
  if (host::Node* canvas = host.scene.Find("Canvas"))
    canvas->Visit([&](host::Node& n) {
      if (found || !n.activeInHierarchy()) return;
      if (const auto* t = n.Get<host::Text>(); t && t->text.find(wanted) != std::string::npos) found = true;
    });
  return found;
}

struct Verb {
  std::string_view name;
  std::size_t minArgs;
  std::size_t maxArgs;  // the last argument takes the rest of the line when the verb reads a text
  bool restIsText;
};
constexpr Verb kVerbs[] = {
    {"tap", 1, 1, false},      {"type", 1, 2, true},          {"drag", 2, 2, false},
    {"wait", 1, 1, false},     {"until-shown", 1, 2, false},  {"until-text", 1, 1, true},
    {"expect", 2, 2, true},    {"expect-shown", 1, 1, false}, {"expect-hidden", 1, 1, false},
    {"press", 1, 1, false},    {"release", 1, 1, false},      {"scroll", 2, 2, false},
    {"tap-node", 1, 1, false}, {"drag-map", 3, 3, false},     {"until-hidden", 1, 2, false},
};

}  // namespace

void ScreenWatch::Check() {
  for (const auto& b : host_.panels.Bound()) {
    if (!host_.panels.IsShown(b.name)) {
      shown_.erase(b.name);
      continue;
    }
    std::string line = Line(b.name);
    auto it = shown_.find(b.name);
    if (it != shown_.end() && it->second == line) continue;
    host_.log.Log(line);
    shown_[b.name] = std::move(line);
  }
}

std::string ScreenWatch::Line(const std::string& panel) const {
  host::Node* root = host_.panels.Root(panel);
  if (!root || !host_.panels.IsShown(panel)) return {};
  std::string line = "screen " + panel + ":";
  const auto texts = VisibleTexts(*root);
  if (texts.empty()) line += " (no text)";
  // Node texts come from the server and from players: escaped, so that none can forge a log line.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    line += i ? " | " : " ";
    host::AppendLogText(line, texts[i]);
  }
  return line;
}

bool ReadPlay(const std::string& path,
              const std::function<std::optional<std::string>(const std::string&)>& setting,
              std::vector<PlayStep>& steps, std::string& error) {
  const std::string shownPath = host::LogText(path, 256);
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) {
    error = "cannot read the play script " + shownPath + ": " +
            (ec ? ec.message() : std::string("not a regular file"));
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxScriptBytes) {
    error = "cannot read the play script " + shownPath + ": " +
            (ec ? ec.message() : "larger than " + std::to_string(kMaxScriptBytes) + " bytes");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the play script " + shownPath;
    return false;
  }
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    if (raw.size() > kMaxLineBytes) {
      error = shownPath + ":" + std::to_string(number) + ": " + Shown(raw) + ": a line longer than " +
              std::to_string(kMaxLineBytes) + " bytes";
      return false;
    }
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    std::string why;
    std::vector<std::pair<std::string, std::string>> expanded;
    const auto text = Substitute(raw.substr(first), setting, expanded, why);
    const std::string where = shownPath + ":" + std::to_string(number) + ": " + Shown(raw);
    if (!text) {
      error = where + ": " + why;
      return false;
    }
    PlayStep step{number, raw, {}, {}, std::move(expanded)};
    const auto space = text->find(' ');
    step.verb = text->substr(0, space);
    const Verb* verb = nullptr;
    for (const auto& v : kVerbs)
      if (v.name == step.verb) verb = &v;
    if (!verb) {
      error = where + ": unknown verb " + Shown(Hidden(step.verb, step));
      return false;
    }
    std::string rest = space == std::string::npos ? "" : text->substr(space + 1);
    auto words = Words(rest);
    if (verb->restIsText && words.size() >= verb->maxArgs) {
      // The words before the text, then the rest of the line as written.
      std::vector<std::string> args(words.begin(), words.begin() + static_cast<long>(verb->maxArgs - 1));
      std::size_t at = 0;
      for (const auto& a : args) at = rest.find(a, at) + a.size();
      const auto start = rest.find_first_not_of(' ', at);
      args.push_back(start == std::string::npos ? "" : rest.substr(start));
      words = std::move(args);
    }
    if (words.size() < verb->minArgs || words.size() > verb->maxArgs) {
      error = where + ": " + step.verb + " takes " + std::to_string(verb->minArgs) +
              (verb->maxArgs != verb->minArgs ? " to " + std::to_string(verb->maxArgs) : "") + " arguments";
      return false;
    }
    step.args = std::move(words);
    steps.push_back(std::move(step));
  }
  if (in.bad()) {
    error = "cannot read the play script " + shownPath;
    return false;
  }
  return true;
}

bool RunPlay(host::Host& host, const std::vector<PlayStep>& steps,
             const std::function<bool(double)>& runFrame, std::string& error) {
  // Once the run has ended (its time is up, the boot stopped) no further frame passes.
  bool ended = false;
  auto frame = [&](double seconds) {
    if (!ended && !runFrame(seconds)) ended = true;
    return !ended;
  };
  auto until = [&](const std::function<bool()>& done, double timeout) {
    for (double waited = 0; waited < timeout; waited += kFrame) {
      if (done()) return true;
      if (host.Stopped() || !frame(kFrame)) return false;
    }
    return done();
  };
  std::set<std::string> pressed;  // what the script holds down, until its release
  for (const PlayStep& s : steps) {
    host.log.Log("play " + std::to_string(s.line) + ": " + Shown(s.text));
    std::string why;
    bool ok = true;
    const auto& a = s.args;
    auto seconds = [&](std::size_t i, double def) -> std::optional<double> {
      if (i >= a.size()) return def;
      auto v = host::ParseNumber(a[i]);
      if (!v || *v < 0) why = "not a number of seconds: " + a[i];
      return v && *v >= 0 ? v : std::nullopt;
    };
    if (s.verb == "tap" || s.verb == "type" || s.verb == "drag") {
      ok = s.verb == "tap"    ? host.scene.Tap(a[0])
           : s.verb == "type" ? host.scene.Type(a[0], a.size() > 1 ? a[1] : "")
                              : host.scene.Drag(a[0], a[1]);
      // A player waits for a layer that covers the control (the mask over a request still out) to go,
      // for as long as a wait for a screen takes; a control that is hidden or takes no taps fails at once.
      const auto covered = [&] {
        return host.scene.LastInputFailure().find("covered by the blocking node") != std::string::npos;
      };
      for (double waited = 0; !ok && s.verb == "tap" && covered() && waited < kDefaultTimeout;
           waited += kFrame) {
        if (host.Stopped() || !frame(kFrame)) break;
        ok = host.scene.Tap(a[0]);
      }
      if (!ok) why = host.scene.LastInputFailure();
      // What the input set off happens on the next frame, as under a finger.
      if (ok) frame(kFrame);
    } else if (s.verb == "scroll") {
      // A finger scrolls the list until the entry shows (a virtual list makes its cell then).
      const auto entry = host::ParseNumber(a[1]);
      ok = entry && *entry >= 0 && host.scene.ScrollToIndex(a[0], static_cast<int>(*entry));
      if (!ok) why = entry ? a[0] + " does not scroll to entry " + a[1] : "not an entry number: " + a[1];
      if (ok) frame(kFrame);
    } else if (s.verb == "press" || s.verb == "release") {
      // A finger held down, then lifted, for the buttons that repeat while held.
      const bool press = s.verb == "press";
      if (press && pressed.count(a[0])) why = a[0] + ": press: pressed already";
      if (!press && !pressed.erase(a[0])) why = a[0] + ": release: not pressed";
      ok = why.empty() && (press ? host.scene.PointerDown(a[0]) : host.scene.PointerUp(a[0]));
      if (!ok && why.empty()) why = host.scene.LastInputFailure();
      if (ok && press) pressed.insert(a[0]);
      if (ok) frame(kFrame);
    } else if (s.verb == "tap-node") {
      // A finger on one node of the mine map.
      const auto node = host::ParseNumber(a[0]);
      ok = node && *node == std::floor(*node) &&
           host::TapMineNode(host.scene, static_cast<int64_t>(*node), &why);
      if (!node || *node != std::floor(*node)) why = "not a node: " + a[0];
      if (ok) frame(kFrame);
    } else if (s.verb == "drag-map") {
      // A finger dragging the mine map by (DX, DY) for SECONDS, the frames passing as it moves.
      const auto dx = host::ParseNumber(a[0]);
      const auto dy = host::ParseNumber(a[1]);
      const auto t = seconds(2, 0);
      if (!dx || !dy) why = "not a distance: " + a[0] + " " + a[1];
      ok = dx && dy && t &&
           host::DragMineMap(
               host.scene, *dx, *dy, *t, [&](double dt) { return !host.Stopped() && frame(dt); }, &why);
      if (ok) frame(kFrame);
    } else if (s.verb == "wait") {
      auto t = seconds(0, 0);
      ok = t.has_value();
      for (double waited = 0; ok && waited + 1e-9 < *t && !host.Stopped() && frame(kFrame);
           waited += kFrame) {
      }
    } else if (s.verb == "until-shown") {
      auto t = seconds(1, kDefaultTimeout);
      ok = t && until([&] { return host.scene.IsShown(a[0]); }, *t);
      if (t && !ok) why = a[0] + " did not show";
    } else if (s.verb == "until-hidden") {
      auto t = seconds(1, kDefaultTimeout);
      ok = t && until([&] { return !host.scene.IsShown(a[0]); }, *t);
      if (t && !ok) why = a[0] + " did not hide";
    } else if (s.verb == "until-text") {
      ok = until([&] { return AnyTextContains(host, a[0]); }, kDefaultTimeout);
      if (!ok) why = "no text showed " + a[0];
    } else if (s.verb == "expect") {
      const auto text = host.scene.ReadText(a[0]);
      ok = text && text->find(a[1]) != std::string::npos;
      if (!ok) why = a[0] + " reads " + (text ? "\"" + *text + "\"" : std::string("nothing"));
    } else if (s.verb == "expect-shown" || s.verb == "expect-hidden") {
      ok = host.scene.IsShown(a[0]) == (s.verb == "expect-shown");
      if (!ok) why = a[0] + (s.verb == "expect-shown" ? " is not shown" : " is shown");
    }
    if (ended) {
      ok = false;
      why = "the run ended before the step did";
    }
    if (!ok) {
      error = "line " + std::to_string(s.line) + ": " + Shown(s.text) +
              ": failed: " + host::LogText(Hidden(why, s));
      return false;
    }
  }
  return true;
}

std::string Snapshot(client::Client& client) {
  auto& user = client.Get<client::GameUser>();
  host::Json out = host::Json::object();
  if (!user.HasState()) {
    out["error"] = "no login reply has built a player state";
    return host::DumpJson(out);
  }
  const auto& r = user.role;
  out["lord"] = {{"id", r.id},   {"name", r.name},     {"icon", r.icon},
                 {"sex", r.sex}, {"level", r.level},   {"exp", r.exp},
                 {"vip", r.vip}, {"vipexp", r.vipexp}, {"createDays", r.createDays}};
  auto& pack = *user.pack;
  out["bag"] = {{"gold", user.GetGold()},       {"gems", user.GetGem()},        {"heroes", pack.heros.size()},
                {"equips", pack.equips.size()}, {"wings", pack.wings.size()},   {"items", pack.items.size()},
                {"herolimit", pack.herolimit},  {"equiplimit", pack.equiplimit}};
  auto hero = [](const client::HeroBean& h) {
    host::Json j = {{"hid", *h.hid}, {"id", h.id},   {"level", h.level}, {"grade", h.grade},
                    {"hp", h.hp},    {"atk", h.atk}, {"pd", h.pd},       {"md", h.md}};
    j["power"] = h.power ? host::Json(*h.power) : host::Json();
    if (h.attribute) {
      const auto& a = *h.attribute;
      j["rates"] = {{"baoji", a.baoji},     {"mingzhong", a.mingzhong}, {"shanbi", a.shanbi},
                    {"kangbao", a.kangbao}, {"hurtPer", a.hurtPer},     {"bearPer", a.bearPer},
                    {"sudu", a.sudu}};
    }
    return j;
  };
  auto list = [&](const std::vector<client::HeroBean>& heroes) {
    host::Json l = host::Json::array();
    for (std::size_t i = 0; i < heroes.size(); ++i) {
      if (heroes[i].IsEmpty()) continue;
      host::Json j = hero(heroes[i]);
      j["pos"] = i + 1;
      l.push_back(std::move(j));
    }
    return l;
  };
  out["battle"] = list(user.heros->GetHeros());
  out["assists"] = list(user.heros->GetAssists());
  host::Json bag = host::Json::array();
  for (const auto& [key, h] : pack.heros)
    if (!h.IsEmpty()) bag.push_back(hero(h));
  out["bagHeroes"] = std::move(bag);
  // The bag's item counts and every wing, worn (by position) or in the bag, with its growth.
  out["items"] = host::Json::object();
  for (const auto& [key, count] : pack.items) out["items"][key] = count;
  auto wing = [](const client::WingBean& w) {
    return host::Json{{"id", w.id},     {"eid", w.eid.value_or(0)}, {"level", w.level}, {"grade", w.grade},
                      {"cast", w.cast}, {"grow", w.grow},           {"rubys", w.rubies}};
  };
  out["wings"] = host::Json::object();
  for (std::size_t i = 0; i < user.heros->GetHeros().size(); ++i)
    if (const auto& h = user.heros->GetHeros()[i]; !h.IsEmpty() && h.wing.eid)
      out["wings"]["pos" + std::to_string(i + 1)] = wing(h.wing);
  for (const auto& [key, w] : pack.wings) out["wings"][key] = wing(w);
  out["totalPower"] = user.GetTotalBattlePower();
  host::Json relics = host::Json::object();
  for (const auto& [id, holy] : user.heros->holys) {
    host::Json j = {{"star", holy.star}, {"level", holy.level}, {"exp", holy.exp}};
    if (holy.legend)
      j["legend"] = {
          {"id", holy.legend->id}, {"level", holy.legend->level}, {"wake", holy.legend->wakeLevel}};
    relics[std::to_string(id)] = std::move(j);
  }
  out["relics"] = std::move(relics);
  out["relicCount"] = user.relicCount;
  // The relic materials are there even when spent to nothing, for the relic script's checks.
  for (int64_t id : {160, 42011, 42031, 42051, 43190}) out["items"][std::to_string(id)] = user.GetItemNum(id);
  // The outfits' levels and the one worn, for the outfit script.
  host::Json skins = host::Json::object();
  if (const auto* owned = user.GetSkins())
    for (const auto& [key, skin] : *owned) skins[key] = skin.level;
  out["skins"] = std::move(skins);
  out["skin"] = user.GetCurSkinId();
  return host::DumpJson(out, 1);
}

}  // namespace app
