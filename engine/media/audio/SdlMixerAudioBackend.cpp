/*
 * Plays music and effects through SDL_mixer. The device opens on the first load or by an explicit
 * open(), and if that fails the backend stays silent for good while its calls become no-ops.
 * Tracks and chunks are loaded once into caches that own them, keyed by asset name. Effects are
 * tied to mixer channels by two tables with one entry per channel, which playEffect writes and the
 * stop, query and unload calls read. Pitch is not applied.
 */
#include "engine/media/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
// The number of effects that can sound at once; playEffect drops further ones until a channel is
// free.
constexpr int kEffectChannels = 32;

}  // namespace

// Holds the mixer's state and all data loaded through it. Closed means not tried yet, Silent that
// opening failed; mixer calls are made only in Open.
struct SdlMixerAudioBackend::Device {
  enum class State { Closed, Open, Silent };
  State state = State::Closed;

  std::unordered_map<std::string, Mix_Music*> tracks;
  // The track last given to the mixer, kept after a plain stop so that a later stop with release
  // still knows what to free.
  std::string currentTrack;
  std::unordered_map<std::string, Mix_Chunk*> chunks;
  // Which effect each channel was last given, so an old id never stops a newer effect.
  std::vector<EffectId> channelOwner;
  // The chunk each channel was last given, so unloadEffect can find the channels that use it.
  // Entries outlive the sound and may belong to a channel that is idle again.
  std::vector<Mix_Chunk*> channelChunk;
  // Files that failed to load, logged once each.
  std::set<std::string> unreadable;

  ~Device() { close(); }

  bool open() {
    // A failed attempt is not repeated: Silent returns false at once, so the warning is logged one
    // time and not for each sound.
    if (state != State::Closed) return state == State::Open;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio device");
    // Mix_Init returns the decoders that are ready as bits. A missing MP3 decoder is only a
    // warning, because other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
      logf(LogLevel::Warning, kTag, "no MP3 decoder: %s", Mix_GetError());
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      // Undoes the steps that succeeded, in reverse order. close() acts only on Open and would not
      // do it later.
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return fail("the audio device does not open");
    }
    // The tables are sized by the count the mixer reports, so any channel number it returns is a
    // valid index.
    int channels = Mix_AllocateChannels(kEffectChannels);
    channelOwner.assign(static_cast<std::size_t>(channels), 0);
    channelChunk.assign(static_cast<std::size_t>(channels), nullptr);
    state = State::Open;
    return true;
  }

  // Returns false in every case, so open() can log, change state and leave in one statement.
  bool fail(const char* what) {
    logf(LogLevel::Warning, kTag, "%s (%s); sound stays silent", what, SDL_GetError());
    state = State::Silent;
    return false;
  }

  void close() {
    if (state != State::Open) return;
    // Order matters: sounds are halted before their data is freed, and the data is freed before
    // the mixer that loaded it is closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks) Mix_FreeChunk(chunk);
    for (auto& [file, track] : tracks) Mix_FreeMusic(track);
    chunks.clear();
    tracks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state = State::Closed;
  }

  void reportUnreadable(const std::string& file) {
    // insert reports true only for a name that is new to the set, which limits the log to one line
    // per file.
    if (unreadable.insert(file).second)
      logf(LogLevel::Warning, kTag, "cannot load %s: %s", file.c_str(), Mix_GetError());
  }

  // A file's data from the cache, loaded on first use; null when it does not load.
  template <class Data, class Loader>
  Data* cached(std::unordered_map<std::string, Data*>& cache, const std::string& file, Loader load) {
    // Chunks are converted to the device's format while loading, so the device has to be open
    // first. Any preload or play therefore opens it.
    if (!open()) return nullptr;
    if (auto found = cache.find(file); found != cache.end()) return found->second;
    Data* loaded = load(FileSystem::instance().fullPath(file).c_str());
    // A failure is not cached: the next request tries to load the file again, but without a second
    // log line.
    if (!loaded) {
      reportUnreadable(file);
      return nullptr;
    }
    cache.emplace(file, loaded);
    return loaded;
  }
  Mix_Music* track(const std::string& file) {
    return cached(tracks, file, [](const char* path) { return Mix_LoadMUS(path); });
  }
  Mix_Chunk* chunk(const std::string& file) {
    return cached(chunks, file, [](const char* path) { return Mix_LoadWAV(path); });
  }

  // The channel still sounding (or paused) with the effect, or -1.
  int channelOf(EffectId id) const {
    if (state != State::Open) return -1;
    // Both tests are needed. The owner entry remains after an effect ends, so Mix_Playing must
    // confirm it. If effect 5 ended on channel 0 and effect 9 took the channel over, the owner is
    // 9 and a search for 5 finds nothing.
    for (std::size_t channel = 0; channel < channelOwner.size(); ++channel)
      if (channelOwner[channel] == id && Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
    return -1;
  }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() : device_(std::make_unique<Device>()) {}

// Defined here because destroying the unique_ptr needs the complete Device type; its destructor
// closes the device.
SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

bool SdlMixerAudioBackend::open() { return device_->open(); }

// False before the first attempt to open as well, so it tells of a failed open and not of a
// working device.
bool SdlMixerAudioBackend::isSilent() const { return device_->state == Device::State::Silent; }

// ---- music

void SdlMixerAudioBackend::preloadMusic(const std::string& file) { device_->track(file); }

void SdlMixerAudioBackend::playMusic(const std::string& file, bool loop) {
  Mix_Music* track = device_->track(file);
  if (!track) return;
  device_->currentTrack = file;
  // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel below counts repeats, where 0
  // means once. In both, -1 loops without end.
  if (Mix_PlayMusic(track, loop ? -1 : 1) != 0)
    logf(LogLevel::Warning, kTag, "cannot play %s: %s", file.c_str(), Mix_GetError());
}

void SdlMixerAudioBackend::pauseMusic() {
  // Without an open device there is nothing to pause, and a pause alone does not open one.
  if (device_->state == Device::State::Open) Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
  if (device_->state == Device::State::Open) Mix_ResumeMusic();
}

void SdlMixerAudioBackend::stopMusic(bool release) {
  if (device_->state != Device::State::Open) return;
  Mix_HaltMusic();
  if (!release) return;
  // Only the current track is freed. Tracks played or preloaded before it stay cached until
  // close().
  if (auto found = device_->tracks.find(device_->currentTrack); found != device_->tracks.end()) {
    Mix_FreeMusic(found->second);
    device_->tracks.erase(found);
  }
  device_->currentTrack.clear();
}

bool SdlMixerAudioBackend::isMusicPlaying() const {
  // Mix_PlayingMusic stays true for a paused track, so the pause is asked for separately.
  return device_->state == Device::State::Open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

// ---- effects

void SdlMixerAudioBackend::preloadEffect(const std::string& file) { device_->chunk(file); }

void SdlMixerAudioBackend::unloadEffect(const std::string& file) {
  // Looks in the cache directly and not through chunk(), which would open the device and load the
  // file just to free it.
  auto found = device_->chunks.find(file);
  if (found == device_->chunks.end()) return;
  // A chunk must not be freed while a channel still plays it.
  for (std::size_t channel = 0; channel < device_->channelChunk.size(); ++channel)
    if (device_->channelChunk[channel] == found->second) {
      // Halting a channel that has already gone quiet changes nothing, so old entries need no
      // extra check. Clearing both entries leaves no pointer to the freed chunk.
      Mix_HaltChannel(static_cast<int>(channel));
      device_->channelChunk[channel] = nullptr;
      device_->channelOwner[channel] = 0;
    }
  Mix_FreeChunk(found->second);
  device_->chunks.erase(found);
}

void SdlMixerAudioBackend::playEffect(EffectId id, const std::string& file, bool loop, const EffectParams& params) {
  Mix_Chunk* chunk = device_->chunk(file);
  if (!chunk) return;
  // -1 lets the mixer pick a free channel. If there is none the effect is dropped, its id gets no
  // owner entry, and stopping it later does nothing.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    logf(LogLevel::Debug, kTag, "no free channel for %s", file.c_str());
    return;
  }
  auto index = static_cast<std::size_t>(channel);
  device_->channelOwner[index] = id;
  device_->channelChunk[index] = chunk;
  // Set on every play, since a channel keeps the volume of its previous effect. Gain 0.5 gives
  // half of MIX_MAX_VOLUME. It can only be set after the start, when the channel is known.
  Mix_Volume(channel, static_cast<int>(std::clamp(params.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  float pan = std::clamp(params.pan, -1.0f, 1.0f);
  // Panning turns the far side down and leaves the near side full. Pan 0.5 gives left 127 and
  // right 255, pan -1 gives left 255 and right 0, and pan 0 gives 255 on both.
  auto left = static_cast<Uint8>(255 * std::min(1.0f, 1.0f - pan));
  auto right = static_cast<Uint8>(255 * std::min(1.0f, 1.0f + pan));
  Mix_SetPanning(channel, left, right);
}

void SdlMixerAudioBackend::stopEffect(EffectId id) {
  int channel = device_->channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlMixerAudioBackend::isEffectPlaying(EffectId id) const {
  int channel = device_->channelOf(id);
  // A paused effect still holds its channel, so it is found, but it does not count as playing.
  return channel >= 0 && !Mix_Paused(channel);
}

void SdlMixerAudioBackend::pauseAllEffects() {
  // -1 addresses all effect channels; the music is separate and plays on. Paused effects keep
  // their owner entries, so stopEffect still reaches them.
  if (device_->state == Device::State::Open) Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects() {
  if (device_->state == Device::State::Open) Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
  // The owner entries are left as they are, because channelOf ignores channels that no longer
  // play.
  if (device_->state == Device::State::Open) Mix_HaltChannel(-1);
}

}  // namespace engine
