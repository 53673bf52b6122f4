// What the text box's formatting costs per line (English, and Arabic with wrapping and
// shaping), shaping a language file's worth of interface texts, and typing a whole line.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"

namespace {

const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);

std::string Repeat(const std::string& piece, size_t characters) {
  std::string out;
  while (out.size() < characters) out += piece;
  return out;
}

const std::string kEnglish =
    Repeat("****, the ferry leaves at nine and the harbour master wants you on it. ", 200);
const std::string kArabic = Repeat("مرحبا بك في الميناء يا **** ، العبارة تغادر في التاسعة. ", 400);

void BM_FormatLineEnglish(benchmark::State& state) {
  engine::World world;  // the chosen language and the player's name are a world's
  engine::World::Scope entered(world);
  game::LanguageManager::chosenLanguage() = "_usa";
  game::GlobalVariables::strMyName() = "Mira";
  for (auto _ : state) benchmark::DoNotOptimize(game::TextBox::FormatLine(kEnglish));
}
BENCHMARK(BM_FormatLineEnglish);

void BM_FormatLineArabic(benchmark::State& state) {
  engine::World world;
  engine::World::Scope entered(world);
  game::LanguageManager::chosenLanguage() = "_ar";
  game::GlobalVariables::strMyName() = "ميرا";
  for (auto _ : state) benchmark::DoNotOptimize(game::TextBox::FormatLine(kArabic));
}
BENCHMARK(BM_FormatLineArabic);

// About what a language file holds: 29 short texts shaped one after another.
void BM_ShapeInterfaceTexts(benchmark::State& state) {
  const std::string text = "اختر لغة القصة:";
  for (auto _ : state)
    for (int i = 0; i < 29; ++i) benchmark::DoNotOptimize(game::ArabicShaper::Shape(text));
}
BENCHMARK(BM_ShapeInterfaceTexts);

// A text box typing a two-line English line to its end at 60 frames a second.
void BM_TypeWholeLine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::World world;
    engine::World::Scope entered(world);
    game::LanguageManager::chosenLanguage() = "_usa";
    engine::RegisterEngineComponents(world.Registry());
    game::RegisterGameComponents(world.Registry());
    engine::GameObject* box = world.CreateObject("TexBox");
    auto* text = world.CreateObject("Text", box)->AddComponent<engine::Text>();
    auto* textBox = box->AddComponent<game::TextBox>();
    game::Line line;
    line.textLine = kEnglish.substr(0, 70);
    textBox->_line = line;
    state.ResumeTiming();
    textBox->AnimScaleFinish();
    while (textBox->isShowTextProgress) world.Step(1.0 / 60);
    benchmark::DoNotOptimize(text->GetText());
  }
}
BENCHMARK(BM_TypeWholeLine);

}  // namespace
