/*
 * Holds a tree of volume groups and a table of names through which the game sets their decibels.
 * Groups point up to their parents, so a source's gain is found by walking from its group to the
 * root, and a change to any group is picked up the next time a gain is asked for.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/audio/decibels.h"
#include "platform/log/log.h"

namespace sortie {

Audio_Mixer_Group::Audio_Mixer_Group(std::string groupName, Audio_Mixer_Group_Ref parentGroup)
    : name(std::move(groupName)), parent(std::move(parentGroup)) {}

void Audio_Mixer_Group::Set_Volume_Decibels(float decibels) {
  volumeDecibels = std::clamp(decibels, kSilence_Decibels, kLoudest_Decibels);
}

float Audio_Mixer_Group::Gain() const {
  float gain = 1.0f;
  // Linear gains multiply along the chain: a group at 0.5 under a parent at 0.5 gives 0.25.
  for (const Audio_Mixer_Group* g = this; g; g = g->parent.get()) gain *= Decibels_To_Gain(g->volumeDecibels);
  return gain;
}

Audio_Mixer::Audio_Mixer(std::string mixerName) : name(std::move(mixerName)) {
  // Master is created here, before any other group can be added, because Master() returns the
  // first entry.
  groups.push_back(std::make_shared<Audio_Mixer_Group>("Master", nullptr));
}

Audio_Mixer_Group_Ref Audio_Mixer::Add_Group(std::string groupName, Audio_Mixer_Group_Ref parent) {
  if (!parent) parent = Master();
  groups.push_back(std::make_shared<Audio_Mixer_Group>(std::move(groupName), std::move(parent)));
  return groups.back();
}

// Add_Group accepts repeated names; the group added first is the one found.
Audio_Mixer_Group_Ref Audio_Mixer::Find_Group(std::string_view groupName) const {
  for (const auto& g : groups)
    if (g->Name() == groupName) return g;
  return nullptr;
}

void Audio_Mixer::Expose_Volume(std::string parameter, Audio_Mixer_Group_Ref group) {
  // Exposing a name again redirects it to the new group, so each parameter appears once.
  for (auto& [exposedName, exposedGroup] : parameters) {
    if (exposedName == parameter) {
      exposedGroup = std::move(group);
      return;
    }
  }
  parameters.emplace_back(std::move(parameter), std::move(group));
}

Audio_Mixer_Group_Ref Audio_Mixer::Exposed(std::string_view parameter) const {
  for (const auto& [exposedName, group] : parameters)
    if (exposedName == parameter) return group;
  return nullptr;
}

bool Audio_Mixer::Set_Float(std::string_view parameter, float decibels) {
  Audio_Mixer_Group_Ref group = Exposed(parameter);
  // A name exposed with a null group ends up here too, just like an unknown one.
  if (!group) {
    Log::Error("Audio mixer '" + name + "' has no exposed parameter '" + std::string(parameter) + "'.");
    return false;
  }
  if (std::isnan(decibels)) {
    Log::Error("Audio mixer '" + name + "': '" + std::string(parameter) + "' was set to a value that is not a number.");
    return false;
  }
  group->Set_Volume_Decibels(decibels);
  return true;
}

bool Audio_Mixer::Get_Float(std::string_view parameter, float& decibels) const {
  Audio_Mixer_Group_Ref group = Exposed(parameter);
  if (!group) return false;
  decibels = group->Volume_Decibels();
  return true;
}

void Audio_Mixer::Reset_Volumes() {
  // Only volumes change; the groups, their parents and the exposed names stay, so references held
  // by sources remain valid.
  for (auto& g : groups) g->Set_Volume_Decibels(0);
}

const std::shared_ptr<Audio_Mixer>& Audio_Mixer::Main() {
  Audio_System::Get();  // an engine reset must find the mixer's volumes, even with nothing played yet
  // Built on the first call and kept, so later calls return the same mixer with its two groups
  // already exposed.
  static const std::shared_ptr<Audio_Mixer> mixer = [] {
    auto m = std::make_shared<Audio_Mixer>("Main");
    m->Expose_Volume("BGM", m->Add_Group("BGM"));
    m->Expose_Volume("SE", m->Add_Group("SE"));
    return m;
  }();
  return mixer;
}

}  // namespace sortie
