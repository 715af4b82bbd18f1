#pragma once

// Project archives as the program wrote them in the versions 15 to 22,
// each holding what the migration converts from its version on:
//
// - a timeline with the main clips A (0 to 4 s, with a cross-fade of 1 s)
//   and B (4 to 7 s), B's audio b and a title T linked to B 200 ms after
//   it; up to version 21 the timings carry whole transition lengths;
// - on A a blur, a mask and a crop; on b an equalizer and a noise filter;
//   on T a "SunLabel" preset of three items: a shape, a text and an SVG
//   picture coloured by its pen;
// - effects and transitions named by number up to version 22; masks of one
//   region up to 19; noise reduction up to 17; the SunLabel items in their
//   old order up to 16; a pan and zoom on B in version 15.
//
// Whatever the version, the migration brings them to the same project.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace OldProjects {

// The archive XML of the project in the shapes of `version` (15 to 22);
// with `groups` above 1, one timeline of that many such groups of clips,
// each 10 s after the one before.
QByteArray archive(int version, int groups = 1);

// A project file of `version` at `path` that holds `archive`.
void writeBundle(const QString& path, int version, const QByteArray& archive);

}  // namespace OldProjects
