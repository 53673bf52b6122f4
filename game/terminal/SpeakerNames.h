#pragma once

#include <string>

namespace game {

// The name a line's speaker goes by when the line is read as text: the player's own name for
// the player ("Me", and "Me" with someone, as "MeMichael"), none for a narrator ("Narator",
// "Narator_Clock", ...) and for a phone's text message (the message names its sender), a
// phone call's speaker without "_Phone", and anyone else by the story book's name.
std::string SpeakerName(const std::string& actor, const std::string& playerName);

}  // namespace game
