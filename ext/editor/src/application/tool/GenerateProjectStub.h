#pragma once

class QStringList;

namespace Korvel {

// The project-stub mode: with "--generate-stub-project <file>" and
// "--generate-stub-out <folder>" it writes, into the folder, a stub of
// every media file that the project's clips use (same name, container,
// tracks, codecs, frame size and rates, and length, with one solid colour
// and silence) and the project's copy "out.rmpj" pointing at the stubs.
// Sources of the same file name get stubs of distinct names. Returns false
// at once when either option is missing; otherwise returns true once
// everything is written, and throws (std::runtime_error, with what went
// wrong, or what the reader and the engine throw) when it cannot be; a
// video track without frame rate stops it before anything is written.
bool GenerateProjectStub(const QStringList& arguments);

}  // namespace Korvel
