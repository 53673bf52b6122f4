/*
 * Checks how an action string is cut into a function name and parameters, and how enum names
 * become values and back. Malformed input does not throw here: it leaves a usable object or an
 * out-of-range value plus an error in the log, so the tests compare the captured log as well as
 * the result. A LogCapture has to exist before the call whose messages it is to hold.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/story/ActionStory.h"
#include "game/story/GlobalEnum.h"

namespace game {
namespace {

using engine::LogLevel;

struct ActionCase {
  std::string text;
  std::string function;
  std::vector<std::string> parameters;
  std::vector<std::string> errors;
};

TEST(ActionStory, SplitsNameAndParametersAtEveryUnderscore) {
  // Empty pieces count as parameters: "A__B" has nothing between its underscores and so gives ""
  // and "B", while "Trailing_" gives a single "". Blanks are kept too. A text without an
  // underscore logs an error but still sets the function name.
  const std::vector<ActionCase> cases = {
      {"NextScene_70b", "NextScene", {"70b"}, {}},
      {"AnalitcStoryItem_12_3", "AnalitcStoryItem", {"12", "3"}, {}},
      {"A__B", "A", {"", "B"}, {}},
      {"Clock_ 8 ", "Clock", {" 8 "}, {}},
      {"Trailing_", "Trailing", {""}, {}},
      {"ShowChoiceser", "ShowChoiceser", {}, {"Action bez parametara: ShowChoiceser"}},
      {"", "", {}, {"Action prazana string."}},
  };
  for (const ActionCase& c : cases) {
    engine::LogCapture log;
    const ActionStory action(c.text);
    EXPECT_EQ(action.function, c.function) << c.text;
    EXPECT_EQ(action.listParameter, c.parameters) << c.text;
    EXPECT_EQ(log.Errors(), c.errors) << c.text;
  }
}

TEST(ActionStory, SettingAgainReplacesTheAction) {
  engine::LogCapture log;
  ActionStory action("Love_1_2");
  action.SetAction("Music_Calm");
  EXPECT_EQ(action.function, "Music");
  EXPECT_EQ(action.listParameter, std::vector<std::string>{"Calm"});
  action.SetAction("");
  EXPECT_TRUE(action.function.empty());
  EXPECT_TRUE(action.listParameter.empty());
}

TEST(GlobalEnum, FindsMembersByExactNameAndFlagsUnknownNames) {
  engine::LogCapture log;
  EXPECT_EQ(GlobalEnum::GetEnumType<StoryItemType>("ChoicesHairClothes"),
            StoryItemType::ChoicesHairClothes);
  EXPECT_EQ(GlobalEnum::GetEnumType<ActorEmotion>("Anger"), ActorEmotion::Anger);
  EXPECT_EQ(GlobalEnum::GetEnumType<ChapterStatus>("Promotion"), ChapterStatus::Promotion);
  EXPECT_EQ(GlobalEnum::GetEnumType<HairType>("Straight"), HairType::Straight);
  EXPECT_EQ(GlobalEnum::GetEnumType<ActorType>("Other"), ActorType::Other);
  EXPECT_TRUE(log.Errors().empty());

  // Unknown names give the member count: the value just past the last member.
  auto pastTheLast = [](auto value) {
    using E = decltype(value);
    // ChapterStatus has five members, so "lock", with its small l, gives 5, while 4 cast back must
    // still be a member.
    const auto count = static_cast<int>(EnumNames<E>::names.size());
    return static_cast<int>(value) == count && !GlobalEnum::IsMember(value) &&
           GlobalEnum::IsMember(static_cast<E>(count - 1));
  };
  EXPECT_TRUE(pastTheLast(GlobalEnum::GetEnumType<ActorEmotion>("Happy")));
  EXPECT_TRUE(pastTheLast(GlobalEnum::GetEnumType<ChapterStatus>("lock")));
  EXPECT_TRUE(pastTheLast(GlobalEnum::GetEnumType<StoryItemType>("")));
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"GetEnumType : _Happy_", "GetEnumType : _lock_",
                                                    "GetEnumType : __"}));
  EXPECT_EQ(GlobalEnum::GetEnumName(StoryItemType::ChoicesHairClothes), "ChoicesHairClothes");
}

}  // namespace
}  // namespace game
