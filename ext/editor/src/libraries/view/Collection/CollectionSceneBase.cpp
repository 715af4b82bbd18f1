#include "view/Collection/CollectionSceneBase.h"

#include "view/Collection/CollectionItemBase.h"
#include "view/Collection/CollectionSceneController.h"
#include "view/Collection/CollectionStyle.h"

#include <settings/Settings.h>
#include <widgets/Sticky/StickyGrid.h>

#include <QtWidgets/QGraphicsView>

#include <algorithm>
#include <vector>

namespace EditorCollection {

QString nameSortKey(const QString& name) {
    QString key;
    key.reserve(name.size());
    for (int i = 0; i < name.size();) {
        if (!name[i].isDigit() || name[i].digitValue() < 0) {
            key += name[i++];
            continue;
        }
        int end = i;
        while (end < name.size() && name[end].isDigit() && name[end].digitValue() >= 0)
            ++end;
        bool fits = false;
        const int value = name.mid(i, end - i).toInt(&fits);
        key += QString::number(fits ? value : 0).rightJustified(10, QLatin1Char('0'));
        i = end;
    }
    return key;
}

CollectionSceneBase::CollectionSceneBase(QGraphicsView* view, const QString& name, const CollectionStyle* style,
                                         QObject* parent)
    : QGraphicsScene(parent), view(view), name(name), style(style), grid(nullptr) {
    view->setScene(this);
    connect(view, SIGNAL(needArrangeItems()), this, SLOT(arrangeItems()));
    grid = new StickyGrid(this);
    new CollectionSceneController(this);
    restoreFavorites();
}

CollectionSceneBase::~CollectionSceneBase() { saveFavorites(); }

void CollectionSceneBase::addCollectionItem(CollectionItemBase* item, const std::set<std::string>& categories) {
    collectionItems.append(item);
    for (const std::string& category : categories)
        categoryItems[category].insert(item);
    addItem(item);
    item->setFavoriteStatus(favorites.count(item->tag()) != 0);
    connect(item, &CollectionItemBase::favoriteToggled, this, [this, item] { toggleFavorite(item); });
    scheduleSort();
    scheduleArrange();
}

void CollectionSceneBase::addPromoItem(CollectionItemBase* item, const std::set<std::string>& categories) {
    promoItems.append(item);
    addCollectionItem(item, categories);
}

void CollectionSceneBase::removeCollectionItem(CollectionItemBase* item) {
    grid->removeItem(item);
    removeItem(item);
    collectionItems.removeAll(item);
    for (auto& set : categoryItems)
        set.remove(item);
    promoItems.removeAll(item);
    delete item;
    scheduleArrange();
}

void CollectionSceneBase::sortItems() {
    // Each item's place among the tiles and its name's key, taken once.
    struct Entry {
        CollectionItemBase* item;
        int promo;
        QString key;
    };
    std::vector<Entry> entries;
    entries.reserve(collectionItems.size());
    for (CollectionItemBase* item : qAsConst(collectionItems)) {
        const int promo = promoItems.indexOf(item);
        entries.push_back({item, promo, promo == -1 ? nameSortKey(item->name()) : QString()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.promo == -1 && b.promo == -1)
            return QString::localeAwareCompare(a.key, b.key) < 0;
        return b.promo == -1 || (a.promo != -1 && a.promo < b.promo);
    });
    for (int i = 0; i < collectionItems.size(); ++i)
        collectionItems[i] = entries[i].item;
    applyFilter();
}

void CollectionSceneBase::applyFilter() {
    QSet<CollectionItemBase*> candidates;
    if (categoryFilter.empty())
        candidates = QSet<CollectionItemBase*>(collectionItems.begin(), collectionItems.end());
    else
        candidates = categoryItems.value(categoryFilter);
    const QString folded = nameFilter.toCaseFolded();
    for (auto it = candidates.begin(); it != candidates.end();) {
        const bool named = folded.isEmpty() || (*it)->name().toCaseFolded().contains(folded);
        const bool favorite = !favoritesOnly || favorites.count((*it)->tag());
        it = named && favorite ? std::next(it) : candidates.erase(it);
    }
    for (CollectionItemBase* item : collectionItems)
        item->setVisible(candidates.contains(item) && item->isEnabled());
    grid->clear();
    for (CollectionItemBase* item : collectionItems)
        if (item->isVisible())
            grid->insertItem(StickyArea::StickyPoint{grid, QPointF(0, 0), 0, -1}, item, false);
    arrangeItems();
}

void CollectionSceneBase::applyNameFilter(const QString& text) {
    nameFilter = text;
    applyFilter();
}

void CollectionSceneBase::applyCategoryFilter(const std::string& category) {
    categoryFilter = category;
    applyFilter();
    updateDescription();
}

void CollectionSceneBase::applyFavoritesFilter(bool on) {
    favoritesOnly = on;
    applyFilter();
}

QList<CollectionItemBase*> CollectionSceneBase::currentItems() const {
    QList<CollectionItemBase*> visible;
    for (CollectionItemBase* item : collectionItems)
        if (item->isVisible())
            visible.append(item);
    return visible;
}

void CollectionSceneBase::selectCollectionItem(CollectionItemBase* item) {
    clearSelection();
    item->setSelected(true);
    view->ensureVisible(item, 0, 0);
}

void CollectionSceneBase::arrangeItems() {
    if (collectionItems.isEmpty())
        return;
    const int left = style->cMarginLeft();
    const int top = style->cMarginTop();
    const int right = style->cMarginRight();
    const int bottom = style->cMarginBottom();
    const QRect contents = view->contentsRect();
    for (CollectionItemBase* item : collectionItems)
        item->updateSize();
    grid->setOrigin(QPointF(left, top));
    grid->setSpacing(QPointF(style->horisontalSpacing(), style->verticalSpacing()));
    grid->setWidth(contents.width() - left - right);
    const QRectF r = grid->rect();
    setSceneRect(QRectF(r.x() - left, r.y() - top, r.width() + left + right, r.height() + top + bottom)
                     .united(QRectF(contents)));
    const QList<QGraphicsItem*> selected = selectedItems();
    if (!selected.isEmpty())
        view->ensureVisible(selected.first(), 0, 0);
    update();
}

void CollectionSceneBase::toggleFavorite(CollectionItemBase* item) {
    const std::string key = item->tag();
    if (!favorites.erase(key))
        favorites.insert(key);
    item->setFavoriteStatus(favorites.count(key) != 0);
    saveFavorites();
    if (favoritesOnly)
        applyFilter();
}

void CollectionSceneBase::restoreFavorites() {
    favorites.clear();
    for (const QString& tag : Settings::favoriteItems(name))
        favorites.insert(tag.toStdString());
}

void CollectionSceneBase::saveFavorites() {
    QStringList list;
    for (const std::string& tag : favorites)
        list.append(QString::fromStdString(tag));
    Settings::setFavoriteItems(name, list);
}

void CollectionSceneBase::scheduleArrange() { arrangeScheduler.schedule(); }
void CollectionSceneBase::scheduleSort() { sortScheduler.schedule(); }

void CollectionSceneBase::retranslate() {
    for (CollectionItemBase* item : collectionItems)
        item->retranslate();
    emit categoriesUpdated();
    updateDescription();
    scheduleSort();
}

}  // namespace EditorCollection
