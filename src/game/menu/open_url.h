#pragma once
// A link button: its address goes to the system's browser.
#include <string>

#include "platform/object/component.h"
#include "platform/system/application.h"

namespace sortie {

class Open_URL_CS : public Behaviour {
 public:
  std::string url;  // http or https only

  // Returns whether the browser was asked. When it was not, one line says
  // why: an error for an address the scene got wrong, a warning for a
  // device that could not open it (no browser, the opener missing or failed).
  bool Open_URL();
  // The why, in a few words, as that line gives it.
  static std::string Problem_Text(const Url_Opening& result);
};

}  // namespace sortie
