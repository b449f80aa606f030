#pragma once
// The page's screen: full screen through the browser's own call, and the
// screen kept awake through its wake lock while the game asks for it.
namespace sortie::web {

// Makes both the game's: Application::Set_Fullscreen_Switch (offered where
// the browser has the call, and not in a page opened from the home screen,
// which fills the screen already) and Application::Set_Screen_Keeper.
void Install_Screen_Services();

}  // namespace sortie::web
