#include "game/localisation/LanguageManager.h"

namespace game {

std::string LanguageManager::chosenLanguage = "_eng";
std::string LanguageManager::badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr_ir";
std::string LanguageManager::badLanguages2 = "_ko";

}  // namespace game
