#pragma once

// Project archives as the program wrote them in the versions 0 to 22, each
// holding what the migration converts from its version on:
//
// - a timeline with the main clips A (0 to 4 s, with a cross-fade of 1 s)
//   and B (4 to 7 s), B's audio b and a title T linked to B 200 ms after
//   it; up to version 21 the timings carry whole transition lengths;
// - on A a blur, a mask, a crop of the middle quarter, a picture in
//   picture in the lower right quarter and a rotation by 90 degrees, a
//   preview picture and a stabilized copy of its file; on B a chroma key
//   with its cutaway, a mirror, an edge finder and a pop art of 16 tiles;
//   on b an equalizer and a noise filter; on T a "SunLabel" preset of
//   three items: a shape with a pen of no width, a text naming a gradient
//   and an SVG picture coloured by its pen;
// - effects and transitions named by number up to version 22; masks of one
//   region up to 19; noise reduction up to 17; the SunLabel items in their
//   old order up to 16; a pan and zoom on B up to 15; the old gradient
//   name and the stabilization as two paths up to 14; the crop as a
//   rectangle up to 13; the picture in picture as offsets and scales up to
//   12; the preview picture in the clip up to 11; no pop-art preset value
//   up to 10; no original path up to 8; no cutaway and an old chroma-key
//   group up to 7; pens without their flag up to 6; unsigned mirror axes
//   and no edge-finder values up to 4; old track numbers, the rotation in
//   the clip and names without namespaces up to 3.
//
// Whatever the version, the migration brings them to the same project.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace OldProjects {

// The archive XML of the project in the shapes of `version` (0 to 22);
// with `groups` above 1, one timeline of that many such groups of clips,
// each 10 s after the one before. A's file lies in the folder `media`.
QByteArray archive(int version, int groups = 1, const QString& media = QString());

// The archive of `version` with `chains` chains of elements `depth` deep
// after its objects, as a crafted file packs many bytes in a small zip.
QByteArray withDeepChains(int version, int chains, int depth);

// The paths of A's file and of its stabilized copy in `media`.
QString originalPath(const QString& media);
QString stabilizedPath(const QString& media);

// A's preview picture.
QImage previewPicture();

// A project file of `version` at `path` that holds `archive` and A's
// preview picture.
void writeBundle(const QString& path, int version, const QByteArray& archive);

}  // namespace OldProjects
