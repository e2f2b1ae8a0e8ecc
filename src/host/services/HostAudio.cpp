// The headless audio service.
#include "host/services/HostAudio.h"

#include "host/core/Log.h"
#include "host/core/Recorder.h"

namespace host {

// Tracks a sound switch and two music names without playing anything: the running music, and the
// last one requested, which survives silence so that switching sound on can resume it. Calls are
// recorded even while sound is off.
void HostAudio::OpenSounds() {
  RecordCall(calls_, std::string("OpenSounds"));
  soundsOn_ = true;
  if (music_.empty()) music_ = lastMusic_;
}

void HostAudio::CloseSounds() {
  RecordCall(calls_, std::string("CloseSounds"));
  soundsOn_ = false;
  music_.clear();
}

void HostAudio::Init(std::string music) {
  RecordCall(calls_, "Init:" + music);
  lastMusic_ = music;
  // While sound is off only lastMusic_ takes the name, ready for OpenSounds or SoundsToggle.
  music_ = soundsOn_ ? std::move(music) : std::string();
  log_.Log("audio: music " + lastMusic_);
}

void HostAudio::SoundsToggle() {
  RecordCall(calls_, std::string("SoundsToggle"));
  soundsOn_ = !soundsOn_;
  music_ = soundsOn_ ? lastMusic_ : std::string();
}

void HostAudio::PlayMusicOnce(std::string name) {
  RecordCall(calls_, "Once:" + name);
  if (soundsOn_) log_.Log("audio: once " + name);
}

void HostAudio::PlayEffect(std::string name) {
  RecordCall(calls_, "PlayEffect:" + name);
  if (soundsOn_) RecordCall(effects_, std::move(name));
}

}  // namespace host
