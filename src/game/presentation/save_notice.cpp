#include "game/presentation/save_notice.h"

#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"
#include "platform/ui/font.h"
#include "platform/ui/text.h"

namespace sortie {

void UI_Save_Notice_CS::Awake() {
  // Only what fails from now on: a scene does not repeat an older scene's notice.
  seenFailures = Data_Save_Manager_CS::Failed_Saves();
  if (!noticeObject) Log::Error("UI_Save_Notice_CS: 'noticeObject' is not set.");
  if (!noticeText) Log::Error("UI_Save_Notice_CS: 'noticeText' is not set.");
  Hide();
}

void UI_Save_Notice_CS::Update() {
  const int64_t failures = Data_Save_Manager_CS::Failed_Saves();
  if (failures != seenFailures) {
    seenFailures = failures;
    Show();  // a later failure starts the time again
    return;
  }
  if (!Is_Shown()) return;
  shownFor += Time::Unscaled_Delta_Time();
  if (Frame_Timer::Is_Over(shownFor, showSeconds)) Hide();
}

void UI_Save_Notice_CS::Show() {
  shownFor = 0;
  if (noticeText) {
    // The language is asked each time: it may change while the game runs.
    const bool japanese = General_Settings_CS::Is_Japanese();
    noticeText->text = japanese ? japaneseText : englishText;
    noticeText->font = Fonts::Get(japanese ? Font_Face::Japanese_Gothic : Font_Face::Sans);
  }
  if (noticeObject) noticeObject->Set_Active(true);
}

void UI_Save_Notice_CS::Hide() {
  shownFor = -1;
  if (noticeObject) noticeObject->Set_Active(false);
}

}  // namespace sortie
