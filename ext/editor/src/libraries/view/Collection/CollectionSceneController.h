#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace EditorCollection {

class CollectionSceneBase;

// Gives a collection scene its promotion tiles: the built-in tiles of the
// Imports collection and those of the promotion feed, whose address is the
// setting "collectionPromoFeed" (empty: no feed). A child of its scene,
// made once the scene is built; all controllers share one state, which
// lives from the first controller to the last. GUI thread only.
class CollectionSceneController : public QObject {
public:
    // The settings key of the feed's address.
    static const char* const feedAddressKey;

    explicit CollectionSceneController(CollectionSceneBase* scene);
    ~CollectionSceneController() override;

    class Impl;

private:
    // Taken at construction: the scene is gone when its children die.
    const QString name;
    // Compared only, never followed.
    const CollectionSceneBase* const scene;
    Impl* impl;
};

}  // namespace EditorCollection
