/*
 * Lists the pieces by name, each with its shared-clip function and its fresh-clip function.
 */
#include "content/music/music.h"
#include "content/music/music_builders.h"

namespace sortie::content {

std::span<const Named_Music> All_Music() {
  // Static, because the returned span points into this array.
  static const Named_Music pieces[] = {
      {"Menu_Music", Menu_Music, Build_Menu_Music},
      {"Mission_Music", Mission_Music, Build_Mission_Music},
      {"Mission_Completed_Music", Mission_Completed_Music, Build_Mission_Completed_Music},
      {"Mission_Failed_Music", Mission_Failed_Music, Build_Mission_Failed_Music},
  };
  return pieces;
}

}  // namespace sortie::content
