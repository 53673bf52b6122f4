// A change of language as a player makes it: the code stored, the language file read and (for
// Arabic and Farsi) shaped, and every panel of the scene relabelled, each setting the fonts of
// its text widgets and writing its texts. The panels are the seven of the options, pop-ups and
// menus, with their widgets. Target: under 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/TextSturuktua.h"
#include "game/state/GlobalVariables.h"

namespace {

namespace fs = std::filesystem;
const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);

// A language panel as they are made: its widgets remembered with their design fonts on the
// first relabelling, then fonts and texts set on every one.
class BenchPanel : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> widgets;
  std::vector<game::TextSturuktua> listTextStructura;

  void OnLanguageChange() {
    if (listTextStructura.empty())
      for (const auto& widget : widgets) listTextStructura.emplace_back(widget.Get());
    for (const game::TextSturuktua& entry : listTextStructura) entry.SetFont();
    std::size_t position = 0;
    for (const auto& widget : widgets)
      widget->SetText(game::LanguageManager::Text(position++ % game::kInterfaceTextCount));
  }
};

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

struct MenuScene {
  engine::World world;
  game::LanguageManager* manager = nullptr;

  explicit MenuScene(std::shared_ptr<engine::SettingsStore> store) {
    auto resources = std::make_shared<engine::Resources>();
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    world.SetResources(resources);
    world.SetSettings(std::move(store));
    engine::RegisterEngineComponents(world.Registry());
    game::RegisterGameComponents(world.Registry());
    world.Registry().Register<BenchPanel>("BenchPanel", [](engine::ClassBuilder<BenchPanel>& c) {
      c.Op("OnLanguageChange", &BenchPanel::OnLanguageChange);
    });
    world.BeginBatch();
    engine::GameObject* holder = world.CreateObject("LanguageManager");
    manager = holder->AddComponent<game::LanguageManager>();
    manager->fallBackFont = "Fonts/DejaVuSans";
    manager->koreanFont = "Fonts/NanumGothic";
    engine::GameObject* canvas = world.CreateObject("Canvas");
    // The widgets of the start-language, name, options, end-menu and share panels, and the
    // two pop-ups that have none.
    for (int widgets : {1, 1, 4, 3, 1, 0, 0}) {
      engine::GameObject* panel = world.CreateObject(
          "Panel" + std::to_string(manager->arrAllMeniWithLanguage.size()), canvas);
      auto* relabel = panel->AddComponent<BenchPanel>();
      for (int i = 0; i < widgets; ++i) {
        auto* text =
            world.CreateObject("Text" + std::to_string(i), panel)->AddComponent<engine::Text>();
        text->SetFont("Fonts/DejaVuSans-Bold");
        relabel->widgets.push_back(text->GetRef<engine::Text>());
      }
      manager->arrAllMeniWithLanguage.push_back(panel->GetRef());
    }
    world.EndBatch();
    world.Step(1.0 / 60);
  }
};

// Each iteration changes to the language and back to English, so every change reads a file.
void ChangeBackAndForth(benchmark::State& state, MenuScene& scene, const std::string& code) {
  engine::World::Scope entered(scene.world);
  for (auto _ : state) {
    scene.manager->SetChangeLanguageSceneMenu(code);
    scene.manager->SetChangeLanguageSceneMenu("_usa");
  }
  state.counters["per change"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ChangeLanguage(benchmark::State& state, const char* code) {
  MenuScene scene(engine::SettingsStore::InMemory());
  ChangeBackAndForth(state, scene, code);
}
BENCHMARK_CAPTURE(BM_ChangeLanguage, French, "_fr");
BENCHMARK_CAPTURE(BM_ChangeLanguage, Arabic, "_ar");
BENCHMARK_CAPTURE(BM_ChangeLanguage, Farsi, "_ir");

// The same with the store saved to its file on every change, as the game does.
void BM_ChangeLanguageSaved(benchmark::State& state, const char* code) {
  BenchFolder folder;
  MenuScene scene(
      std::shared_ptr<engine::SettingsStore>(engine::SettingsStore::Open(folder.File())));
  ChangeBackAndForth(state, scene, code);
}
BENCHMARK_CAPTURE(BM_ChangeLanguageSaved, Arabic, "_ar");

}  // namespace
