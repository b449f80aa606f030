#pragma once
// The radar's symbols and screen markers, one look per kind of enemy.
namespace sortie {
class Radar_Control_CS;
}

namespace sortie::content {

void Set_Radar_Marks(Radar_Control_CS& radar);

}  // namespace sortie::content
