// The settings store: the game saves after every write, so a write plus a save is what a tap
// that changes a setting costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A store file in a fresh folder (under $AMOURETTE_BENCH_DIR when set, to measure a given disk).
class BenchFolder {
 public:
  BenchFolder() {
    const char* base = std::getenv("AMOURETTE_BENCH_DIR");
    std::string pattern =
        ((base != nullptr ? fs::path(base) : fs::temp_directory_path()) / "amourette-bench-XXXXXX")
            .string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path File() const { return path / "settings.db"; }

 private:
  fs::path path;
};

void Fill(engine::SettingsStore& store, int keys) {
  for (int i = 0; i < keys; ++i) store.SetString("NextScene_scene_" + std::to_string(i), "Check");
  store.Save();
}

// One int written and saved, in a store that already holds state.range(0) keys.
void BM_SettingsWriteAndSave(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::SettingsStore::Open(folder.File());
  Fill(*store, static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) {
    store->SetInt("currentScene", ++value);
    if (!store->Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SettingsWriteAndSave)->Arg(0)->Arg(500);

// A string written and saved.
void BM_SettingsStringWriteAndSave(benchmark::State& state) {
  BenchFolder folder;
  auto store = engine::SettingsStore::Open(folder.File());
  int value = 0;
  for (auto _ : state) {
    store->SetString("Notify_Time_Chapter_3", "2024-05-01 12:00:" + std::to_string(++value % 60));
    if (!store->Save()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SettingsStringWriteAndSave);

// Opening a store with state.range(0) keys: integrity check, schema check and reading it all.
void BM_SettingsOpen(benchmark::State& state) {
  BenchFolder folder;
  Fill(*engine::SettingsStore::Open(folder.File()), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto store = engine::SettingsStore::Open(folder.File());
    benchmark::DoNotOptimize(store->Keys().size());
  }
}
BENCHMARK(BM_SettingsOpen)->Arg(500);

}  // namespace
