#pragma once

#include "view/Collection/CollectionSceneBase.h"
#include "view/Collection/CollectionView.h"

#include <SettingsSandbox.h>

#include <memory>
#include <set>
#include <string>

namespace EditorCollection {
class CollectionItemBase;
}

// Gives the view the fixed look of the tests.
void applyTestLook(CollectionView& view);

// A collection scene with no container behind it: the tests add the items.
class TestScene : public EditorCollection::CollectionSceneBase {
public:
    TestScene(CollectionView* view, const QString& name);

    std::deque<std::string> categories() const override { return {}; }
    std::set<std::string> newCategories() const override { return {}; }
    std::string defaultCategory() const override { return {}; }
    void updateDescription() override;

    int descriptions = 0;
};

// A shown collection view of a fixed look, over real settings, and a
// scene on it named "Effects".
class CollectionTestBench {
public:
    CollectionTestBench();
    ~CollectionTestBench();

    // A new item of the scene, with its name tag, status and categories.
    EditorCollection::CollectionItemBase* add(const std::string& name, int status = 7,
                                              const std::set<std::string>& categories = {});
    // Runs the deferred sort and arrangement.
    void settle();
    // The name tags of the visible items, in display order.
    std::vector<std::string> visibleTags() const;
    // The point of the viewport over the centre of an item.
    QPoint viewportPoint(const QGraphicsItem* item) const;
    // The favourites as stored on disk now.
    QStringList storedFavorites() const;
    void recreateScene();

    SettingsSandbox sandbox;
    std::unique_ptr<CollectionView> view;
    std::unique_ptr<TestScene> scene;
};
