#pragma once

namespace TrackTypes {

// The typed tracks of a timeline; the values are stored in projects and
// carried by requests.
enum TrackType : int {
    None = 0,
    MainVideo = 16,
    OverlayVideo = 32,
    LinkedAudio = 48,
    SecondAudio = 64,
    Titles = 80,
    MainAudio = 96,
};

}  // namespace TrackTypes
