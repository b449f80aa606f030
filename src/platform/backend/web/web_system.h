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

// Asks the browser, once for good, to keep the page's storage (the saves)
// instead of clearing it when short of space or after weeks without a
// visit. Whether it was asked is kept in the page's storage under
// "sortie:storagePersistAsked", so a later sortie or visit does not ask
// again; the browser's answer goes to the console.
void Ask_To_Keep_Storage();

// Makes both the device's: Device::Set_Language_Source and
// Application::Set_Url_Opener; and tells the game it cannot quit.
void Install_System_Services();

}  // namespace sortie::web
