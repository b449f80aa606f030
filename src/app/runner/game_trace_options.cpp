/*
 * Copies the current option values into the trace and sets beside them what the renderer, the
 * options window and the difficulty lookup report at the same moment.
 */
#include "app/runner/game_trace_options.h"

#include "game/core/difficulty.h"
#include "game/core/general_settings.h"
#include "game/menu/option_manager.h"
#include "platform/render/render_settings.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace sortie::runner {

nlohmann::ordered_json Options_Field() {
  const Option_Data& o = General_Settings_CS::Current_Option_Data;
  nlohmann::ordered_json options;
  options["Rendering_Index"] = o.Rendering_Index;
  options["Sea_Quality_Index"] = o.Sea_Quality_Index;
  options["Enable_Reticle"] = o.Enable_Reticle;
  options["Enable_Radar"] = o.Enable_Radar;
  options["Invert_Pitch"] = o.Invert_Pitch;
  options["Novice_Mode"] = o.Novice_Mode;
  options["Enable_BGM"] = o.Enable_BGM;
  options["Enable_Sound"] = o.Enable_Sound;
  options["Enable_FPS"] = o.Enable_FPS;
  options["Difficulty_Index"] = o.Difficulty_Index;
  // Asked of the renderer, not of the option data, so the trace shows the scale in use next to the
  // index that was chosen.
  options["renderScale"] = Render_Settings::Render_Scale();
  const Option_Manager_CS* window = Scene_Manager::Active().Find_Object_Of_Type<Option_Manager_CS>();
  // Three outcomes: true or false from the window, null when the search finds no window.
  options["isOpen"] = window ? nlohmann::ordered_json(window->Is_Open()) : nlohmann::ordered_json(nullptr);
  options["difficulty"] = Difficulty_Key(Current_Difficulty());
  return options;
}

}  // namespace sortie::runner
