#pragma once

class StylingObject;
class QObject;

// The look of the editors' decorations on the player's scene: light frames,
// guides and tool lines, white handles, the accent colour for highlighted
// parts and a dark veil over the picture outside a crop.
StylingObject* makePlayerStyling(QObject* parent);
