// The headless audio service.
#include "host/services/HostAudio.h"

#include "host/core/Log.h"

namespace host {

void HostAudio::OpenSounds() {
  calls_.push_back("OpenSounds");
  soundsOn_ = true;
  if (music_.empty()) music_ = lastMusic_;
}

void HostAudio::CloseSounds() {
  calls_.push_back("CloseSounds");
  soundsOn_ = false;
  music_.clear();
}

void HostAudio::Init(std::string music) {
  calls_.push_back("Init:" + music);
  lastMusic_ = music;
  music_ = soundsOn_ ? std::move(music) : std::string();
  log_.Log("audio: music " + lastMusic_);
}

void HostAudio::SoundsToggle() {
  calls_.push_back("SoundsToggle");
  soundsOn_ = !soundsOn_;
  music_ = soundsOn_ ? lastMusic_ : std::string();
}

void HostAudio::PlayMusicOnce(std::string name) {
  calls_.push_back("Once:" + name);
  if (soundsOn_) log_.Log("audio: once " + name);
}

void HostAudio::PlayEffect(std::string name) {
  calls_.push_back("PlayEffect:" + name);
  if (soundsOn_) effects_.push_back(std::move(name));
}

}  // namespace host
