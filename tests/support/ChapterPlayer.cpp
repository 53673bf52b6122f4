#include "tests/support/ChapterPlayer.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace testing_support {
namespace {

const std::string kTalk = "Canvas/Panel/Talk/";
const std::string kNext = kTalk + "TexBoxPlace/ButtonNext";
const std::string kEndOfLine = kTalk + "TexBoxPlace/ButtonEOL";
// A full-screen moment takes every touch while it shows; it goes by itself.
const std::string kMoment = kTalk + "Moment/Picture";
const std::regex kSpeakerBox("^Canvas/Panel/Talk/([^/]+)/HolderTexBox/PositionTexBox/TexBox/Text$");
const std::regex kAnswer("^Canvas/Panel/Talk/Choiceser/Buttons/Answer[0-9]$");
const std::regex kActor("^Canvas/Panel/Talk/(Actor_[^/]+)(/.*)?$");
const std::regex kOption("^Canvas/Panel/Talk/ChoiceserHairClothes/Buttons/Option[0-9]$");

class Player {
 public:
  Player(HeadlessSession& game, const PlayRules& rules) : game(game), rules(rules) {}

  ChapterPlay Play() {
    Run("log on");
    for (int step = 0; step < rules.mostSteps; ++step) {
      Watch(rules.lineSeconds);
      std::vector<ShownObject> screen = LookUntilTyped();
      std::string scene = ActiveScene();
      if (play.scenes.empty() || play.scenes.back() != scene) play.scenes.push_back(scene);
      play.lastScreen = screen;
      if (scene == "EndMenu") return play;
      if (!PressableOnScreen(screen, kEndOfLine)) RememberLine(scene, screen);
      if (rules.until && rules.until(play, screen)) {
        play.putDown = true;
        return play;
      }
      if (!game.Running()) return Stop("the game ended");
      if (!Act(scene, screen)) return Stop("nothing to tap in " + scene);
    }
    return Stop("still reading after " + std::to_string(rules.mostSteps) + " steps");
  }

 private:
  HeadlessSession& game;
  const PlayRules& rules;
  ChapterPlay play;
  size_t questionsAsked = 0;

  std::vector<std::string> Run(const std::string& command) {
    std::vector<std::string> out;
    for (std::string& line : game.Run(command)) {
      if (line.rfind("[info] ", 0) == 0 || line.rfind("[warning] ", 0) == 0 ||
          line.rfind("[error] ", 0) == 0)
        play.log.push_back(std::move(line));
      else
        out.push_back(std::move(line));
    }
    return out;
  }

  std::vector<ShownObject> Look() { return ParseDump(Run("dump")); }

  // The player keeps an eye on the screen while waiting, so a line that moves on by itself
  // (the end of a moment goes on with the story) is read too.
  void Watch(double seconds) {
    constexpr double kGlance = 0.5;
    for (double waited = 0; waited + 1e-9 < seconds; waited += kGlance) {
      Run("wait " + std::to_string(std::min(kGlance, seconds - waited)));
      std::vector<ShownObject> screen = Look();
      if (!PressableOnScreen(screen, kEndOfLine)) RememberLine(ActiveScene(), screen);
    }
  }

  // A long line takes its time; the player waits for it, or cuts it short.
  std::vector<ShownObject> LookUntilTyped() {
    std::vector<ShownObject> screen = Look();
    for (int more = 0; more < 10 && PressableOnScreen(screen, kEndOfLine); ++more) {
      Run(rules.tapEndOfLine && !FindShown(screen, kMoment) ? "tap " + kEndOfLine : "wait 2");
      screen = Look();
    }
    return screen;
  }

  std::string ActiveScene() {
    for (const std::string& line : Run("scene")) {
      std::istringstream words(line);
      std::string verb, name;
      if (words >> verb >> name && verb == "scene") return name;
    }
    return "";
  }

  ChapterPlay Stop(const std::string& why) {
    std::ostringstream s;
    s << why << "; on screen:\n";
    for (const ShownObject& shown : play.lastScreen)
      s << "  " << shown.path << (shown.text ? " \"" + *shown.text + "\"" : "")
        << (shown.buttonOn ? " [button]" : "") << "\n";
    play.stuck = s.str();
    return play;
  }

  int NextAnswer(size_t offered) {
    int wanted = questionsAsked < rules.answers.size() ? rules.answers[questionsAsked] : 0;
    ++questionsAsked;
    return std::min(wanted, static_cast<int>(offered) - 1);
  }

  static std::vector<std::string> ActorsOnStage(const std::vector<ShownObject>& screen) {
    std::vector<std::string> actors;
    for (const ShownObject& shown : screen) {
      std::smatch m;
      if (std::regex_match(shown.path, m, kActor) && (actors.empty() || actors.back() != m[1]))
        actors.push_back(m[1]);
    }
    return actors;
  }

  void RememberLine(const std::string& scene, const std::vector<ShownObject>& screen) {
    for (const ShownObject& shown : screen) {
      std::smatch m;
      if (!shown.text || !std::regex_match(shown.path, m, kSpeakerBox)) continue;
      PlayedLine line{scene, m[1], *shown.text, ActorsOnStage(screen)};
      const bool again = !play.lines.empty() && play.lines.back().scene == line.scene &&
                         play.lines.back().speaker == line.speaker &&
                         play.lines.back().text == line.text;
      if (!again) play.lines.push_back(line);
    }
  }

  std::string TextOf(const std::vector<ShownObject>& screen, const std::string& path) {
    const ShownObject* shown = FindShown(screen, path);
    return shown && shown->text ? *shown->text : "";
  }

  bool Choose(const std::string& scene, const std::vector<ShownObject>& screen,
              const std::regex& which, const std::string& labelBelow, bool hairClothes) {
    std::vector<std::string> buttons;
    for (const ShownObject& shown : screen)
      if (shown.buttonOn && std::regex_match(shown.path, which)) buttons.push_back(shown.path);
    if (buttons.empty()) return false;
    OfferedChoice choice;
    choice.scene = scene;
    choice.hairClothes = hairClothes;
    choice.question = TextOf(screen, kTalk + "Choiceser/TextHolder/TexBox/Text");
    // A question that opens its panel at once is read there, not in the speaker's box. (A
    // typed right-to-left line ends with a line break, the same text set at once does not.)
    auto sameText = [](std::string a, std::string b) {
      while (!a.empty() && a.back() == '\n') a.pop_back();
      while (!b.empty() && b.back() == '\n') b.pop_back();
      return a == b;
    };
    if (!choice.question.empty() &&
        (play.lines.empty() || !sameText(play.lines.back().text, choice.question)))
      play.lines.push_back({scene, "Choiceser", choice.question});
    for (const std::string& button : buttons)
      choice.labels.push_back(TextOf(screen, button + labelBelow));
    choice.chosen = NextAnswer(buttons.size());
    play.choices.push_back(choice);
    Run("tap " + buttons[static_cast<size_t>(choice.chosen)]);
    if (hairClothes) {
      // The choice is tried on first; the confirm button shows once something is picked.
      Run("wait 1");
      Run("tap " + kTalk + "ChoiceserHairClothes/OK");
    }
    return true;
  }

  bool Act(const std::string& scene, const std::vector<ShownObject>& screen) {
    if (FindShown(screen, kMoment)) {
      Run("wait 2");
      return true;
    }
    if (Choose(scene, screen, kAnswer, "/Text", false)) return true;
    if (Choose(scene, screen, kOption, "/Image/Text", true)) return true;
    // A moment over the stage that waits to be tapped away comes first: it lies over the
    // next button. The one drawn last is on top. A picture's share button shares it and
    // leaves it there, so the reader taps the picture itself.
    for (auto it = screen.rbegin(); it != screen.rend(); ++it) {
      if (it->buttonOn && it->path.rfind(kTalk, 0) == 0 &&
          it->path.rfind(kTalk + "TexBoxPlace/", 0) != 0 && !it->path.ends_with("/ButtonShare")) {
        Run("tap " + it->path);
        return true;
      }
    }
    if (PressableOnScreen(screen, kNext)) {
      Run("tap " + kNext);
      return true;
    }
    return false;
  }
};

}  // namespace

std::vector<std::string> ChapterPlay::LogLines(const std::string& level) const {
  std::vector<std::string> lines;
  for (const std::string& line : log)
    if (line.rfind(level, 0) == 0) lines.push_back(line);
  return lines;
}

ChapterPlay PlayToEndOfChapter(HeadlessSession& game, const PlayRules& rules) {
  return Player(game, rules).Play();
}

}  // namespace testing_support
