#include "platform/backend/web/web_system.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdlib>

#include "platform/log/log.h"
#include "platform/system/application.h"

namespace sortie::web {
namespace {

EM_JS(char*, Navigator_Language, (), {
  const tag = (typeof navigator !== "undefined" && navigator.language) || "";
  const size = lengthBytesUTF8(tag) + 1;
  const text = _malloc(size);
  stringToUTF8(tag, text, size);
  return text;
});

// 1 opened, 0 blocked by the browser, -1 not a web address. The browser's
// own parser has the last word on the scheme; the new tab loses its link to
// this page before it loads anything.
EM_JS(int, Open_In_New_Tab, (const char* address), {
  const url = UTF8ToString(address);
  let protocol = "";
  try {
    protocol = new URL(url).protocol;
  } catch (e) {
    return -1;
  }
  if (protocol !== "http:" && protocol !== "https:") return -1;
  const tab = window.open("about:blank", "_blank");
  if (!tab) return 0;
  tab.opener = null;
  tab.location.href = url;
  return 1;
});

// 1 asked now, 0 asked before, -1 no storage to remember it in, -2 a
// browser without the call.
EM_JS(int, Ask_Storage_To_Persist, (), {
  const key = "sortie:storagePersistAsked";
  try {
    if (localStorage.getItem(key) !== null) return 0;
    localStorage.setItem(key, new Date().toISOString());
  } catch (e) {
    return -1;
  }
  const storage = navigator.storage;
  if (!storage || !storage.persist) return -2;
  storage.persist().then(function(kept) {
    console.log(kept ? "The browser keeps the saves for good."
                     : "The browser may clear the saves when it runs short of space.");
  }, function(e) { console.log("The browser did not answer whether it keeps the saves: " + e.message); });
  return 1;
});

}  // namespace

void Ask_To_Keep_Storage() {
  if (Ask_Storage_To_Persist() == -2) Log::Info("This browser cannot be asked to keep the saves for good.");
}

System_Language Browser_Language() {
  char* tag = Navigator_Language();
  const System_Language language = Device::Language_From_Tag(tag);
  std::free(tag);
  return language;
}

Url_Opening Open_Url_In_New_Tab(const std::string& url) {
  switch (Open_In_New_Tab(url.c_str())) {
    case 1:
      return true;
    case 0:
      return Url_Opening::Failure("the browser blocked the new tab (a pop-up blocker?)");
    default:
      return Url_Opening::Outcome::Not_A_Web_Address;
  }
}

void Install_System_Services() {
  Device::Set_Language_Source(&Browser_Language);
  Application::Set_Url_Opener(&Open_Url_In_New_Tab);
  Application::Set_Can_Quit(false);  // a page is closed with its tab
}

}  // namespace sortie::web
