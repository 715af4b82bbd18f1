#pragma once

// The real controllers that the film maker's stages talk to: the media
// chain with the composition controller, the timelines' owner, film
// strips, scene detection and beat detection.

#include "CompositionChainSupport.h"

#include <logic/BeatDetection/Controller.h>
#include <logic/FilmStrip/Controller.h>
#include <logic/Timeline/Controller.h>
#include <logic/VideoAnalysis/Controller.h>

namespace FilmTests {

struct Controllers {
    CompositionTest::Chain chain;
    Timeline::Controller timelines;
    FilmStrip::Controller strips;
    VideoAnalysis::Controller scenes;
    BeatDetection::Controller beats;
};

}  // namespace FilmTests
