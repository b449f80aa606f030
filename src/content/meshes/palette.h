/*
 * Holds the colours as red, green, blue and alpha, with alpha 1 throughout, grouped by the kind of
 * model. The mesh builders read them while building, so a change shows only in meshes built
 * afterwards. Several are used outside their group, so look for other uses before tuning one.
 */
#pragma once
// The colours of the game's models, kept together so they agree.
#include "platform/math/types.h"

namespace sortie::content::palette {

inline const Vec4 kFighter_Top{0.50f, 0.56f, 0.63f, 1};
inline const Vec4 kFighter_Belly{0.74f, 0.77f, 0.80f, 1};
inline const Vec4 kFighter_Radome{0.26f, 0.28f, 0.31f, 1};
inline const Vec4 kFighter_Accent{0.86f, 0.32f, 0.14f, 1};
inline const Vec4 kCanopy{0.10f, 0.16f, 0.26f, 1};
inline const Vec4 kNozzle{0.20f, 0.20f, 0.22f, 1};
inline const Vec4 kNozzle_Glow{0.85f, 0.38f, 0.12f, 1};

inline const Vec4 kEnemy_Top{0.44f, 0.47f, 0.34f, 1};
inline const Vec4 kEnemy_Belly{0.62f, 0.64f, 0.56f, 1};
inline const Vec4 kEnemy_Accent{0.80f, 0.72f, 0.20f, 1};

// The liveries of the selectable aircraft.
inline const Vec4 kSwallow_Top{0.82f, 0.80f, 0.74f, 1};
inline const Vec4 kSwallow_Belly{0.90f, 0.90f, 0.88f, 1};
inline const Vec4 kSwallow_Accent{0.20f, 0.42f, 0.78f, 1};
inline const Vec4 kKestrel_Top{0.55f, 0.47f, 0.33f, 1};
// The truck's canvas cover is a darkened copy of this colour.
inline const Vec4 kKestrel_Belly{0.78f, 0.74f, 0.64f, 1};
inline const Vec4 kKestrel_Accent{0.25f, 0.25f, 0.22f, 1};
inline const Vec4 kLancer_Top{0.22f, 0.34f, 0.52f, 1};
inline const Vec4 kLancer_Belly{0.66f, 0.72f, 0.80f, 1};
inline const Vec4 kLancer_Accent{0.95f, 0.80f, 0.22f, 1};
inline const Vec4 kTempest_Top{0.20f, 0.21f, 0.24f, 1};
inline const Vec4 kTempest_Belly{0.36f, 0.37f, 0.40f, 1};
inline const Vec4 kTempest_Accent{0.78f, 0.12f, 0.16f, 1};

inline const Vec4 kBomber_Top{0.30f, 0.33f, 0.26f, 1};
inline const Vec4 kBomber_Belly{0.52f, 0.55f, 0.50f, 1};
inline const Vec4 kBomber_Accent{0.62f, 0.18f, 0.12f, 1};

// Enemy ground forces and props.
inline const Vec4 kOlive{0.40f, 0.43f, 0.28f, 1};
inline const Vec4 kDark_Olive{0.28f, 0.30f, 0.20f, 1};
inline const Vec4 kConcrete{0.64f, 0.62f, 0.58f, 1};
inline const Vec4 kRoof{0.46f, 0.30f, 0.24f, 1};
inline const Vec4 kTyre{0.12f, 0.12f, 0.12f, 1};
inline const Vec4 kMast_Red{0.82f, 0.22f, 0.16f, 1};
inline const Vec4 kMast_White{0.92f, 0.92f, 0.90f, 1};
inline const Vec4 kTank_White{0.86f, 0.86f, 0.82f, 1};
inline const Vec4 kTank_Band{0.80f, 0.58f, 0.16f, 1};

inline const Vec4 kHull{0.50f, 0.54f, 0.58f, 1};
inline const Vec4 kHull_Below_Water{0.50f, 0.14f, 0.11f, 1};
// The command post's door uses this too.
inline const Vec4 kBoot_Top{0.16f, 0.17f, 0.18f, 1};
inline const Vec4 kDeck{0.38f, 0.37f, 0.35f, 1};
// Also colours the fuel tank's roof and the front of the radar dish.
inline const Vec4 kSuperstructure{0.62f, 0.65f, 0.68f, 1};
inline const Vec4 kWindows{0.12f, 0.15f, 0.20f, 1};
inline const Vec4 kFunnel_Top{0.12f, 0.12f, 0.13f, 1};
inline const Vec4 kTurret{0.56f, 0.60f, 0.64f, 1};
// Besides gun barrels, this serves for thin metal parts such as the aerial, the dish's post and
// the buoy's cage.
inline const Vec4 kBarrel{0.30f, 0.32f, 0.34f, 1};

// The two sands also alternate on the gun's sandbags.
inline const Vec4 kSand{0.86f, 0.79f, 0.58f, 1};
inline const Vec4 kWet_Sand{0.66f, 0.60f, 0.44f, 1};
// On gentle island slopes grass gives way to forest above 35 percent of the island's height.
inline const Vec4 kGrass{0.34f, 0.56f, 0.24f, 1};
inline const Vec4 kForest{0.20f, 0.40f, 0.18f, 1};
// Steep or high island faces take this above 60 percent of the height and the darker rock below
// it.
inline const Vec4 kRock{0.50f, 0.48f, 0.44f, 1};
inline const Vec4 kDark_Rock{0.38f, 0.36f, 0.34f, 1};

}  // namespace sortie::content::palette
