#pragma once

#include "imports/StockMusic.h"

namespace Import::Stock {

// The stock music's tunes, written here, one for each of the film maker's
// music themes.
Tune gentleLoop();    // family: 96 beats a minute in C major, soft drums
Tune openRoad();      // travel: 118 beats a minute in G major, driving bass
Tune fastLane();      // action: 140 beats a minute in A minor, a kick on every beat
Tune moonlitWaltz();  // romance: a waltz, 108 beats a minute in F major

}  // namespace Import::Stock
