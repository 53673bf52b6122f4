/*
 * Carries a story scene from its first line to the change of scene. Awake gathers components and
 * settings; Start has the book read the scene and schedules StartStory. After that the book's
 * cursor is the state that counts: StartStory and Next pass its current line to Show, which
 * presents it or, for a null line, opens a question, moves to the next item or ends the scene. The
 * ending falls from EndOfScene to EndOfChapter to EndOfStory, and stops at the first level that
 * has something to follow.
 */
#include "game/playback/StoryManager.h"

#include "engine/base/Fault.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/media/PictureSheet.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "game/playback/ActionManager.h"
#include "game/playback/ScenaControler.h"
#include "game/playback/TextBox.h"
#include "game/shell/MenuManager.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

// A null component gives an empty Ref, so the result of a lookup can be passed in untested and the
// test left to the place of use.
template <class T>
engine::Ref<T> RefOf(T* component) {
  return component ? component->template GetRef<T>() : engine::Ref<T>();
}

// The pointer is borrowed from GlobalVariables and may be null. Each method fetches it anew and
// tests it; do not store it.
StoryBook* Book() { return GlobalVariables::storyBook().get(); }

}  // namespace

void StoryManager::Awake() {
  engine::World& world = GetWorld();
  if (engine::GameObject* canvas = world.Find("Canvas", true))
    _menuManager = RefOf(canvas->GetComponent<MenuManager>());
  _actorManager = RefOf(GetComponent<ActorManager>());
  _actionManager = RefOf(GetComponent<ActionManager>());
  if (engine::GameObject* cover = world.Find("Canvas/Panel/Talk/BlackCoverChoiceser", true))
    _blackCoverChoiceser = cover->GetRef();
  // Must come before the panel lookups below, which use the choiceser references it fills. Run
  // later, it would leave the text holder unset and the OK button as the scene has it.
  ReadSettings();
  if (engine::GameObject* panel = choiceser.Get())
    if (engine::GameObject* holder = panel->Find("TextHolder"))
      choiceserTextHolder = holder->GetRef();
  if (engine::GameObject* panel = choiceserHairClothes.Get())
    if (engine::GameObject* ok = panel->Find("OK")) ok->SetActive(false);
}

void StoryManager::ReadSettings() {
  const engine::Node& node = Settings();
  engine::World& world = GetWorld();
  // An unresolved path gives a warning and an empty reference. The button lists still store that
  // reference, so positions hold: if the third path is wrong, index 2 is empty and the fourth
  // button stays at index 3.
  auto object = [&](const std::string& path) -> engine::Ref<engine::GameObject> {
    engine::GameObject* found = world.ResolvePath(GetGameObject(), path);
    if (found == nullptr) engine::Log::Warning(Describe() + ": no object " + path);
    return found ? found->GetRef() : engine::Ref<engine::GameObject>();
  };
  // A setting that is left out stays an empty reference without a warning; only a path that leads
  // nowhere is logged.
  if (const std::string* path = node.Find("choiceser")) choiceser = object(*path);
  if (const std::string* path = node.Find("choiceserHairClothes"))
    choiceserHairClothes = object(*path);
  for (const engine::Node* entry : node.Children("listBtnAnswers"))
    listBtnAnswers.push_back(object(entry->Get("path")));
  for (const engine::Node* entry : node.Children("listBtnAnswersHairClothes"))
    listBtnAnswersHairClothes.push_back(object(entry->Get("path")));

  const engine::Resources* resources = world.GetResources();
  // Sheets and single pictures go into one flat list in the order of the settings: a sheet of four
  // pictures followed by a single picture puts the latter at index 4.
  for (const engine::Node* entry : node.Children("listAnswerThumbs")) {
    if (resources == nullptr) break;
    if (const std::string* sheet = entry->Find("sheet")) {
      auto pictures = resources->LoadSheet(*sheet);
      if (pictures == nullptr) engine::Log::Warning(Describe() + ": no picture sheet " + *sheet);
      if (pictures != nullptr)
        listAnswerThumbs.insert(listAnswerThumbs.end(), pictures->All().begin(),
                                pictures->All().end());
    } else if (const std::string* path = entry->Find("picture")) {
      auto picture = resources->LoadPicture(*path);
      if (picture == nullptr) engine::Log::Warning(Describe() + ": no picture " + *path);
      if (picture != nullptr) listAnswerThumbs.push_back(picture);
    }
  }
}

void StoryManager::Start() {
  // A box that woke before the director could not register; it is the scene's "TexBox".
  if (!_textBox) {
    for (engine::GameObject* root : GetWorld().Roots())
      if (TextBox* box = root->GetComponentInChildren<TextBox>(true)) {
        _textBox = RefOf(box);
        break;
      }
  }
  // The box finds its two buttons in its own Awake, so they are connected here and not in
  // RegisterTextBox, which the box calls from that same Awake.
  if (TextBox* box = _textBox.Get()) ConnectTextBoxButtons(*box);
  StoryBook* book = Book();
  if (book == nullptr) {
    engine::Log::Error("StoryManager: no story book to play");
    return;
  }
  // The scene has to be read before StartStory asks for the current line. The delayed call goes by
  // name, so the string must keep matching the operation.
  book->ReadCurrentScene();
  Invoke("StartStory", kStartDelay);
}

void StoryManager::RegisterTextBox(TextBox& box) { _textBox = RefOf(&box); }

// The box moves from speaker to speaker, so a binding by object path would lose it; its
// end-of-line and next buttons, which stay put, are connected to it here instead.
void StoryManager::ConnectTextBoxButtons(TextBox& box) {
  // The listeners hold a Ref by value and test it at each press. Capturing the box parameter by
  // reference would leave them dangling if the box went away before its buttons.
  engine::Ref<TextBox> ref = RefOf(&box);
  if (engine::Button* endOfLine = box.btnEndOfLine.Get())
    endOfLine->AddListener([ref] {
      if (TextBox* b = ref.Get()) b->EndOfLine();
    });
  if (engine::Button* next = box.btnNext.Get())
    next->AddListener([ref] {
      if (TextBox* b = ref.Get()) b->Next();
    });
}

void StoryManager::StartStory() {
  if (StoryBook* book = Book()) Show(book->GetCurrentLine());
}

// A null line is a normal input here: it means the current item has no line to present at the
// cursor.
void StoryManager::Show(const Line* line) {
  StoryBook* book = Book();
  if (book == nullptr) return;
  // Items without a line to show are passed over until one has one, or the scene ends.
  while (line == nullptr) {
    // Read again on each pass, because GetNextStoryItem below changes the current item. A question
    // without its question line is treated like any used-up item and passed over.
    StoryItemType type = book->GetCurrentType();
    // A question without its question line was reported when the scene was read.
    const bool askable = book->GetCurrentQuestion() != nullptr;
    if (type == StoryItemType::Choices && askable) {
      ShowChoiceser();
      return;
    }
    if (type == StoryItemType::ChoicesHairClothes && askable) {
      ShowChoiceserHairClothes();
      return;
    }
    engine::Log::Info("dosli smo do kraja, treba preci na sledeci StoryItem");
    if (book->GetNextStoryItem() == nullptr) {
      EndOfScene();
      return;
    }
    line = book->GetCurrentLine();
  }
  Present(*line);
}

void StoryManager::Present(const Line& shown) {
  // A copy: the actions may move the cursor or reread the scene under the line.
  const Line line = shown;
  TextBox* box = _textBox.Get();
  // The box gets the line before the stage is told of it: AnimScaleFinish types whatever _line
  // holds, so the other order could type the previous line.
  if (box != nullptr) box->_line = line;
  ActorManager* stage = _actorManager.Get();
  if (stage != nullptr) stage->SetActor(line);
  // No speaker on stage means no typing and no next button: the line is shown at once so
  // that reading goes on (the stage has logged the missing actor for the author).
  if (box != nullptr && (stage == nullptr || stage->GetActor(line.actor) == nullptr)) {
    // SetText also stops a typing routine still running from an earlier line, which would
    // otherwise write over this text.
    box->SetText(line.textLine);
    ShowNextButton(true);
  }
  // An action that fails ends the line's actions with an error line; the line itself is still
  // presented to its end.
  if (ActionManager* actions = _actionManager.Get())
    engine::Guarded("Actions of the line \"" + line.textLine + "\"", [&] {
      for (const ActionStory& action : line.actions) actions->DoAction(action);
    });
  if (line.textLine == "THE END !!!") ShowNextButton(false);
}

void StoryManager::Next() {
  StoryBook* book = Book();
  if (book == nullptr) return;
  // Only the cursor moves here. If no line is found at the new place, Show gets null and decides
  // what follows.
  book->SetCurrentLine(book->GetCurrentNumOfLine() + 1);
  Show(book->GetCurrentLine());
}

// Shows the first line at once, without the delay that Start uses.
void StoryManager::ResetStory() {
  GlobalVariables::ResetStory();
  StartStory();
}

void StoryManager::EndOfScene() {
  engine::Log::Info("dosli smo do kraja, treba preci na sledecu scenu");
  // With the button gone, the reader cannot ask for another line while the scene is being left.
  ShowNextButton(false);
  if (ActorManager* stage = _actorManager.Get()) stage->CloseAll();
  StoryBook* book = Book();
  if (book != nullptr && book->GetNextScene() != nullptr) {
    // The return stands outside the test: without a controller the story stops here with the
    // logged error and does not go on to EndOfChapter.
    if (ScenaControler* scenes = GetScenaControler()) scenes->GoToNextScene();
    return;
  }
  EndOfChapter();
}

void StoryManager::EndOfChapter() {
  engine::Log::Info("dosli smo do kraja chaptera, treba preci na sledeci");
  StoryBook* book = Book();
  if (book != nullptr && book->GetNextChapter() != nullptr) {
    if (ScenaControler* scenes = GetScenaControler()) scenes->GoToEndMenu();
    return;
  }
  EndOfStory();
}

// Reached when no chapter follows. From any scene but "MainMenu" it goes to the end menu and
// leaves the story state alone; in "MainMenu" it resets the story first and then asks for the next
// scene.
void StoryManager::EndOfStory() {
  engine::Log::Info("dosli smo do kraja price, treba preci na sledecu aplikaciju");
  ScenaControler* scenes = GetScenaControler();
  if (GetWorld().Scenes().ActiveSceneName() != "MainMenu") {
    if (scenes) scenes->GoToEndMenu();
    return;
  }
  GlobalVariables::ResetStory();
  if (scenes) scenes->GoToNextScene();
}

void StoryManager::ShowNextButton(bool shown) {
  TextBox* box = _textBox.Get();
  if (box != nullptr && box->btnNext) box->btnNext->GetGameObject().SetActive(shown);
}

// Searched for on each call and not kept. The missing controller is logged here, so callers need
// only skip their step on null.
ScenaControler* StoryManager::GetScenaControler() const {
  engine::GameObject* canvas = GetWorld().Find("Canvas", true);
  ScenaControler* scenes = canvas ? canvas->GetComponent<ScenaControler>() : nullptr;
  if (scenes == nullptr)
    engine::Log::Error("StoryManager: no ScenaControler on Canvas to change the scene");
  return scenes;
}

}  // namespace game
