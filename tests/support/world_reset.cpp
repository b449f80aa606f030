/*
 * Runs the resets of the engine, scenes, game statics, device language, storage and log in one
 * fixed sequence.
 */
#include "support/world_reset.h"

#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/instance_slot.h"
#include "game/core/layers.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"
#include "platform/system/device.h"

namespace sortie::test {

void Reset_Everything() {
  // Goes first so that nothing logged below reaches a finished test's sink.
  Log::Set_Sink({});
  Engine::Reset();
  layers::Register_Collision_Matrix();  // as the program does at start
  Scene_Manager::Clear_Registry();
  General_Settings_CS::Reset();
  Game_Controller_CS::Reset_Statics();
  Instance_Slot_Base::Reset_All();
  Device::Override_Language(std::nullopt);
  Storage_Location::Reset();
  // Goes last, so lines logged by the resets are dropped too.
  Log::Clear();
}

}  // namespace sortie::test
