#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The enumerations the whole game shares. Values are stored as 32-bit ints in the settings
// store and compared with member names read from the story files.
struct GlobalEnum {
  enum class StoryItemType : std::int32_t {
    Narator = 0,
    StoryLine = 1,
    Choices = 2,
    Response = 3,
    ChoicesHairClothes = 4,
    TheEnd = 5
  };
  enum class ActorEmotion : std::int32_t {
    Neutral = 0,
    Joy = 1,
    Surprise = 2,
    Contempt = 3,
    Sadness = 4,
    Anger = 5
  };
  enum class ActorType : std::int32_t { Narator = 0, Me = 1, Other = 2 };
  enum class ChapterStatus : std::int32_t {
    Unlock = 0,
    FreeToUnlock = 1,
    Lock = 2,
    End = 3,
    Promotion = 4
  };
  enum class HairType : std::int32_t {
    Loose = 0,
    Braid = 1,
    Curls = 2,
    Ponytail = 3,
    Hipsta = 4,
    Bun = 5,
    Ombre = 6,
    Straight = 7
  };

  // The member of E named exactly `type`. An unknown name logs an error and gives the member
  // count, a value outside the enumeration, so the caller can tell it apart.
  template <typename E>
  static E GetEnumType(std::string_view type);

  // The member's name, or its number when it is no member (for log lines).
  template <typename E>
  static std::string GetEnumName(E value);

  template <typename E>
  static bool IsMember(E value);
};

using StoryItemType = GlobalEnum::StoryItemType;
using ActorEmotion = GlobalEnum::ActorEmotion;
using ActorType = GlobalEnum::ActorType;
using ChapterStatus = GlobalEnum::ChapterStatus;
using HairType = GlobalEnum::HairType;

// Member names in declaration order; the position of a name is its value.
template <typename E>
struct EnumNames;

template <>
struct EnumNames<StoryItemType> {
  static constexpr std::array<std::string_view, 6> names{
      "Narator", "StoryLine", "Choices", "Response", "ChoicesHairClothes", "TheEnd"};
};
template <>
struct EnumNames<ActorEmotion> {
  static constexpr std::array<std::string_view, 6> names{"Neutral",  "Joy",     "Surprise",
                                                         "Contempt", "Sadness", "Anger"};
};
template <>
struct EnumNames<ActorType> {
  static constexpr std::array<std::string_view, 3> names{"Narator", "Me", "Other"};
};
template <>
struct EnumNames<ChapterStatus> {
  static constexpr std::array<std::string_view, 5> names{"Unlock", "FreeToUnlock", "Lock", "End",
                                                         "Promotion"};
};
template <>
struct EnumNames<HairType> {
  static constexpr std::array<std::string_view, 8> names{"Loose",  "Braid", "Curls", "Ponytail",
                                                         "Hipsta", "Bun",   "Ombre", "Straight"};
};

namespace detail {
void LogUnknownEnumName(std::string_view type);
}

template <typename E>
E GlobalEnum::GetEnumType(std::string_view type) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == type) return static_cast<E>(i);
  }
  detail::LogUnknownEnumName(type);
  return static_cast<E>(names.size());
}

template <typename E>
std::string GlobalEnum::GetEnumName(E value) {
  if (IsMember(value)) return std::string(EnumNames<E>::names[static_cast<std::size_t>(value)]);
  return std::to_string(static_cast<std::int32_t>(value));
}

template <typename E>
bool GlobalEnum::IsMember(E value) {
  const auto number = static_cast<std::int32_t>(value);
  return number >= 0 && static_cast<std::size_t>(number) < EnumNames<E>::names.size();
}

}  // namespace game
