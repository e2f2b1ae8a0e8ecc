// Whole-file reads and writes that a failed or interrupted write can never leave half done.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// A file's bytes; nothing when it cannot be opened or read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Readers see the old file or the new one, never half of one: the text goes to a temporary file
// beside the target that is synced and then renamed over it. A target that exists and is not a
// plain file (a device, a pipe) is written in place, since a rename would replace the device's name
// rather than write to it. False when the write failed; the target is then as it was.
// `synced` false leaves out the sync: for copies that a later start checks against the shipped file
// anyway (the data folder's refresh), where a sync per file would make every start wait on the disk.
bool WriteFileAtomic(const std::filesystem::path& target, std::string_view text, mode_t mode = 0644,
                     bool synced = true);

}  // namespace host
