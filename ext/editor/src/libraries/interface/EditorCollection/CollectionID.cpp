#include "interface/EditorCollection/CollectionID.h"

namespace EditorCollection::CollectionID {

const std::string EFFECTS_VIDEO = "Effects";
const std::string EFFECTS_AUDIO = "EffectsAudio";
const std::string TRANSITIONS = "Transitions";
const std::string TITLES = "Title";
const std::string CALLOUTS = "Callout";
const std::string IMPORTS = "Imports";
const std::string STICKERS = "Sticker";

}  // namespace EditorCollection::CollectionID
