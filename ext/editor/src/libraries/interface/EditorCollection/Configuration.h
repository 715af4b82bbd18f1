#pragma once

#include <deque>
#include <set>
#include <string>

// The fixed catalogue lists that the registrators of effects, transitions,
// overlays and imports and the collection scene share. Built before main.
namespace Configuration {

// Presets that are not registered.
extern const std::set<std::string> disabledPresets;
// Presets marked new.
extern const std::set<std::string> newPresets;
// Presets of all catalogues that the featured categories also show.
extern const std::set<std::string> featuredPresets;

// Category lists of the collections, in the order they are shown.
extern const std::deque<std::string> stickerCategories;
extern const std::deque<std::string> effectCategories;
extern const std::deque<std::string> transitionCategories;
extern const std::deque<std::string> wuAudioCategoriesOrder;

}  // namespace Configuration
