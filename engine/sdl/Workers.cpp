/*
 * Spreads task indices over threads that start with the first batch of more than one task and stay
 * until destruction. Run publishes a batch under the mutex, takes indices alongside Work, and
 * returns once all have finished, so f need only live for the call.
 */
#include "engine/sdl/Workers.h"

#include <algorithm>

namespace engine::sdl {

Workers::~Workers() {
  {
    std::lock_guard lock(mutex);
    // Set under the mutex, so a worker about to sleep cannot miss the wake-up.
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& t : threads) t.join();
}

void Workers::Run(std::size_t n, const std::function<void(std::size_t)>& f) {
  if (n == 0) return;
  if (n > 1 && threads.empty()) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page built without threads has this one alone.
    const unsigned cores = 1;
#else
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
#endif
    // Counts from 1 because the calling thread works too: 8 cores start 7 threads.
    for (unsigned i = 1; i < cores; ++i) threads.emplace_back([this] { Work(); });
  }
  std::unique_lock lock(mutex);
  task = &f;
  count = n;
  next = 0;
  finished = 0;
  ++batch;
  wake.notify_all();
  // This thread takes tasks too.
  while (next < count) {
    std::size_t i = next++;
    lock.unlock();
    f(i);
    lock.lock();
    ++finished;
  }
  done.wait(lock, [this] { return finished == count; });
  task = nullptr;
}

void Workers::Work() {
  unsigned seen = 0;
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [&] { return stopping || (batch != seen && task && next < count); });
    if (stopping) return;
    seen = batch;
    while (task && next < count) {
      std::size_t i = next++;
      const auto* f = task;
      lock.unlock();
      (*f)(i);
      lock.lock();
      if (++finished == count) done.notify_all();
    }
  }
}

}  // namespace engine::sdl
