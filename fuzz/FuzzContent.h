#pragma once

// The content that the archive reader fuzz target reads beside every input,
// under fixed ids that seed documents refer to.

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace FuzzContent {

// A small valid PNG.
inline const QString kPicture = QStringLiteral("{picture}");
// The same PNG cut short and with damaged pixel data.
inline const QString kDamaged = QStringLiteral("{damaged}");
inline const QString kBlob = QStringLiteral("{blob}");
// What follows the first NUL byte of an input; a document holds none.
inline const QString kInput = QStringLiteral("{input}");

// The fixed entries (not kInput).
QMap<QString, QByteArray> fixedContents();

// A small valid PNG, opaque except for one translucent pixel.
QByteArray picturePng();

}  // namespace FuzzContent
