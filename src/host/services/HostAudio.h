// The host's audio service: headless, it keeps the sound state and its newest calls so tests can read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class LogSink;

class HostAudio {
public:
  explicit HostAudio(LogSink& log) : log_(log) {}

  // Whether the device lets the game play background sound (another app may be playing).
  bool CanPlayBackSound() const { return canPlayBackSound_; }
  void OpenSounds();
  void CloseSounds();
  // Starts a background music by name, replacing the running one; silent while sound is off.
  void Init(std::string music);
  // True while sound is on.
  bool GetSoundsStatus() const { return soundsOn_; }
  // Switches sound on or off; off stops the music, on resumes the last one asked for.
  void SoundsToggle();
  void PlayEffect(std::string name);
  // Plays a music once over the background one (a jingle); silent while sound is off.
  void PlayMusicOnce(std::string name);

  // What a test reads.
  const std::string& Music() const { return music_; }  // empty while nothing plays
  const std::string& LastMusic() const { return lastMusic_; }
  const std::vector<std::string>& Calls() const { return calls_; }  // "Init:登錄音樂", "SoundsToggle", ...
  const std::vector<std::string>& Effects() const { return effects_; }
  void SetCanPlayBackSound(bool can) { canPlayBackSound_ = can; }

private:
  LogSink& log_;
  bool canPlayBackSound_ = true;
  bool soundsOn_ = true;
  std::string music_;
  std::string lastMusic_;
  std::vector<std::string> calls_;
  std::vector<std::string> effects_;
};

}  // namespace host
