/*
 * Checks the actions attached to one place of a story file and adds what is wrong to the context's
 * report. CheckActions looks up each name in the action table, compares the parameter counts and
 * hands the parameters one by one to ParameterProblem, which answers with a message or an empty
 * text. Problems from one call share the resource and line the caller gave.
 */
#include "app/checker/ActionChecks.h"

#include "engine/base/Numbers.h"
#include "game/playback/ActionTable.h"
#include "game/sound/SoundTables.h"
#include "game/story/XmlSource.h"

namespace game::checker {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Plural(std::size_t n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// What is wrong with one parameter, or an empty text.
std::string ParameterProblem(ActionParameter kind, const std::string& value,
                             const CheckContext& context) {
  switch (kind) {
    case ActionParameter::Any:
      return {};
    case ActionParameter::PlaySound:
      return sound::FindPlayName(value) != nullptr ? "" : "unknown sound or music " + Quoted(value);
    case ActionParameter::StopSound:
      // The stop table is asked first; a name that is found just in the play table is a real
      // sound, so it gets a message of its own instead of "unknown".
      if (sound::FindStopName(value) != nullptr) return {};
      if (sound::FindPlayName(value) != nullptr)
        return "sound " + Quoted(value) + " cannot be stopped";
      return "unknown sound " + Quoted(value);
    case ActionParameter::SceneTarget:
      // The parameter leaves out the prefix: "70b" is looked up as "scene_70b". "Check" passes
      // without a lookup.
      if (value == "Check" || context.sceneNames.contains("scene_" + value)) return {};
      return "next scene " + Quoted(value) + " names no scene of the book";
    case ActionParameter::WholeNumber: {
      int number = 0;
      // Only the success of the parse counts; the number itself is dropped.
      return engine::ParseInt(value, number) ? "" : Quoted(value) + " is not a whole number";
    }
    case ActionParameter::Hairstyle:
      return GlobalEnum::IsMember(GlobalEnum::GetEnumType<HairType>(value))
                 ? ""
                 : "unknown hairstyle " + Quoted(value);
    case ActionParameter::Actor:
      return context.HasActor(value) ? "" : "actor " + Quoted(value) + " is not in the book";
  }
  // Reached when kind matches no case. The switch has no default, so a compiler can warn when a
  // new kind is not handled.
  return {};
}

}  // namespace

void CheckActions(const std::vector<ActionStory>& actions, const std::string& resource, int line,
                  CheckContext& context) {
  for (const ActionStory& action : actions) {
    // An empty piece between two "#" is reported by the reader.
    if (action.function.empty() && action.listParameter.empty()) continue;
    if (action.function.empty()) {
      context.report.Add(resource, line, "action without a name before its parameters");
      continue;
    }
    const ActionEntry* entry = FindAction(action.function);
    if (entry == nullptr) {
      context.report.Add(resource, line, "unknown action " + Quoted(action.function));
      // Without an entry there is no parameter list to compare with.
      continue;
    }
    const std::span<const ActionParameter> parameters = entry->Parameters();
    const std::size_t wanted = parameters.size();
    const std::size_t given = action.listParameter.size();
    if (given != wanted) {
      context.report.Add(resource, line,
                         "action " + Quoted(action.function) + " takes " +
                             Plural(wanted, "parameter") + ", not " + std::to_string(given));
    }
    // A wrong count does not end the check: the parameters both sides have are still examined.
    // With 2 wanted and 1 given, that is index 0 alone.
    for (std::size_t i = 0; i < std::min(wanted, given); ++i) {
      const std::string problem = ParameterProblem(parameters[i], action.listParameter[i], context);
      if (!problem.empty()) {
        context.report.Add(resource, line, action.function + ": " + problem);
      }
    }
  }
}

}  // namespace game::checker
