/*
 * Swaps a label's text for its Japanese wording at Start and adapts the font; in another language,
 * or without a Text, nothing changes.
 */
#include "game/menu/switch_language.h"

#include "game/core/general_settings.h"
#include "game/menu/japanese_text.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/ui/text.h"

namespace sortie {

void UI_Switch_Language_CS::Start() {
  if (!General_Settings_CS::Is_Japanese()) return;
  Text* text = gameObject().Get_Component<Text>();
  if (!text) return;
  if (jpnText.empty()) {
    // A blank label says less than the English one.
    Log::Warning("UI_Switch_Language_CS: 'jpnText' of '" + gameObject().name + "' is empty; the English text stays.");
    return;
  }
  std::string wording;
  size_t from = 0;
  // Copies up to each marker, adds a newline and skips its six letters: "ABreturnCD" gives at = 2
  // and from = 8, and "CD" is appended after the loop.
  for (size_t at = jpnText.find("return"); at != std::string::npos; at = jpnText.find("return", from)) {
    wording.append(jpnText, from, at - from).push_back('\n');
    from = at + 6;
  }
  wording.append(jpnText, from, std::string::npos);
  text->text = wording;
  Adapt_Japanese_Text(*text, jpnFont, jpnScale);
}

}  // namespace sortie
