#pragma once

#include <logic/Project/AbstractAdaptor.h>

// Gives title presets their preset type and their items their features:
// an item of type 3 becomes an SVG item (type 2) with feature 1 and makes
// its preset of type 2; an SVG item takes its outline pen's colour into its
// SVG text, as fill and outline, and the pen's colour becomes 0.
class PresetTypeAdaptor : public Project::AbstractAdaptor {
public:
    void adapt(Archive::Document& document) override;
};
