#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::sdl {

// Threads that share out a batch of tasks with the thread that hands them over, one batch at
// a time: one thread fewer than the processor has cores, started at the first batch that can
// use them and kept, waiting, until the end.
class Workers {
 public:
  Workers() = default;
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Runs task(0) to task(count - 1), spread over the workers and this thread; returns when all
  // have run.
  void Run(std::size_t count, const std::function<void(std::size_t)>& task);

 private:
  void Work();

  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable wake, done;
  const std::function<void(std::size_t)>* task = nullptr;
  std::size_t count = 0, next = 0, finished = 0;
  unsigned batch = 0;
  bool stopping = false;
};

}  // namespace engine::sdl
