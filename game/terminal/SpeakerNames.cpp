/*
 * Reduces a story line's actor to a readable name, testing for the player before anything else.
 */
#include "game/terminal/SpeakerNames.h"

#include <cctype>

namespace game {
namespace {

// The third letter must be a capital, so "Melissa" is not taken for the player.
bool IsPlayer(const std::string& actor) {
  if (actor == "Me" || actor == "me") return true;
  // The player with someone beside her.
  return actor.size() > 2 && actor.starts_with("Me") &&
         std::isupper(static_cast<unsigned char>(actor[2]));
}

}  // namespace

std::string SpeakerName(const std::string& actor, const std::string& playerName) {
  if (IsPlayer(actor)) return playerName.empty() ? "Me" : playerName;
  if (actor.starts_with("Narator") || actor == "SMS") return "";
  constexpr std::string_view kPhone = "_Phone";
  // An actor that is only "_Phone" stays whole.
  if (actor.ends_with(kPhone) && actor.size() > kPhone.size())
    return actor.substr(0, actor.size() - kPhone.size());
  return actor;
}

}  // namespace game
