// Test fixtures for the scene, panels and resources: a resource folder of bundles in a temp directory.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace scenetest {

// A fresh resource folder; bundles and layout files are written into it, and it is removed at the end.
class TempRes {
public:
  TempRes() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("scene-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
  }
  ~TempRes() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempRes(const TempRes&) = delete;
  TempRes& operator=(const TempRes&) = delete;

  // A bundle folder with its index.
  void Bundle(std::string_view name, std::string_view index = "{}") { Write(name, "index.json", index); }
  // A layout or row prefab file of a bundle.
  void Layout(std::string_view bundle, std::string_view name, std::string_view json) {
    Write(bundle, std::string(name) + ".json", json);
  }
  void Write(std::string_view bundle, std::string_view file, std::string_view text) {
    auto path = dir_ / std::string(bundle) / std::string(file);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::string Root() const { return dir_.string(); }

private:
  std::filesystem::path dir_;
};

}  // namespace scenetest
