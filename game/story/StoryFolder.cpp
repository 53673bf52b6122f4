/*
 * Ties everything under "XML/" to whichever resource folder holds the book at Parser::kBookPath.
 */
#include "game/story/StoryFolder.h"

#include <string>

#include "engine/storage/Resources.h"
#include "game/story/Parser.h"

namespace game {

void KeepStoryTogether(engine::Resources& resources) {
  resources.KeepTogether("XML/", std::string(Parser::kBookPath));
}

}  // namespace game
