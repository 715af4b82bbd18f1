#pragma once

#include <string>

// The identifiers of the built-in collections.
namespace EditorCollection::CollectionID {

extern const std::string EFFECTS_VIDEO;
extern const std::string EFFECTS_AUDIO;
extern const std::string TRANSITIONS;
extern const std::string TITLES;
extern const std::string CALLOUTS;
extern const std::string IMPORTS;
extern const std::string STICKERS;

}  // namespace EditorCollection::CollectionID
