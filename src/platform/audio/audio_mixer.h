#pragma once
// The mixer: groups of sources in a tree under "Master", each group with a
// volume in decibels, and named parameters that expose a group's volume to
// the game (the options switch "BGM" and "SE" between 0 dB and -80 dB).
//
// A source routed to a group is heard at its own volume times the linear gain
// of that group and of every group above it, times the listener volume.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sortie {

class Audio_Mixer_Group;
using Audio_Mixer_Group_Ref = std::shared_ptr<Audio_Mixer_Group>;

class Audio_Mixer_Group {
 public:
  Audio_Mixer_Group(std::string name, Audio_Mixer_Group_Ref parent);

  const std::string& Name() const { return name; }
  const Audio_Mixer_Group_Ref& Parent() const { return parent; }
  float Volume_Decibels() const { return volumeDecibels; }
  // Held in -80..+20 dB.
  void Set_Volume_Decibels(float decibels);
  // This group's gain times its parents', linear.
  float Gain() const;

 private:
  std::string name;
  Audio_Mixer_Group_Ref parent;  // a group keeps the groups above it alive
  float volumeDecibels = 0;
};

class Audio_Mixer {
 public:
  explicit Audio_Mixer(std::string name);

  const std::string& Name() const { return name; }
  const Audio_Mixer_Group_Ref& Master() const { return groups.front(); }
  // A new group under `parent` (under Master when none is given).
  Audio_Mixer_Group_Ref Add_Group(std::string groupName, Audio_Mixer_Group_Ref parent = nullptr);
  Audio_Mixer_Group_Ref Find_Group(std::string_view groupName) const;

  // Names a group's volume so the game can set it in decibels.
  void Expose_Volume(std::string parameter, Audio_Mixer_Group_Ref group);
  // An unknown parameter or a value that is not a number logs an error line
  // and changes nothing (false). Values are held in -80..+20 dB.
  bool Set_Float(std::string_view parameter, float decibels);
  // False for an unknown parameter, `decibels` untouched.
  bool Get_Float(std::string_view parameter, float& decibels) const;
  // Every group back to 0 dB.
  void Reset_Volumes();

  // The game's mixer: Master with "BGM" (music) and "SE" (sound effects) under
  // it, each exposed under its own name. It lives for the whole run, like the
  // options that set it; an engine reset puts it back to 0 dB.
  static const std::shared_ptr<Audio_Mixer>& Main();

 private:
  Audio_Mixer_Group_Ref Exposed(std::string_view parameter) const;

  std::string name;
  std::vector<Audio_Mixer_Group_Ref> groups;  // Master first
  std::vector<std::pair<std::string, Audio_Mixer_Group_Ref>> parameters;
};

}  // namespace sortie
