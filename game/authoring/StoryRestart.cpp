/*
 * Applies a changed file to the running game, with a separate path for each kind. The shared state
 * is the StoryBook held by GlobalVariables: its cursor says what is being read, and its scenes
 * hold items that are cleared to have their file read again. A change is either shown in the
 * running stage through the StoryManager or by loading the engine scene again. Old items are
 * cleared before the new ones are read, so callers should first see ProblemOf return empty.
 */
#include "game/authoring/StoryRestart.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "game/authoring/ChangedFile.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/StoryManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

// The result points into the book, so it must not be kept past BookChanged, which replaces the
// whole book.
StoryScene* FindScene(StoryBook& book, const std::string& chapter, const std::string& name) {
  for (StoryChapter& c : book.listChapter) {
    if (c.name != chapter) continue;
    for (StoryScene& scene : c.listStoryScene) {
      if (scene.nameScene == name) return &scene;
    }
  }
  return nullptr;
}

// The lines of the item at the cursor, as the cursor counts them.
int LineCount(StoryBook& book) {
  StoryItem* item = book.GetCurrentStoryItem();
  if (const auto* lines = dynamic_cast<StoryLine*>(item)) {
    return static_cast<int>(lines->listLines.size());
  }
  auto* choices = dynamic_cast<Choices*>(item);
  if (choices == nullptr) return 0;
  const Response* response = choices->GetResponse(book.GetCurrentAnswerIndex());
  // Until an answer is chosen there is no response, and the question itself counts as one line.
  return response != nullptr ? static_cast<int>(response->listLines.size()) : 1;
}

// A cursor past what the new file holds goes back to the last item and line that are left.
void KeepCursorInside(StoryBook& book, const StoryScene& scene) {
  const int items = static_cast<int>(scene.listStoryItems.size());
  if (items == 0) return;
  // With 5 items left and the cursor on item 7, it moves to item 4, at its first line and with no
  // answer chosen.
  if (book.GetCurrentNumOfStoryItem() >= items) {
    book.SetCurrentStoryItem(items - 1);
    book.SetCurrentLine(0);
    book.SetCurrentAnswerIndex(-1);
  }
  if (auto* choices = dynamic_cast<Choices*>(book.GetCurrentStoryItem())) {
    // The chosen answer is gone from the new file, so the cursor returns to the question.
    if (book.GetCurrentAnswerIndex() >= static_cast<int>(choices->listAnswers.size())) {
      book.SetCurrentAnswerIndex(-1);
      book.SetCurrentLine(0);
    }
  }
  const int lines = LineCount(book);
  if (lines > 0 && book.GetCurrentNumOfLine() >= lines) book.SetCurrentLine(lines - 1);
}

// A question whose panel is open: its answers are on screen, past its question line.
bool ChoicePanelOpen(StoryBook& book) {
  // Once an answer is chosen the type is Response, so a reply being read does not count as an open
  // panel.
  const StoryItemType type = book.GetCurrentType();
  return (type == StoryItemType::Choices || type == StoryItemType::ChoicesHairClothes) &&
         book.GetCurrentNumOfLine() > 0;
}

// Null when the scene shown has no such object or the object has no StoryManager;
// RestartCurrentScene then rebuilds the scene instead.
StoryManager* Director(engine::World& world) {
  engine::GameObject* stage = world.Find("Aplikacija");
  return stage != nullptr ? stage->GetComponent<StoryManager>() : nullptr;
}

bool InStoryScene(engine::World& world) {
  return engine::IsStoryScene(world.Scenes().ActiveSceneName());
}

// The engine scene being shown is built again; a story scene reads its file again and starts
// at the cursor, as a scene does when reading resumes.
void RebuildActiveScene(engine::World& world) {
  std::string name = world.Scenes().ActiveSceneName();
  if (name.empty()) return;
  StoryBook* book = GlobalVariables::storyBook().get();
  if (InStoryScene(world) && book != nullptr) {
    if (StoryScene* scene = book->GetCurrentScene()) {
      scene->listStoryItems.clear();
      // The scene at the cursor wins over the one shown, as the two can differ after BookChanged
      // has put in a new book.
      name = scene->nameScene;
    }
  }
  engine::Log::Info("Reloading scene " + name);
  world.Scenes().LoadScene(name);
}

void RestartCurrentScene(engine::World& world, StoryBook& book, StoryScene& scene) {
  StoryManager* director = Director(world);
  // Decided before the items are cleared, while the book still holds the item at the cursor.
  if (director == nullptr || ChoicePanelOpen(book)) {
    RebuildActiveScene(world);
    return;
  }
  scene.listStoryItems.clear();
  Parser::ReadXMLScene(scene, world.GetResources(), GlobalVariables::strMyLanguage());
  KeepCursorInside(book, scene);
  engine::Log::Info("Restarting " + scene.nameScene + " at item " +
                    std::to_string(book.GetCurrentNumOfStoryItem()) + ", line " +
                    std::to_string(book.GetCurrentNumOfLine()));
  // Drops a start that is still pending, which would otherwise run StartStory a second time.
  director->CancelInvoke("StartStory");
  director->StartStory();
}

void SceneChanged(engine::World& world, const ChangedFile& changed) {
  StoryBook* book = GlobalVariables::storyBook().get();
  if (book == nullptr || changed.language != GlobalVariables::strMyLanguage()) return;
  StoryScene* scene = FindScene(*book, changed.chapter, changed.scene);
  if (scene == nullptr) return;  // not in the book (yet): nothing plays it
  // The cursor and the engine scene shown must both be on this scene; otherwise there is no
  // running stage to restart for it.
  if (InStoryScene(world) && book->GetCurrentScene() == scene &&
      world.Scenes().ActiveSceneName() == scene->nameScene) {
    RestartCurrentScene(world, *book, *scene);
    return;
  }
  scene->listStoryItems.clear();  // read again when it is played
}

void BookChanged(engine::World& world) {
  std::unique_ptr<StoryBook>& book = GlobalVariables::storyBook();
  if (book == nullptr) return;  // no story yet: the menu reads it when it opens
  // The new book is filled completely before the old one is given up, since the cursor is copied
  // across from the old.
  std::unique_ptr<StoryBook> fresh = GlobalVariables::NewStoryBook();
  Parser::ReadXMLBook(*fresh, world.GetResources(), &GlobalVariables::GetChapterStatus);
  // The cursor is carried over as numbers, from chapter down to answer, so it keeps its place in
  // the lists and not the names found there.
  fresh->SetCurrentChapter(book->GetCurrentNumOfChapter());
  fresh->SetCurrentScene(book->GetCurrentNumOfScene());
  fresh->SetCurrentStoryItem(book->GetCurrentNumOfStoryItem());
  fresh->SetCurrentLine(book->GetCurrentNumOfLine());
  fresh->SetCurrentAnswerIndex(book->GetCurrentAnswerIndex());
  // The reference is to the global pointer itself, so this swaps the book for the whole game and
  // destroys the old one.
  book = std::move(fresh);
  RebuildActiveScene(world);
}

void LanguageChanged(engine::World& world, const ChangedFile& changed) {
  if (changed.language != LanguageManager::chosenLanguage()) return;
  if (LanguageManager* manager = LanguageManager::Instance(world)) {
    manager->SetChangeLanguageSceneMenu(changed.language);
  } else {
    // Without a manager in the world, the texts are refreshed through the static call.
    LanguageManager::RefreshTexts(world);
  }
}

}  // namespace

bool StoryReads(const ChangedFile& changed) {
  if (changed.kind != ChangedFile::Kind::Scene) return true;
  StoryBook* book = GlobalVariables::storyBook().get();
  // Before a book exists, no scene file counts as read.
  return book != nullptr && FindScene(*book, changed.chapter, changed.scene) != nullptr;
}

void ApplyChange(engine::World& world, const ChangedFile& changed) {
  switch (changed.kind) {
    case ChangedFile::Kind::Scene:
      SceneChanged(world, changed);
      return;
    case ChangedFile::Kind::Book:
      BookChanged(world);
      return;
    case ChangedFile::Kind::Language:
      LanguageChanged(world, changed);
      return;
    case ChangedFile::Kind::Stage:
      // Whether the scene shown uses the changed file is not checked, so each stage file causes a
      // rebuild.
      RebuildActiveScene(world);
      return;
  }
}

}  // namespace game
