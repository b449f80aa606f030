#pragma once
// The unit templates a mission file may name, each with the one way it is
// brought into a scene. The templates themselves stay typed C++.
#include <string>
#include <string_view>

#include "content/enemies/enemy_units.h"
#include "content/missions/mission_file.h"

namespace sortie::content {

struct Unit_Template_Entry {
  const char* name;
  Unit_Kind kind;
  Template build;                     // every kind but sea props
  Sea_Prop_Builder seaProp = nullptr;  // sea props: both quality variants
};

// nullptr for a name the game does not know.
const Unit_Template_Entry* Find_Unit_Template(std::string_view name);
// The names of that kind, comma-separated, for error lines.
std::string Unit_Template_Names(Unit_Kind kind);
// "ground", "base", ... as the file spells it.
const char* Unit_Kind_Name(Unit_Kind kind);

}  // namespace sortie::content
