#pragma once
// A button that opens a web page in the device's browser.
#include <string>

#include "platform/object/component.h"

namespace sortie {

class Open_URL_CS : public Behaviour {
 public:
  std::string url;  // http or https only

  // Returns whether the browser was asked; a refused address is logged.
  bool Open_URL();
};

}  // namespace sortie
