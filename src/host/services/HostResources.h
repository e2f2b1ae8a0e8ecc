// The host's resource service: asset bundles under the resource folder, with pictures, models, effects,
// and the layouts and row prefabs of the panels (format in docs/layout.md).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Node.h"
#include "host/scene/Widgets.h"

namespace host {

class LogSink;

// A bundle is the folder <resRoot>/<bundle>/ (its name matched without regard to ASCII case) holding
//   index.json   {"pictures": [names], "models": [names], "effects": [names]}  (each list optional)
//   <Name>.json  a layout or row prefab, loaded by its name
// A bundle is read when first used (or by LoadAssetsAwait) and kept until UnloadAssetBundle. Everything
// handed out (sprites, prefabs) stays usable after its bundle is unloaded.
class HostResources {
public:
  HostResources(LogSink& log, std::string resRoot);
  ~HostResources();
  HostResources(const HostResources&) = delete;
  HostResources& operator=(const HostResources&) = delete;

  // Once per frame, before the client's Update: completes the loads asked for before this call.
  void Poll();

  // Loads the bundles, then runs `done` on a later frame (in Poll), never inside this call. A bundle
  // that is missing or unreadable gets an error line; `done` still runs.
  void LoadAssetsAwait(std::vector<std::string> bundles, std::function<void()> done);
  // The bundles that stay loaded for the whole run: UnloadAssetBundle leaves them loaded.
  void InitResidentBundles(std::vector<std::string> bundles);
  // The bundle names of a resident-bundle list text (lines "\t<bundle>:\"<asset>\"" joined by ",\n").
  static std::vector<std::string> ParseBundleList(std::string_view text);

  // A picture; an empty handle (with a warning line) when the bundle or the picture is missing.
  Sprite LoadSpriteFromBundle(std::string_view bundle, std::string_view name);
  // A layout, row prefab, model or effect, as a prefab to copy (SceneTree::Instantiate); nothing (with
  // a warning line) when missing, nothing with the loader's error lines when a layout is rejected.
  // Layouts are parsed once and cached until their bundle is unloaded.
  Prefab LoadAssetFromBundle(std::string_view bundle, std::string_view name);
  // Only layouts and row prefabs (the JSON files of the bundle).
  Prefab LoadLayout(std::string_view bundle, std::string_view name);
  // The same as LoadAssetFromBundle, delivered on a later frame (in Poll).
  void LoadAssetAsync(std::string bundle, std::string name, std::function<void(Prefab)> done);

  // Releases a bundle: its caches go, what was loaded from it stays usable; a later load reads it again.
  void UnloadAssetBundle(std::string_view bundle);
  void UnloadBundle(std::string_view bundle) { UnloadAssetBundle(bundle); }

  bool BundleExists(std::string_view bundle) const;
  bool IsLoaded(std::string_view bundle) const;
  bool IsResident(std::string_view bundle) const;

  // The client's capability probe: whether this service offers an operation of that name.
  static bool HasMethod(std::string_view method);

  // What was asked, for tests: the newest calls (see Recorder.h) with their bundle and asset, in order.
  struct Call {
    std::string op;  // "LoadAssetsAwait", "InitResidentBundles", "LoadSpriteFromBundle",
                     // "LoadAssetFromBundle", "LoadLayout", "LoadAssetAsync", "UnloadAssetBundle"
    std::string bundle;
    std::string asset;
  };
  const std::vector<Call>& Calls() const { return calls_; }
  // The bundles LoadAssetsAwait was asked for, in order.
  const std::vector<std::string>& RequestedBundles() const { return requested_; }
  // How often a layout file was parsed (a cache hit parses nothing).
  int ParseCount() const { return parses_; }
  const std::string& ResRoot() const { return root_; }

private:
  struct Bundle;
  Bundle* Open(std::string_view bundle, bool report);
  Prefab Layout(Bundle& b, std::string_view name);

  LogSink& log_;
  std::string root_;
  std::map<std::string, std::unique_ptr<Bundle>> loaded_;  // by lower-case name
  std::set<std::string> resident_;                         // lower-case names
  std::vector<std::function<void()>> pending_;
  std::vector<Call> calls_;
  std::vector<std::string> requested_;
  int parses_ = 0;
};

}  // namespace host
