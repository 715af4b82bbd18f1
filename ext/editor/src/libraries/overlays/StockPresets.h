#pragma once

#include <interface/Overlay/Preset.h>

#include <QtCore/QString>

#include <set>
#include <string>
#include <vector>

class QImage;

namespace Overlay::Stock {

// One stock title, callout or sticker: the preset (its tag is the key of
// its shown name), the name and its categories.
struct Entry {
    Preset preset;
    std::string name;
    std::set<std::string> categories;
};

// The stock titles, callouts and stickers, in this order, built from the
// title scripts and shapes of our own.
std::vector<Entry> presets();

// The preset's picture halfway through its title script, `width` pixels
// wide at 16:9, over a dark backdrop.
QImage preview(const Preset& preset, int width);

// Saves every stock preset with its preview as a bundle, named after the
// tag, in the stock folder of its kind below the resources folder. False
// when a bundle could not be written.
bool write();

}  // namespace Overlay::Stock
