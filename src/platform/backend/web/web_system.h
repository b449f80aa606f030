#pragma once
// The browser as the device: its language, and web addresses opened in a new
// tab.
#include <string>

#include "platform/system/application.h"
#include "platform/system/device.h"

namespace sortie::web {

// The browser's language (navigator.language), the web's reading of the
// device's language.
System_Language Browser_Language();

// Opens an http or https address in a new tab that cannot reach back into
// the game's page; anything else is refused. Failed when the browser
// blocked the tab.
Url_Opening Open_Url_In_New_Tab(const std::string& url);

// Makes both the device's: Device::Set_Language_Source and
// Application::Set_Url_Opener; and tells the game it cannot quit.
void Install_System_Services();

}  // namespace sortie::web
