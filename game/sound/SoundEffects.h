#pragma once

// The sound manager's effects: field, operation suffix (Play<Suffix>, Stop<Suffix>) and the
// name of the child object that carries the effect's sound player, in declaration order.
#define AMOURETTE_SOUND_EFFECTS(X)                          \
  X(clock, Clock, "Clock")                                  \
  X(phone, Phone, "Phone")                                  \
  X(bell, Bell, "Bell")                                     \
  X(money, Money, "Money")                                  \
  X(calling, Calling, "Calling")                            \
  X(doorNock, DoorNock, "DoorNock")                         \
  X(doorBell, DoorBell, "DoorBell")                         \
  X(doorOpen, DoorOpen, "DoorOpen")                         \
  X(phoneSMS, PhoneSMS, "PhoneSMS")                         \
  X(writeOnPaper, WriteOnPaper, "WriteOnPaper")             \
  X(throwPaper, ThrowPaper, "ThrowPaper")                   \
  X(pistaljka, Pistaljka, "Pistaljka")                      \
  X(kosNavijaci, KosNavijaci, "KosNavijaci")                \
  X(kiss, Kiss, "Kiss")                                     \
  X(samar, Samar, "Samar")                                  \
  X(photoCamera, PhotoCamera, "PhotoCamera")                \
  X(stoneWindow, StoneWindow, "StoneWindow")                \
  X(autoKocenje, AutoKocenje, "AutoKocenje")                \
  X(phoneEndCall, PhoneEndCall, "PhoneEndCall")             \
  X(doorBoom, DoorBoom, "DoorBoom")                         \
  X(boxOpen, BoxOpen, "BoxOpen")                            \
  X(glassBroken, GlassBroken, "GlassBroken")                \
  X(thunderLight, ThunderLight, "ThunderLight")             \
  X(wind, Wind, "Wind")                                     \
  X(carStart, CarStart, "CarStart")                         \
  X(puckanjeGrancica, PuckanjeGrancica, "PuckanjeGrancica") \
  X(tableGlass, TableGlass, "TableGlass")                   \
  X(bookOnFloor, BookOnFloor, "BookOnFloor")                \
  X(explosion, Explosion, "Explosion")                      \
  X(policeSiren, PoliceSiren, "PoliceSiren")                \
  X(weddingBells, WeddingBells, "WeddingBells")             \
  X(clickInterface, ClickInterface, "Click_Interface")      \
  X(clickChoiceser, ClickChoiceser, "Click_Choiceser")      \
  X(clickNext, ClickNext, "Click_Next")
