/*
 * Builds the black fade cover and the music player of a scene. Add_Mission_Presentation() combines
 * the two with the mission's three pieces, while other scenes can call either builder alone with
 * music of their own.
 */
#include "content/presentation/presentation.h"

#include "content/music/music.h"
#include "game/presentation/fade_control.h"
#include "game/presentation/sound_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace sortie::content {
namespace {

constexpr int kFade_Sort_Order = 1000;  // over every window and the HUD
constexpr float kMusic_Volume = 0.3f;

Audio_Source& Add_Music_Source(Scene& scene, const char* name, Transform& parent) {
  auto& source = scene.Create_Object(name, &parent).Add_Component<Audio_Source>();
  // The group is looked up by name in the main mixer, so the mixer must exist before a scene adds
  // its music.
  source.outputGroup = Audio_Mixer::Main()->Find_Group("BGM");
  source.loop = true;
  source.playOnAwake = false;  // the sound manager starts the pieces
  source.volume = kMusic_Volume;
  return source;
}

}  // namespace

UI_Fade_Control_CS& Add_Scene_Fader(Scene& scene) {
  Game_Object& canvasObject = scene.Create_Object("Fade_Canvas");
  canvasObject.Add_Component<Canvas>().sortOrder = kFade_Sort_Order;
  Game_Object& imageObject = scene.Create_Object("Fade_Image", &canvasObject.transform);
  imageObject.transform.Make_Rect().Fill_Parent();
  Image& image = imageObject.Add_Component<Image>();
  // Starts fully opaque, so the scene is covered until the fade control changes the colour.
  image.color = Vec4(0, 0, 0, 1);
  image.raycastTarget = false;  // it stays over the scene after the fade-in
  return imageObject.Add_Component<UI_Fade_Control_CS>();
}

Sound_Manager_CS& Add_Sound_Manager(Scene& scene, Audio_Clip_Ref mainBGM, Audio_Clip_Ref completedBGM,
                                    Audio_Clip_Ref failedBGM) {
  Game_Object& object = scene.Create_Object("Sound_Manager");
  auto& manager = object.Add_Component<Sound_Manager_CS>();
  // Two sources let one piece play while the other is silent or fading.
  manager.mainBGMAudioSource = Add_Music_Source(scene, "Main_BGM", object.transform);
  manager.subBGMAudioSource = Add_Music_Source(scene, "Sub_BGM", object.transform);
  manager.mainBGM = std::move(mainBGM);
  manager.completedBGM = std::move(completedBGM);
  manager.faieldBGM = std::move(failedBGM);
  // The manager gets the same level the sources were created with, so its idea of full volume
  // matches theirs.
  manager.mainBGMVolume = kMusic_Volume;
  manager.subBGMVolume = kMusic_Volume;
  return manager;
}

void Add_Mission_Presentation(Scene& scene) {
  Add_Scene_Fader(scene);
  Add_Sound_Manager(scene, Mission_Music(), Mission_Completed_Music(), Mission_Failed_Music());
}

}  // namespace sortie::content
