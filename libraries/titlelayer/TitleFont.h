#pragma once

#include <titlelayer/TitleLayerExport.h>

class QFont;

// The font of title text that names no font of its own: a family that the
// system's packages ship (DejaVu Sans), so that a title lays out and paints
// the same on every machine.
TITLELAYER_EXPORT QFont defaultTitleFont();
