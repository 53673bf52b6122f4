#include "engine/sdl/SoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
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
  for (auto& [clip, d] : decoded) Free(d);
}

SoundOutput::DecodeResult SoundOutput::Decode(const SoundClip& clip) {
  const auto& bytes = clip.Bytes();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  DecodeResult result;
  result.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!result.chunk) result.error = Mix_GetError();
  return result;
}

bool SoundOutput::Settle(Decoded& d, bool wait) {
  if (!d.decoding.valid()) return true;
  if (!wait && d.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  Take(d, d.decoding.get());
  Join(d);
  return true;
}

void SoundOutput::Join(Decoded& d) {
  if (d.thread) SDL_WaitThread(d.thread, nullptr);
  d.thread = nullptr;
}

void SoundOutput::Take(Decoded& d, const DecodeResult& result) {
  d.chunk = result.chunk;
  if (!d.chunk) {
    Log::Error("Cannot play sound " + d.name + ": " + result.error);
    d.failed = true;
  }
}

void SoundOutput::Free(Decoded& d) {
  if (d.decoding.valid()) {
    DecodeResult result = d.decoding.get();
    if (result.chunk) Mix_FreeChunk(result.chunk);
  }
  Join(d);
  if (d.chunk) Mix_FreeChunk(d.chunk);
  d.chunk = nullptr;
}

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
struct SoundOutput::DecodeJob {
  std::shared_ptr<const SoundClip> clip;
  std::promise<DecodeResult> result;
};

int SoundOutput::RunDecodeJob(void* data) {
  std::unique_ptr<DecodeJob> job(static_cast<DecodeJob*>(data));
  DecodeResult result = Decode(*job->clip);
#ifdef __GLIBC__
  // The decoder's working memory came from this thread's own heap, which would keep it:
  // handed back, it does not stay with the game.
  malloc_trim(0);
#endif
  job->result.set_value(result);
  return 0;
}

// On a thread of SDL's own, not a plain one: SDL keeps a failed decoding's error text per
// thread and frees it only when one of its own threads ends.
void SoundOutput::DecodeAway(Decoded& d, const std::shared_ptr<const SoundClip>& clip) {
  auto job = std::make_unique<DecodeJob>();
  job->clip = clip;
  std::future<DecodeResult> result = job->result.get_future();
  if (SDL_Thread* thread = SDL_CreateThread(RunDecodeJob, "decode", job.get())) {
    job.release();
    d.decoding = std::move(result);
    d.thread = thread;
  } else {
    Take(d, Decode(*clip));
  }
}
#endif

Mix_Chunk* SoundOutput::ChunkFor(const std::shared_ptr<const SoundClip>& clip) {
  auto it = decoded.find(clip.get());
  if (it != decoded.end() && it->second.clip.lock() != clip) {
    Free(it->second);
    decoded.erase(it);
    it = decoded.end();
  }
  if (it == decoded.end()) {
    Decoded d;
    d.clip = clip;
    d.name = clip->Name();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page without threads decodes at once.
    Take(d, Decode(*clip));
#else
    // Music takes tens of milliseconds to decode whole: a frame would wait for it. A plain
    // WAV is only converted, and a click is heard in the frame it was pressed.
    if (clip->Format() == SoundFormat::Ogg)
      DecodeAway(d, clip);
    else
      Take(d, Decode(*clip));
#endif
    it = decoded.emplace(clip.get(), std::move(d)).first;
  }
  Settle(it->second, false);
  return it->second.chunk;
}

bool SoundOutput::IsDecoding(const SoundClip* clip) const {
  auto it = decoded.find(clip);
  return it != decoded.end() && it->second.decoding.valid();
}

bool SoundOutput::Decoding() const {
  for (auto& [clip, d] : decoded)
    if (d.decoding.valid()) return true;
  return false;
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
  for (auto& [clip, d] : decoded) Settle(d, false);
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
      Playing p{-1, v.playCount, v.clip.get(), v.loop, false};
      if (device) {
        if (Mix_Chunk* chunk = ChunkFor(v.clip))
          p.channel = Start(chunk, v.loop);
        else
          p.waiting = IsDecoding(v.clip.get());
      }
      it = playing.insert_or_assign(v.owner, p).first;
    } else if (it->second.waiting) {
      // Its clip was still being decoded: it starts now, from its beginning.
      if (Mix_Chunk* chunk = ChunkFor(v.clip)) {
        it->second.channel = Start(chunk, it->second.loop);
        it->second.waiting = false;
      } else {
        it->second.waiting = IsDecoding(v.clip.get());
      }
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
    if (it->second.clip.expired() && !it->second.decoding.valid()) {
      bool inUse = false;
      for (auto& [owner, p] : playing) inUse = inUse || p.clip == it->first;
      if (!inUse) {
        Free(it->second);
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
