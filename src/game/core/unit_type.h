#pragma once
// The kind of an enemy unit, shared by its identity, the radar (symbol and
// marker) and the kill message (colour). The values are the unit type codes
// the scenes author.
namespace sortie {

enum class Unit_Type : int { Air = 0, Ground = 1, Sea = 2, Ace = 3 };

inline constexpr bool Is_Unit_Type(Unit_Type t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) <= 3; }

}  // namespace sortie
