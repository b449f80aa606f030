#pragma once
// What a mission scene was made from: the file's name and the objective, sky
// and weather as the file names them. The scene's builder fills it in; tools
// that report on a sortie (the runner's trace) read it. A scene that is not a
// mission has none.
#include <string>

#include "platform/object/component.h"

namespace sortie {

class Mission_Profile_CS : public Component {
 public:
  std::string file;       // without its folder
  std::string objective;  // "destroy_all", "score_attack"
  std::string sky;
  std::string weather;
};

}  // namespace sortie
