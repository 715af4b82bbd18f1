#pragma once

#include <QtWidgets/QWidget>

#include <memory>
#include <string>

class CollectionStyle;
class CollectionView;
class QGraphicsItem;
class QHBoxLayout;
class QListView;

namespace EditorCollection {
class CollectionSceneBase;
}

// The browser of one collection: a list of its categories (with "All" and,
// when enabled, "Favorites") and a name search beside a page stack whose
// first page shows the category description and the collection's grid.
// The user's choices become the scene's category, favourites and name
// filters. The scene lives on the widget's view, which owns it.
class CollectionWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int filtersBlockWidth READ filtersBlockWidth WRITE setFiltersBlockWidth)
    Q_PROPERTY(bool nameFilterEnabled READ nameFilterEnabled WRITE setNameFilterEnabled)
    Q_PROPERTY(bool filterEnabled READ filterEnabled WRITE setFilterEnabled)

public:
    explicit CollectionWidget(QWidget* parent = nullptr);
    ~CollectionWidget() override;

    void setScene(EditorCollection::CollectionSceneBase* scene);
    EditorCollection::CollectionSceneBase* scene() const;
    void enableCategoryAll(bool enable);
    // Call after setScene.
    void enableFavorites(const std::string& descriptionKey);

    void addWidget(QWidget* page);
    void removeWidget(QWidget* page);
    // A null page shows the collection page.
    void showWidget(QWidget* page);

    const CollectionStyle* collectionStyle() const;
    CollectionView* collectionView() const;
    // The key of the selected category; empty for "All", "Favorites" or none.
    std::string selectedCategory() const;
    QHBoxLayout* footerLayout() const;
    QListView* categoryList() const;

    int filtersBlockWidth() const;
    void setFiltersBlockWidth(int width);
    bool nameFilterEnabled() const;
    void setNameFilterEnabled(bool enabled);
    bool filterEnabled() const;
    void setFilterEnabled(bool enabled);

public slots:
    virtual void updateCategoryFilter();
    virtual void updateNameFilter(QString text);
    void selectCategory(QString name);
    void selectDefaultCategory();
    void highlightItem(QGraphicsItem* item);
    void updateCategoriesList();
    void switchFilters();
    void setDescription(QString text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateView();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
