/*
 * Asks the platform to open a link and, when that does not work, logs one line with the link, the
 * object that holds it and the reason. Open_URL picks the log level from the outcome and takes the
 * wording from Problem_Text.
 */
#include "game/menu/open_url.h"

#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/system/application.h"

namespace sortie {

std::string Open_URL_CS::Problem_Text(const Url_Opening& result) {
  using Outcome = Url_Opening::Outcome;
  switch (result.outcome) {
    case Outcome::Opened: return "";
    case Outcome::Not_A_Web_Address: return "it is not an http or https address";
    case Outcome::No_Browser: return "this device has no browser the game can ask";
    case Outcome::Failed: break;
  }
  // Only Failed, or an outcome the switch does not list, gets here. The platform's own text is
  // preferred; the fixed phrase keeps the log line from ending without a reason.
  return result.problem.empty() ? "the browser did not open it" : result.problem;
}

bool Open_URL_CS::Open_URL() {
  const Url_Opening result = Application::Open_URL(url);
  if (result) return true;
  // Only a refused address is the scene's to fix; the rest is the device's.
  const std::string link = "'" + url.substr(0, 120) + "' ('url' of '" + gameObject().name + "')";
  if (result.outcome == Url_Opening::Outcome::Not_A_Web_Address) {
    Log::Error("Open_URL_CS: the link " + link + " is not opened: " + Problem_Text(result) + ".");
  } else {
    Log::Warning("Open_URL_CS: the link " + link + " is not opened: " + Problem_Text(result) + ".");
  }
  return false;
}

}  // namespace sortie
