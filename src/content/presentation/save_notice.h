#pragma once
// The notice a scene shows when a save fails: a dark strip with one line,
// low in the middle of the screen, over everything else.
#include "platform/scene/scene.h"

namespace sortie {
class UI_Save_Notice_CS;
}  // namespace sortie

namespace sortie::content {

UI_Save_Notice_CS& Add_Save_Notice(Scene& scene);

}  // namespace sortie::content
