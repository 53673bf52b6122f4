// Headless command scripts are typed by people and made by tools, so the command language must
// survive any bytes: the input's lines run one by one against a small interface, and any text
// written with the language's own quoting reads back as that text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

void RoundTrip(std::string_view text) {
  const std::string word(text);
  std::optional<engine::CommandLine> one = engine::ParseCommandLine("type " + engine::Quote(word));
  if (!one || !one->error.empty() || !one->firstQuoted || one->words.size() != 1 ||
      one->words[0] != word)
    __builtin_trap();
  // Two quoted words with a comment after them.
  const std::string line = "tap " + engine::Quote(word) + "\t" + engine::Quote(word) + " # end";
  std::optional<engine::CommandLine> two = engine::ParseCommandLine(line);
  if (!two || !two->error.empty() || two->words.size() != 2 || two->words[0] != word ||
      two->words[1] != word)
    __builtin_trap();
  // What an error line repeats stays one line and short.
  const std::string echoed = engine::EchoText(word);
  if (echoed.find_first_of("\n\r") != std::string::npos ||
      echoed.size() > 4 * 4 * engine::kEchoedCharacters + 3)
    __builtin_trap();
}

// A screen with a labelled button and an input field, as the host's commands expect.
void MakeInterface(engine::World& world) {
  engine::GameObject* canvas = world.CreateObject("Canvas");
  canvas->GetTransform().MakeRect();
  canvas->AddComponent("Canvas");
  canvas->AddComponent<engine::EventDispatcher>();
  engine::GameObject* play = world.CreateObject("Play", canvas);
  play->GetTransform().MakeRect();
  play->AddComponent("Image");
  play->AddComponent<engine::Button>();
  engine::GameObject* label = world.CreateObject("Label", play);
  label->GetTransform().MakeRect();
  label->AddComponent<engine::Text>()->SetText("Play now");
  engine::GameObject* name = world.CreateObject("Name", canvas);
  name->GetTransform().MakeRect();
  name->AddComponent("Image");
  name->AddComponent<engine::InputField>();
}

// Waits that run for long are covered by the tests; here they would only take time.
bool Quick(const engine::CommandLine& command) {
  return (command.verb != "wait" && command.verb != "frames") || command.rest.size() <= 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  RoundTrip(input);

  engine::World world;
  engine::RegisterEngineComponents(world.Registry());
  world.SetSettings(engine::SettingsStore::InMemory());
  world.GetPlatform().SetNativeSide(std::make_shared<engine::RecordingNativeSide>());
  MakeInterface(world);
  std::ostringstream out, err;
  engine::HeadlessHost host(world, 60, out, err);
  std::string_view rest = input;
  for (int number = 1; !rest.empty() && number <= 32 && !host.Stopped(); ++number) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    std::optional<engine::CommandLine> command = engine::ParseCommandLine(line);
    if (command && !Quick(*command)) continue;
    const size_t before = err.str().size();
    const bool ok = host.RunLine(line, number);
    // A failed command says why, in one line that names it.
    const std::string said = err.str().substr(before);
    if (!ok && (!said.starts_with("error: line " + std::to_string(number) + ": ") ||
                said.find('\n') != said.size() - 1))
      __builtin_trap();
  }
  return 0;
}
