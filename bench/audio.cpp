// Audio costs. Making sounds: each effect and each music loop made afresh,
// with the seconds of sound made per second of work as a counter ("x real
// time"). Mixing: the audio service's work per frame with 16 and with 64
// sources playing; compare the per-source times between the two sizes.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "content/music/music.h"
#include "content/sounds/sound_effects.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

namespace sortie {
namespace {

void Make_Effect(benchmark::State& state, Audio_Clip_Ref (*build)()) {
  double seconds = 0;
  for (auto _ : state) {
    Audio_Clip_Ref clip = build();
    seconds += clip->Length();
    benchmark::DoNotOptimize(clip);
  }
  state.counters["x real time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

void Make_Music(benchmark::State& state, Audio_Clip_Ref (*build)()) {
  double seconds = 0;
  for (auto _ : state) {
    Audio_Clip_Ref clip = build();
    clip->Prepare();
    seconds += clip->Length();
  }
  state.counters["x real time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}

void Mix_Frame(benchmark::State& state) {
  const int count = int(state.range(0));
  Engine::Reset();
  Scene_Manager::Clear_Registry();
  const Audio_Clip_Ref loop = content::Engine_Loop_Sound();
  Scene_Manager::Register("Bench", [&](Scene& s) {
    for (int i = 0; i < count; ++i) {
      auto& source = s.Create_Object("Speaker").Add_Component<Audio_Source>();
      source.clip = loop;
      source.loop = true;
      source.outputGroup = Audio_Mixer::Main()->Find_Group("SE");
      source.spatialBlend = i % 2 ? 1.0f : 0.0f;
      source.transform().Set_Position(Vec3(float(i), 0, 10));
    }
  });
  Scene_Manager::Load_Scene_Now("Bench");
  Engine::Run_Frame(1.0 / 60);
  float volume = 0;
  for (auto _ : state) {
    // A volume change every frame, as a fade does, so every voice is pushed.
    volume = volume > 0.9f ? 0.1f : volume + 0.01f;
    Audio_Mixer::Main()->Set_Float("SE", -20 * volume);
    Engine::Run_Frame(1.0 / 60);
  }
  state.counters["per source"] = benchmark::Counter(double(state.iterations()) * count,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  Engine::Reset();
}

const bool registered = [] {
  for (const auto& sound : content::All_Sound_Effects())
    benchmark::RegisterBenchmark((std::string("Make_Effect/") + sound.name).c_str(), Make_Effect, sound.build)
        ->Unit(benchmark::kMillisecond);
  for (const auto& piece : content::All_Music())
    benchmark::RegisterBenchmark((std::string("Make_Music/") + piece.name).c_str(), Make_Music, piece.build)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  benchmark::RegisterBenchmark("Mix_Frame", Mix_Frame)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
}  // namespace sortie
