#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/Overlay/Preset.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Resource/Registrator.h>

#include <deque>
#include <set>
#include <string>

namespace Overlay {

// Fills the "Title", "Callout" and "Sticker" collections at start-up: their
// categories, every stock preset saved under the resources folder (with the
// clips its video items play registered as resources; a preset whose clip
// is missing is left out) and, for titles, the user's own saved titles. The collections take over the loaded
// presets and previews. GUI thread only; every request is answered before
// it returns.
class Registrator : public PubSub::Publisher<EditorCollection::RegisterItemRequest<Preset>,
                                             EditorCollection::RegisterCategoriesRequest<Preset>,
                                             EditorCollection::RegisterCategoryDescriptionRequest<Preset>> {
public:
    // Tags that are also shown as featured, marked new, or left out.
    struct Tables {
        const std::set<std::string>& featured;
        const std::set<std::string>& fresh;
        const std::set<std::string>& disabled;
    };

    // The one registrator, over the configured tables, made on the first call.
    static Registrator* instance();

    Registrator();
    explicit Registrator(const Tables& tables);
    ~Registrator() override;

    void registerTitlePresets();
    void registerCalloutPresets();
    void registerStickers();

private:
    // Sends the categories, then the stock presets of `stockFolder`.
    void registerStock(const std::string& collectionId, const std::deque<std::string>& categories,
                       const std::string& description, const QString& stockFolder);

    const Tables tables_;
    Resource::Registrator clips_;
};

// Registers titles, then callouts, then stickers.
void Register();

}  // namespace Overlay
