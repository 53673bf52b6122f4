/*
 * Walks the items of one scene and reports what would go wrong when they are shown. Lines,
 * questions and response lines all pass through Spoken, which checks speaker, emotion picture,
 * actions and text length; answers have their actions and thumbnail checked instead. Missing
 * pictures go through the shared Pictures object, so repeats across scenes and languages end up in
 * one report, while other problems are added directly.
 */
#include "app/checker/SceneChecks.h"

#include "app/checker/ActionChecks.h"
#include "app/checker/SpeechBox.h"
#include "game/story/Choices.h"

namespace game::checker {
namespace {

// The question panel has four answer buttons.
constexpr std::size_t kAnswerButtons = 4;

class SceneFileCheck {
 public:
  SceneFileCheck(const std::string& resource, const std::string& language, CheckContext& context)
      : resource(resource), language(language), context(context) {}

  // Items that are neither StoryLine nor Choices have nothing to check here and are passed over.
  void Item(const StoryItem& item) {
    if (const auto* lines = dynamic_cast<const StoryLine*>(&item)) {
      for (const Line& line : lines->listLines) Spoken(line, kLineRows);
      return;
    }
    const auto* choices = dynamic_cast<const Choices*>(&item);
    if (choices == nullptr) return;
    if (choices->question) Spoken(*choices->question, kQuestionRows);
    for (std::size_t i = 0; i < choices->listAnswers.size(); ++i) {
      const Answer& answer = choices->listAnswers[i];
      CheckActions(answer.actions, resource, answer.sourceLine, context);
      Thumbnail(answer, item.type);
      // Index 4 is the fifth answer, so a list of six is reported once, at the first answer
      // without a button. Choices objects of another item type have no such limit here.
      if (i == kAnswerButtons && item.type == StoryItemType::Choices) {
        Add(answer.sourceLine, "the question panel offers only the first four answers");
      }
    }
    for (const Response& response : choices->listResponses) {
      for (const Line& line : response.listLines) Spoken(line, kLineRows);
    }
  }

 private:
  void Spoken(const Line& line, int rows) {
    const auto actor = context.book.dicActorsData.find(line.actor);
    if (actor == context.book.dicActorsData.end()) {
      // The picture check needs the actor's data and is skipped for an unknown speaker; actions
      // and text length are still checked.
      Add(line.sourceLine, "actor \"" + line.actor + "\" is not in the book");
    } else {
      EmotionPicture(line, actor->second);
    }
    CheckActions(line.actions, resource, line.sourceLine, context);
    if (auto problem = SpeechBoxProblem(line.textLine, language, rows)) {
      Add(line.sourceLine, *problem);
    }
  }

  // Rigged figures blend their faces; narrators have none; everyone else shows a picture.
  void EmotionPicture(const Line& line, const ActorData& actor) {
    if (actor.isRigged || line.actor.find("Narator") != std::string::npos) return;
    if (!GlobalEnum::IsMember(line.emotion)) return;  // the reader has said so
    if (context.pictures.HasEmotionPicture(actor, line.emotion)) return;
    const std::string sheet = "Texture/" + actor.texture;
    // A missing sheet is reported under the sheet's own key, so it counts as one problem instead
    // of one for each emotion picture it should hold.
    if (!context.pictures.HasSheet(sheet)) {
      Missing(sheet, line.sourceLine,
              "no picture sheet " + sheet + " for the emotion pictures of " + actor.name);
      return;
    }
    std::string name = actor.name;
    // The lookup has already failed; this only builds the name for the message. An actor
    // "Mia_Phone" with an emotion named "Sad" is reported as "Mia_Sad". The 6 is the length of
    // "_Phone".
    for (auto at = name.find("_Phone"); at != std::string::npos; at = name.find("_Phone")) {
      name.erase(at, 6);
    }
    name += "_" + GlobalEnum::GetEnumName(line.emotion);
    Missing(sheet + "/" + name, line.sourceLine, "no emotion picture \"" + name + "\" in " + sheet);
  }

  void Thumbnail(const Answer& answer, StoryItemType type) {
    std::string name = answer.tex;
    // The question panel cuts a colour word off: "HeartColor_Red" shows "HeartColor", tinted.
    if (type == StoryItemType::Choices && name.find("Color_") != std::string::npos) {
      name = name.substr(0, name.find('_'));
    }
    if (context.pictures.HasThumbnail(name)) return;
    if (!context.pictures.HasSheet(kAnswerThumbSheet)) {
      Missing(kAnswerThumbSheet, answer.sourceLine,
              std::string("no picture sheet ") + kAnswerThumbSheet + " for the answer thumbnails");
      return;
    }
    // The key holds the name after any colour word is cut off, so answers that differ only in
    // colour share one report.
    Missing(std::string(kAnswerThumbSheet) + "/" + name, answer.sourceLine,
            "no thumbnail \"Thumb_" + name + "\" (or \"" + name + "\") in " + kAnswerThumbSheet);
  }

  void Missing(const std::string& picture, int line, std::string message) {
    context.pictures.ReportMissing(picture, resource, line, std::move(message), context.report);
  }

  void Add(int line, std::string message) {
    context.report.Add(resource, line, std::move(message));
  }

  // These references are not copies: the strings and the context must outlive the check, which
  // lasts only for one CheckSceneContent call.
  const std::string& resource;
  const std::string& language;
  CheckContext& context;
};

}  // namespace

void CheckSceneContent(const StoryScene& scene, const std::string& resource,
                       const std::string& language, CheckContext& context) {
  SceneFileCheck check(resource, language, context);
  for (const auto& item : scene.listStoryItems) check.Item(*item);
}

}  // namespace game::checker
