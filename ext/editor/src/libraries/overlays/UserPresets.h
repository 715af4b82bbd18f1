#pragma once

#include <QtCore/QString>

namespace Overlay {

class Preset;

// What became of a title saved as the user's own.
enum class SaveOutcome {
    // Stored and listed in the "Title" collection.
    Saved,
    // Stored, but it could not be read back, so it is not listed.
    SavedUnlisted,
    // Not stored; nothing is left on disk.
    NotSaved,
};

// Stores a copy of `preset` with a new tag as a user title named `name` (the
// preset's own name when empty, made unique by nextName) in the user's
// overlays folder, and lists it in the "Title" collection, selected. Not
// saved without a preset.
SaveOutcome saveUserPreset(const Preset* preset, const QString& name);

// The translated `name`, unchanged while no title of the "Title" collection
// bears it; else its base (without a trailing "_<digits>") with the first
// free suffix of _01, _02, ..., _99, _100, ...
QString nextName(const QString& name);

// The words of an alert about the outcome; empty for Saved.
QString saveOutcomeTitle(SaveOutcome outcome);
QString saveOutcomeText(SaveOutcome outcome);

}  // namespace Overlay
