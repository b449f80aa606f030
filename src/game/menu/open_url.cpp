/*
 * Hands the address to the platform and turns a refusal into one error line, quoting at most 120
 * characters of it.
 */
#include "game/menu/open_url.h"

#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/system/application.h"

namespace sortie {

bool Open_URL_CS::Open_URL() {
  if (Application::Open_URL(url)) return true;
  Log::Error("Open_URL_CS: 'url' of '" + gameObject().name + "' is not an http or https address the browser can open ('" +
             url.substr(0, 120) + "'); the link is not opened.");
  return false;
}

}  // namespace sortie
