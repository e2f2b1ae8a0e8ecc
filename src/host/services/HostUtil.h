// The host's utilities: log, data folder, preferences, credential store, network flag and shut-down.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/JsonFwd.h"

namespace host {

class LogSink;
class Node;
struct Vec2;
class Settings;

class HostUtil {
public:
  // Creates the data folder and fills it from the shipped data (FillDataFolder), so that a start after
  // the cache was cleared, or after an upgrade, finds what it needs. Then reads the preferences.
  HostUtil(LogSink& log, const Settings& settings, std::string shippedData, std::string dataFolder);
  // Preferences set without write-through are saved here at the latest.
  ~HostUtil();
  HostUtil(const HostUtil&) = delete;
  HostUtil& operator=(const HostUtil&) = delete;

  void Log(std::string_view text);
  void LogWarning(std::string_view text);
  void LogError(std::string_view text);

  // The writable data folder (true) or the shipped data (false), each with a trailing '/'.
  std::string DataPath(bool writable) const;
  // Copies the shipped files that the data folder lacks, and refreshes those the shipped data changed
  // since they were copied. Only what the client reads is copied (kShippedParts). A manifest of what
  // was copied (each file's size, time and content hash) is kept in the folder, so that a start reads
  // only the shipped files whose size or time changed. Files the shipped data does not hold
  // (preferences, credentials, downloads, the mine map's files) are never touched, nor is a symbolic
  // link. Runs at construction.
  void FillDataFolder();
  // False when the data folder cannot be created or written; the one error line names the cause.
  bool DataFolderUsable() const { return folderUsable_; }
  // Puts the shipped copy of `file` (a path inside the data folder) in place of the one there, which
  // could not be read; the error line says so. False when there is no shipped copy or it fails.
  bool RestoreShipped(std::string_view file);

  // Preferences: texts by key, kept in a JSON file of the data folder.
  std::string GetString(std::string_view key, std::string_view def = {}) const;
  // With `writeThrough` the file is replaced at once (temp file and rename); otherwise at Flush.
  void SetString(std::string_view key, std::string_view value, bool writeThrough);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key, bool writeThrough);
  // Writes the preferences when they changed since the last write; false when the write failed.
  bool Flush();

  // A stand-in for the phone's keystore: secrets in a file of their own (mode 0600), obfuscated with a
  // random key made once per install and kept beside it. Never in the preferences, never in the log.
  bool SaveCredential(std::string_view key, std::string_view secret);
  std::optional<std::string> LoadCredential(std::string_view key) const;
  bool DeleteCredential(std::string_view key);

  // Whether the device has a network; from the setting "net.available", changeable for tests.
  bool NetAvailable() const { return netAvailable_; }
  void SetNetAvailable(bool available) { netAvailable_ = available; }

  // Asks the host to end the application: the loop stops after the current frame.
  void ShutDown(std::string_view reason);
  bool IsShutDown() const { return shutDown_; }
  const std::string& ShutDownReason() const { return shutDownReason_; }

  // Loads the shader material `shader` onto the image of `node`; an error line when it has no image.
  void SetMaterial(Node& node, std::string_view shader);

  // Aligns the text of `node` by the host's alignment code 0 to 8 (host::TextAlignment); false, with an
  // error line and nothing changed, for a node without a text or any other code.
  bool SetTextAlignment(Node& node, int64_t code);

  // The laid-out size of a node's content, measured at once rather than after the next layout pass: the
  // node's own size (`sizeDelta`) at least, grown to hold every active text of the node and below it. A
  // text's box has its top-left corner at its anchored position relative to the node (lower is negative
  // y) and the size `Text::PreferredSize` gives; a text whose node has a width (`sizeDelta.x` above 0)
  // wraps there, each of its lines taking as many rows as that width needs. Width and height are both 0
  // or more.
  Vec2 GetContSizeImmediate(const Node& node) const;

  // Asks the engine to release unused memory; counted so tests can see it was asked.
  void ClearMemory() { ++clearMemoryCount_; }
  int ClearMemoryCount() const { return clearMemoryCount_; }
  // Removes the downloaded files (the folder "downloads" of the data folder).
  void ClearDownloads();
  int ClearDownloadsCount() const { return clearDownloadsCount_; }
  // Opens a web page in the system browser; headless, the address is kept as the last one opened.
  void OpenURL(std::string_view url) { lastOpenedUrl_ = std::string(url); }
  const std::string& LastOpenedUrl() const { return lastOpenedUrl_; }

  // Deletes a folder with its contents. Relative paths are taken from the data folder; any path that
  // leaves the data folder (by "..", a symbolic link or an absolute path elsewhere) is refused with an
  // error line, and so is a data folder that resolves to a protected folder (the file-system root, the
  // home folder or a folder above it). Links inside are removed, never followed. Deleting the data
  // folder itself empties it but keeps the preferences and the credential store, which on a phone live
  // apart from the cache. False when refused or failed.
  bool DeleteFolder(std::string_view path);
  // Whether the platform offers the folder deletion above (the setting "util.directoryService",
  // changeable for tests).
  bool HasDirectoryService() const { return directoryService_; }
  void SetDirectoryService(bool offered) { directoryService_ = offered; }
  // The folders a deletion never empties, whatever the data folder is: by default the root and the home
  // folder of the user. Tests put folders of their own here.
  static std::vector<std::filesystem::path> DefaultProtectedFolders();
  void SetProtectedFolders(std::vector<std::filesystem::path> folders) { protected_ = std::move(folders); }

  // Files of the data folder kept by a component of its own (the mine map's fog and battle log). The
  // path is relative to the data folder and confined as for DeleteFolder: no "..", no absolute path, no
  // symbolic link on the way, never one of the host's own files; a refused path writes an error line.
  struct DataFile {
    enum class State { Missing, Read, Unreadable } state = State::Missing;
    std::string bytes;
    std::string why;  // for Unreadable: too big, not a plain file, refused, a read error
  };
  // Reads at most `maxBytes`; a bigger file is Unreadable and nothing of it is read.
  DataFile ReadDataFile(std::string_view path, std::size_t maxBytes) const;
  // Replaces the file atomically (host::WriteFileAtomic), making its folders; false (one error line)
  // when refused or failed, the old file then left as it was.
  bool WriteDataFile(std::string_view path, std::string_view text);
  // Appends in one write, making the file and its folders; false (one error line) when refused or failed.
  bool AppendDataFile(std::string_view path, std::string_view text);
  // Moves the file (or whatever stands under its name) aside to "<name>.broken", replacing an older plain
  // file there; false (one error line) when refused or failed.
  bool SetAsideDataFile(std::string_view path);

  // File names inside the data folder that belong to the host.
  static constexpr const char* kPrefsFile = "prefs.json";
  static constexpr const char* kCredentialFile = "credentials.json";
  static constexpr const char* kCredentialKeyFile = "credentials.key";
  static constexpr const char* kDownloads = "downloads";
  // What the data folder was last filled with: size, time and content hash per shipped file. The name
  // of its first form is kept, whose entries (the hash alone) it still reads.
  static constexpr const char* kShippedManifest = "shipped.stamp";
  // The parts of the shipped data that the data folder receives.
  static constexpr const char* kShippedParts[] = {"configs", "res", "words", "settings.json"};

private:
  void LoadPrefs();
  Json LoadCredentials() const;
  std::optional<std::string> CredentialKey(bool create) const;
  bool IsHostFile(const std::filesystem::path& name) const;
  // The data file's full path, confined as the data-file calls say (folders made when `makeFolders`);
  // nothing, with `why` set, when refused.
  std::optional<std::filesystem::path> DataFilePath(std::string_view path, bool makeFolders,
                                                    std::string* why) const;

  LogSink& log_;
  std::string shipped_;
  std::string folder_;
  // Held apart, so that the header needs only the JSON library's forward header.
  std::unique_ptr<Json> prefs_;
  bool prefsDirty_ = false;
  bool folderUsable_ = true;
  bool netAvailable_ = true;
  bool directoryService_ = true;
  std::vector<std::filesystem::path> protected_ = DefaultProtectedFolders();
  bool shutDown_ = false;
  std::string shutDownReason_;
  int clearMemoryCount_ = 0;
  int clearDownloadsCount_ = 0;
  std::string lastOpenedUrl_;
};

}  // namespace host
