/*
 * Swaps the audio system's backend: installing hands over ownership of a newly made one, and
 * shutting down acts only while the current backend's name is "openal".
 */
#include "platform/backend/openal/openal_audio.h"

#include "platform/audio/audio_system.h"
#include "platform/backend/openal/audio_backend_openal.h"

namespace sortie {

bool Install_OpenAL_Audio() {
  auto backend = Audio_Backend_OpenAL::Create();
  if (!backend) return false;
  Audio_System::Get().Set_Backend(std::move(backend));
  return true;
}

void Shutdown_OpenAL_Audio() {
  if (Audio_System::Get().Backend_Name() == "openal") Audio_System::Get().Set_Backend(nullptr);
}

}  // namespace sortie
