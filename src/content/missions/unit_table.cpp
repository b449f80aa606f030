/*
 * Lists the unit templates by name and answers lookups from that one table. The mission loader
 * uses it to check names and word its errors.
 */
#include "content/missions/unit_table.h"

#include <vector>

namespace sortie::content {
namespace {

// Built on first use and constant afterwards, so pointers to its entries stay valid after
// Find_Unit_Template returns them.
const std::vector<Unit_Template_Entry>& Table() {
  // Sea props pass nullptr for the template and fill the fourth member instead.
  static const std::vector<Unit_Template_Entry> table = {
      {"gun_emplacement", Unit_Kind::Ground, Build_Gun_Emplacement},
      {"supply_truck", Unit_Kind::Ground, Build_Supply_Truck},
      {"command_post", Unit_Kind::Ground, Build_Command_Post},
      {"radio_mast", Unit_Kind::Ground, Build_Radio_Mast},
      {"fuel_tank", Unit_Kind::Ground, Build_Fuel_Tank},
      {"fighter", Unit_Kind::Base, Build_Enemy_Fighter},
      {"bomber", Unit_Kind::Patrol, Build_Enemy_Bomber},
      {"patrol_ship", Unit_Kind::Ship, Build_Patrol_Ship},
      {"saucer", Unit_Kind::Ace, Build_Saucer},
      {"buoy", Unit_Kind::Sea_Prop, nullptr, Build_Buoy},
      {"sea_rock", Unit_Kind::Sea_Prop, nullptr, Build_Sea_Rock},
  };
  return table;
}

}  // namespace

const Unit_Template_Entry* Find_Unit_Template(std::string_view name) {
  for (const Unit_Template_Entry& entry : Table())
    if (name == entry.name) return &entry;
  return nullptr;
}

// Keeps the table's order; Sea_Prop gives "buoy, sea_rock".
std::string Unit_Template_Names(Unit_Kind kind) {
  std::string names;
  for (const Unit_Template_Entry& entry : Table()) {
    if (entry.kind != kind) continue;
    if (!names.empty()) names += ", ";
    names += entry.name;
  }
  return names;
}

// The loader matches a file's "kind" against these strings, so changing one changes the file
// format.
const char* Unit_Kind_Name(Unit_Kind kind) {
  switch (kind) {
    case Unit_Kind::Ground: return "ground";
    case Unit_Kind::Base: return "base";
    case Unit_Kind::Patrol: return "patrol";
    case Unit_Kind::Ship: return "ship";
    case Unit_Kind::Ace: return "ace";
    case Unit_Kind::Sea_Prop: return "sea_prop";
  }
  return "?";
}

}  // namespace sortie::content
