#include "engine/sdl/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/media/SoundClip.h"

namespace engine::sdl {

SoundOutput::SoundOutput(bool deviceOpen) : device(deviceOpen) {
  if (device) Mix_AllocateChannels(16);
}

SoundOutput::~SoundOutput() {
  StopAll();
  for (auto& [clip, d] : decoded)
    if (d.chunk) Mix_FreeChunk(d.chunk);
}

Mix_Chunk* SoundOutput::ChunkFor(const std::shared_ptr<const SoundClip>& clip) {
  auto it = decoded.find(clip.get());
  if (it != decoded.end() && it->second.clip.lock() != clip) {
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    decoded.erase(it);
    it = decoded.end();
  }
  if (it == decoded.end()) {
    Decoded d{clip, nullptr, false};
    const auto& bytes = clip->Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!d.chunk) {
      Log::Error("Cannot play sound " + clip->Name() + ": " + Mix_GetError());
      d.failed = true;
    }
    it = decoded.emplace(clip.get(), d).first;
  }
  return it->second.chunk;
}

int SoundOutput::Start(Mix_Chunk* chunk, bool loop) {
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    // Every channel is busy: make room for more.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  return channel;
}

void SoundOutput::Stop(Playing& p) {
  if (p.channel >= 0) Mix_HaltChannel(p.channel);
  p.channel = -1;
}

void SoundOutput::Sync(const std::vector<Voice>& voices) {
  std::unordered_set<const void*> seen;
  for (const Voice& v : voices) {
    seen.insert(v.owner);
    auto it = playing.find(v.owner);
    if (!v.playing || !v.clip) {
      if (it != playing.end()) {
        Stop(it->second);
        playing.erase(it);
      }
      continue;
    }
    // A change of the loop switch counts from the next play, as on the phone.
    bool fresh = it == playing.end() || it->second.playCount != v.playCount ||
                 it->second.clip != v.clip.get();
    if (fresh) {
      if (it != playing.end()) Stop(it->second);
      Playing p{-1, v.playCount, v.clip.get(), v.loop};
      if (device) {
        if (Mix_Chunk* chunk = ChunkFor(v.clip)) p.channel = Start(chunk, v.loop);
      }
      it = playing.insert_or_assign(v.owner, p).first;
    } else if (it->second.channel >= 0 && Mix_Playing(it->second.channel) == 0) {
      // Ended by itself; it keeps its place until its player stops or plays again.
      it->second.channel = -1;
    }
    if (it->second.channel >= 0)
      Mix_Volume(it->second.channel,
                 static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
  for (auto it = playing.begin(); it != playing.end();) {
    if (!seen.count(it->first)) {
      Stop(it->second);
      it = playing.erase(it);
    } else {
      ++it;
    }
  }
  // Decoded clips whose resource is gone are freed.
  for (auto it = decoded.begin(); it != decoded.end();) {
    if (it->second.clip.expired()) {
      bool inUse = false;
      for (auto& [owner, p] : playing) inUse = inUse || p.clip == it->first;
      if (!inUse) {
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        it = decoded.erase(it);
        continue;
      }
    }
    ++it;
  }
}

void SoundOutput::SetPaused(bool paused) {
  if (!device) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SoundOutput::StopAll() {
  for (auto& [owner, p] : playing) Stop(p);
  playing.clear();
}

bool SoundOutput::IsSounding(const void* owner) const {
  auto it = playing.find(owner);
  return it != playing.end() && it->second.channel >= 0 && Mix_Playing(it->second.channel) != 0;
}

int SoundOutput::SoundingCount() const {
  int n = 0;
  for (auto& [owner, p] : playing) n += p.channel >= 0 && Mix_Playing(p.channel) != 0;
  return n;
}

}  // namespace engine::sdl

namespace engine::sdl {

int SoundOutput::ChannelOf(const void* owner) const {
  auto it = playing.find(owner);
  return it != playing.end() ? it->second.channel : -1;
}

}  // namespace engine::sdl
