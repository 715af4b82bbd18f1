#pragma once

#include <QtCore/QtGlobal>

#include <string>
#include <vector>

namespace Import::Stock {

// A tune of the stock music, written as notes: MIDI note numbers (60 is
// middle C) and lengths in beats.
struct Tune {
    struct Note {
        int pitch;  // 0: a rest
        double beats;
    };
    // A bar's harmony: the bass note and the tones of the chord.
    struct Chord {
        int bass;
        std::vector<int> tones;
    };
    // Which half beats of a bar each instrument strikes: "x" strikes, "."
    // rests; a pattern shorter than the bar starts again.
    struct Patterns {
        std::string kick;
        std::string snare;
        std::string hat;
        std::string bass;
        std::string chord;
    };

    double bpm;
    int beatsPerBar;
    // The progression, a chord a bar, that the whole tune follows.
    std::vector<Chord> progression;
    // Melodies over one pass of the progression, played in turn.
    std::vector<std::vector<Note>> phrases;
    // The melody of the last bar, over the first chord.
    std::vector<Note> ending;
    Patterns patterns;
    // The loudness of the drums against the other instruments, 1 as written.
    double drive;
};

// Plays the tune as mono 16-bit samples at `rate`, at least `least`
// seconds long: an opening pass of the progression that swells in without
// melody or snare; a body that repeats the progression with its phrases in
// turn, softening over its last pass; and an end bar on the first chord
// that rings out and fades to silence. The first beat falls on the first
// sample.
std::vector<qint16> play(const Tune& tune, int rate, double least);

}  // namespace Import::Stock
