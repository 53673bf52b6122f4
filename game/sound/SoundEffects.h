#pragma once

// The one list of the sound manager's effects, in declaration order: field, operation suffix
// (Play<Suffix>, Stop<Suffix>), the name of the child object that carries the effect's sound
// player, and what the story's sound actions may do with it by that name (PlayAndStop;
// PlayOnly: only its own Stop operation stops it; NoStoryName: the click sounds). The play and
// stop tables, the fields and the operations are all made from it.
#define AMOURETTE_SOUND_EFFECTS(X)                                       \
  X(clock, Clock, "Clock", PlayAndStop)                                  \
  X(phone, Phone, "Phone", PlayAndStop)                                  \
  X(bell, Bell, "Bell", PlayAndStop)                                     \
  X(money, Money, "Money", PlayOnly)                                     \
  X(calling, Calling, "Calling", PlayAndStop)                            \
  X(doorNock, DoorNock, "DoorNock", PlayAndStop)                         \
  X(doorBell, DoorBell, "DoorBell", PlayAndStop)                         \
  X(doorOpen, DoorOpen, "DoorOpen", PlayAndStop)                         \
  X(phoneSMS, PhoneSMS, "PhoneSMS", PlayAndStop)                         \
  X(writeOnPaper, WriteOnPaper, "WriteOnPaper", PlayAndStop)             \
  X(throwPaper, ThrowPaper, "ThrowPaper", PlayAndStop)                   \
  X(pistaljka, Pistaljka, "Pistaljka", PlayAndStop)                      \
  X(kosNavijaci, KosNavijaci, "KosNavijaci", PlayAndStop)                \
  X(kiss, Kiss, "Kiss", PlayAndStop)                                     \
  X(samar, Samar, "Samar", PlayAndStop)                                  \
  X(photoCamera, PhotoCamera, "PhotoCamera", PlayAndStop)                \
  X(stoneWindow, StoneWindow, "StoneWindow", PlayAndStop)                \
  X(autoKocenje, AutoKocenje, "AutoKocenje", PlayAndStop)                \
  X(phoneEndCall, PhoneEndCall, "PhoneEndCall", PlayAndStop)             \
  X(doorBoom, DoorBoom, "DoorBoom", PlayAndStop)                         \
  X(boxOpen, BoxOpen, "BoxOpen", PlayAndStop)                            \
  X(glassBroken, GlassBroken, "GlassBroken", PlayAndStop)                \
  X(thunderLight, ThunderLight, "ThunderLight", PlayAndStop)             \
  X(wind, Wind, "Wind", PlayAndStop)                                     \
  X(carStart, CarStart, "CarStart", PlayAndStop)                         \
  X(puckanjeGrancica, PuckanjeGrancica, "PuckanjeGrancica", PlayAndStop) \
  X(tableGlass, TableGlass, "TableGlass", PlayAndStop)                   \
  X(bookOnFloor, BookOnFloor, "BookOnFloor", PlayAndStop)                \
  X(explosion, Explosion, "Explosion", PlayAndStop)                      \
  X(policeSiren, PoliceSiren, "PoliceSiren", PlayAndStop)                \
  X(weddingBells, WeddingBells, "WeddingBells", PlayAndStop)             \
  X(clickInterface, ClickInterface, "Click_Interface", NoStoryName)      \
  X(clickChoiceser, ClickChoiceser, "Click_Choiceser", NoStoryName)      \
  X(clickNext, ClickNext, "Click_Next", NoStoryName)
