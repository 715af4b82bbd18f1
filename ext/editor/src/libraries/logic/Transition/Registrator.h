#pragma once

#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Publisher.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Transition/Messages.h>
#include <interface/Transition/Object.h>

#include <QtCore/QMap>

#include <deque>
#include <set>
#include <string>

namespace Transition {

// Sends the transition categories and the built-in presets to the
// "Transitions" collection, which takes over the preset objects and their
// previews, and answers the slideshow wizard's requests for the preset
// lists of the fixed packs. GUI thread only.
class Registrator : public PubSub::Publisher<EditorCollection::RegisterCategoriesRequest<Object>,
                                             EditorCollection::RegisterItemRequest<Object>,
                                             EditorCollection::RegisterCategoryDescriptionRequest<Object>>,
                    public PubSub::Subscriber<Details::TransitionsPackRequest> {
public:
    // The one registrator, made on the first call.
    static Registrator* instance();

    Registrator();
    ~Registrator() override;

    // Sends the categories, then every preset not in `disabled` in catalogue
    // order (the featured ones also in the featured category), then fills
    // the packs. Runs once per process: a second run registers every preset
    // again.
    void registerTransitions(const std::set<std::string>& disabled);
    void registerTransitions();

    // Answers with a copy of the pack's list; empty for a pack without one.
    void notify(const Details::TransitionsPackRequest& request) override;

private:
    template <class K, class Fill>
    void add(const std::string& preset, const std::string& description, const std::string& category, Fill fill);
    template <class K>
    void add(const std::string& preset, const std::string& description, const std::string& category);

    QMap<TransitionsPack, std::deque<std::string>> packs_;
    const std::set<std::string>* disabled_ = nullptr;
};

}  // namespace Transition
