#include "game/sound/SoundTables.h"

#include <unordered_map>

#include "game/sound/SoundManager.h"

namespace game::sound {
namespace {

using Effect = engine::Ref<engine::GameObject>;
using M = SoundManager;

struct PlayTable {
  std::unordered_map<std::string, PlayEntry> entries;
  void Effect(const char* name, engine::Ref<engine::GameObject>& field) {
    entries[name] = {&field, nullptr};
  }
  void Music(const char* name, const char* resource) { entries[name] = {nullptr, resource}; }
};

PlayTable BuildPlayTable() {
  PlayTable t;
  t.Effect("Clock", M::clock);
  t.Effect("Phone", M::phone);
  t.Effect("Bell", M::bell);
  t.Effect("Money", M::money);
  t.Effect("Calling", M::calling);
  t.Effect("DoorNock", M::doorNock);
  t.Effect("DoorBell", M::doorBell);
  t.Effect("DoorOpen", M::doorOpen);
  t.Effect("ThrowPaper", M::throwPaper);
  t.Effect("WriteOnPaper", M::writeOnPaper);
  t.Effect("PhoneSMS", M::phoneSMS);
  t.Effect("Pistaljka", M::pistaljka);
  t.Effect("KosNavijaci", M::kosNavijaci);
  t.Effect("Kiss", M::kiss);
  t.Effect("Samar", M::samar);
  t.Effect("PhotoCamera", M::photoCamera);
  t.Effect("StoneWindow", M::stoneWindow);
  t.Effect("AutoKocenje", M::autoKocenje);
  t.Effect("PhoneEndCall", M::phoneEndCall);
  t.Effect("DoorBoom", M::doorBoom);
  t.Effect("GlassBroken", M::glassBroken);
  t.Effect("ThunderLight", M::thunderLight);
  t.Effect("Wind", M::wind);
  t.Effect("CarStart", M::carStart);
  t.Effect("PuckanjeGrancica", M::puckanjeGrancica);
  t.Effect("TableGlass", M::tableGlass);
  t.Effect("BookOnFloor", M::bookOnFloor);
  t.Effect("Explosion", M::explosion);
  t.Effect("PoliceSiren", M::policeSiren);
  t.Effect("WeddingBells", M::weddingBells);
  t.Effect("BoxOpen", M::boxOpen);
  t.Music("ClassroomQuiet", "Audio/UcionicaTisina");
  t.Music("PartyMusic", "Audio/ZurkaMusic");
  t.Music("SkolskoDvoriste", "Audio/Skolsko dvoriste");
  return t;
}

// Every effect of the play table except "Money", which only StopMoney stops.
std::unordered_map<std::string, Effect*> BuildStopTable() {
  std::unordered_map<std::string, Effect*> t;
  t["Clock"] = &M::clock;
  t["Phone"] = &M::phone;
  t["Bell"] = &M::bell;
  t["Calling"] = &M::calling;
  t["DoorNock"] = &M::doorNock;
  t["DoorBell"] = &M::doorBell;
  t["DoorOpen"] = &M::doorOpen;
  t["ThrowPaper"] = &M::throwPaper;
  t["WriteOnPaper"] = &M::writeOnPaper;
  t["PhoneSMS"] = &M::phoneSMS;
  t["Pistaljka"] = &M::pistaljka;
  t["KosNavijaci"] = &M::kosNavijaci;
  t["Kiss"] = &M::kiss;
  t["Samar"] = &M::samar;
  t["PhotoCamera"] = &M::photoCamera;
  t["StoneWindow"] = &M::stoneWindow;
  t["AutoKocenje"] = &M::autoKocenje;
  t["PhoneEndCall"] = &M::phoneEndCall;
  t["DoorBoom"] = &M::doorBoom;
  t["GlassBroken"] = &M::glassBroken;
  t["ThunderLight"] = &M::thunderLight;
  t["Wind"] = &M::wind;
  t["CarStart"] = &M::carStart;
  t["PuckanjeGrancica"] = &M::puckanjeGrancica;
  t["BoxOpen"] = &M::boxOpen;
  t["TableGlass"] = &M::tableGlass;
  t["BookOnFloor"] = &M::bookOnFloor;
  t["Explosion"] = &M::explosion;
  t["PoliceSiren"] = &M::policeSiren;
  t["WeddingBells"] = &M::weddingBells;
  return t;
}

}  // namespace

const PlayEntry* FindPlayName(const std::string& name) {
  static const PlayTable table = BuildPlayTable();
  auto it = table.entries.find(name);
  return it == table.entries.end() ? nullptr : &it->second;
}

engine::Ref<engine::GameObject>* FindStopName(const std::string& name) {
  static const std::unordered_map<std::string, Effect*> table = BuildStopTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace game::sound
