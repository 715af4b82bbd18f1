#pragma once

#include <view/Wizards/FilmMaker/SimpleAudioListModel.h>

namespace FilmMaker {

// The list row of a music clip: named after the sample music item whose file
// the clip plays, when there is one, else after the clip.
SimpleAudioListModel::Description createDescription(const Timeline::Clip* clip);

}  // namespace FilmMaker
