#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/Effect/Object.h>
#include <interface/PubSub/Publisher.h>

#include <set>
#include <string>

namespace Types {
class Image;
}

namespace Effect {

// Sends the categories and the built-in presets to the video collection
// "Effects" and the audio collection "EffectsAudio", which take over the
// preset objects and their previews. GUI thread only.
class Registrator : public PubSub::Publisher<EditorCollection::RegisterItemRequest<Object>,
                                             EditorCollection::RegisterCategoriesRequest<Object>> {
public:
    // The one registrator, made on the first call.
    static Registrator* instance();

    Registrator();
    ~Registrator() override;

    // The categories, then every video preset not in `disabled` in catalogue
    // order (the featured ones also in the featured category).
    void registerVideoEffects(const std::set<std::string>& disabled);
    void registerVideoEffects();
    // The (empty) categories, then every audio preset in catalogue order.
    void registerAudioEffects();

    // A new picture of the preset that the caller owns (see PresetPreview).
    static Types::Image* preview(const Object& preset, bool video);

private:
    template <class K, class Fill>
    void add(const std::string& preset, const std::string& description, const std::string& category, Fill fill);
    template <class K>
    void add(const std::string& preset, const std::string& description, const std::string& category);
    template <class K, class Fill>
    void addAudio(const std::string& preset, const std::string& description, Fill fill);

    const std::set<std::string>* disabled_ = nullptr;
};

}  // namespace Effect
