#pragma once

#include <interface/Types/String.h>
#include <util/Scheduler.h>

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtWidgets/QGraphicsScene>

#include <deque>
#include <set>
#include <string>

class CollectionStyle;
class QGraphicsView;
class StickyGrid;

namespace EditorCollection {

class CollectionItemBase;

// The scene of one collection grid: owns the items of the collection named
// `name`, shows those that pass the category, name and favourites filters
// as a grid as wide as the view, sorted by display name with numbers
// compared by value (promotion tiles first), and keeps the collection's
// favourites in the settings, written at every change. The concrete scene
// of each item kind adds and removes the items. GUI thread only.
class CollectionSceneBase : public QGraphicsScene {
    Q_OBJECT

public:
    CollectionSceneBase(QGraphicsView* view, const QString& name, const CollectionStyle* style, QObject* parent);
    ~CollectionSceneBase() override;

    virtual std::deque<std::string> categories() const = 0;
    virtual std::set<std::string> newCategories() const = 0;
    virtual std::string defaultCategory() const = 0;
    // Emits descriptionUpdated with the text of the current category.
    virtual void updateDescription() = 0;

    // Takes a new item, listed under the categories.
    void addCollectionItem(CollectionItemBase* item, const std::set<std::string>& categories);
    void addPromoItem(CollectionItemBase* item, const std::set<std::string>& categories);
    // Removes and deletes an item of this scene.
    void removeCollectionItem(CollectionItemBase* item);

    void applyFilter();
    void applyNameFilter(const QString& text);
    void applyCategoryFilter(const std::string& category);
    void applyFavoritesFilter(bool on);
    // The visible items, in display order.
    QList<CollectionItemBase*> currentItems() const;
    void selectCollectionItem(CollectionItemBase* item);
    void toggleFavorite(CollectionItemBase* item);
    void restoreFavorites();
    void saveFavorites();
    void scheduleArrange();
    void scheduleSort();
    void retranslate();

    const QString& collectionName() const { return name; }
    const std::set<std::string>& favoriteTags() const { return favorites; }

signals:
    void categoriesUpdated();
    void descriptionUpdated(QString description);
    void categoryRequested(QString category);
    void itemHighlightRequested(QGraphicsItem* item);

public slots:
    void arrangeItems();
    void sortItems();

protected:
    const CollectionStyle* collectionStyle() const { return style; }
    const std::string& currentCategory() const { return categoryFilter; }

private:
    QGraphicsView* view;
    const QString name;
    const CollectionStyle* style;
    StickyGrid* grid;
    Korvel::Util::Scheduler<CollectionSceneBase> arrangeScheduler{this, &CollectionSceneBase::arrangeItems, 0};
    Korvel::Util::Scheduler<CollectionSceneBase> sortScheduler{this, &CollectionSceneBase::sortItems, 0};
    std::string categoryFilter;
    Types::String nameFilter;
    bool favoritesOnly = false;
    std::set<std::string> favorites;
    QList<CollectionItemBase*> collectionItems;
    QList<CollectionItemBase*> promoItems;
    QMap<std::string, QSet<CollectionItemBase*>> categoryItems;
};

// The key that orders a display name: every run of digits written as its
// value in ten digits (0 when it does not fit 32 bits), the rest unchanged.
QString nameSortKey(const QString& name);

}  // namespace EditorCollection
