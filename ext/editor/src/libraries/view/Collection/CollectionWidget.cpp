#include "view/Collection/CollectionWidget.h"

#include "view/Collection/CategoryRoles.h"
#include "view/Collection/CollectionSceneBase.h"
#include "view/Collection/CollectionView.h"
#include "view/Collection/CollectionWidgetForm.h"
#include "view/Collection/DefaultCategoryItemDelegate.h"

#include <interface/Translator/Translator.h>
#include <qtaids/HoverGroup.h>
#include <widgets/ExpandClickFilter.h>
#include <widgets/KStackedWidget.h>

#include <QtCore/QEvent>
#include <QtCore/QPropertyAnimation>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGraphicsItem>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

using namespace EditorCollection;

struct CollectionWidget::Impl {
    Ui_CollectionWidget ui;
    bool filtersExpanded = true;
    int filtersBlockWidth = 50;
    bool nameFilterEnabled = true;
    bool filterEnabled = true;
    bool categoryAllEnabled = true;
    bool favoritesEnabled = false;
    std::string favoritesDescriptionKey;
    QPropertyAnimation* filtersAnimation = nullptr;
    CollectionSceneBase* scene = nullptr;
    QStandardItemModel* categoriesModel = nullptr;

    QModelIndex firstSelected() const {
        const QModelIndexList rows = ui.categories->selectionModel()->selectedIndexes();
        return rows.isEmpty() ? QModelIndex() : rows.first();
    }
};

CollectionWidget::CollectionWidget(QWidget* parent) : QWidget(parent), impl_(std::make_unique<Impl>()) {
    Ui_CollectionWidget& ui = impl_->ui;
    impl_->categoriesModel = new QStandardItemModel(this);
    ui.setupUi(this);
    connect(ui.nameSearch, &QLineEdit::textChanged, this, &CollectionWidget::updateNameFilter);
    connect(ui.switchFilters, &QToolButton::clicked, this, &CollectionWidget::switchFilters);
    ui.categories->setItemDelegate(new DefaultCategoryItemDelegate(ui.collectionView, ui.categories));
    ui.categories->setModel(impl_->categoriesModel);
    connect(impl_->categoriesModel, &QStandardItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last; ++row)
                    impl_->ui.categories->openPersistentEditor(impl_->categoriesModel->index(row, 0, parent));
            });
    connect(ui.categories->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCategoryFilter(); });
    impl_->filtersAnimation = new QPropertyAnimation(ui.filtersBox, "maximumWidth", this);
    auto* switchHover = new Korvel::Util::HoverGroup(this);
    switchHover->addItem(ui.switchFilters);
    switchHover->addItem(ui.switchFiltersFrame);
    new ExpandClickFilter(ui.switchFilters, ui.switchFiltersFrame);
    updateView();
}

CollectionWidget::~CollectionWidget() {
    // The scene goes with the view, after this widget's own state.
    if (impl_->scene)
        impl_->scene->disconnect();
}

void CollectionWidget::setScene(CollectionSceneBase* scene) {
    impl_->scene = scene;
    connect(scene, SIGNAL(categoriesUpdated()), this, SLOT(updateCategoriesList()));
    connect(scene, SIGNAL(descriptionUpdated(QString)), this, SLOT(setDescription(QString)));
    connect(scene, SIGNAL(categoryRequested(QString)), this, SLOT(selectCategory(QString)));
    connect(scene, SIGNAL(itemHighlightRequested(QGraphicsItem*)), this, SLOT(highlightItem(QGraphicsItem*)));
}

CollectionSceneBase* CollectionWidget::scene() const { return impl_->scene; }

void CollectionWidget::enableCategoryAll(bool enable) { impl_->categoryAllEnabled = enable; }

void CollectionWidget::enableFavorites(const std::string& descriptionKey) {
    impl_->favoritesEnabled = true;
    impl_->favoritesDescriptionKey = descriptionKey;
    updateCategoriesList();
}

void CollectionWidget::addWidget(QWidget* page) { impl_->ui.widgetStack->addWidget(page); }

void CollectionWidget::removeWidget(QWidget* page) { impl_->ui.widgetStack->removeWidget(page); }

void CollectionWidget::showWidget(QWidget* page) {
    impl_->ui.widgetStack->setCurrentWidget(page ? page : impl_->ui.collectionPage);
}

const CollectionStyle* CollectionWidget::collectionStyle() const { return impl_->ui.collectionView; }

CollectionView* CollectionWidget::collectionView() const { return impl_->ui.collectionView; }

std::string CollectionWidget::selectedCategory() const {
    return impl_->firstSelected().data(CategoryKeyRole).toString().toStdString();
}

QHBoxLayout* CollectionWidget::footerLayout() const { return impl_->ui.footerLayout; }

QListView* CollectionWidget::categoryList() const { return impl_->ui.categories; }

int CollectionWidget::filtersBlockWidth() const { return impl_->filtersBlockWidth; }

void CollectionWidget::setFiltersBlockWidth(int width) {
    impl_->filtersBlockWidth = width;
    updateView();
}

bool CollectionWidget::nameFilterEnabled() const { return impl_->nameFilterEnabled; }

void CollectionWidget::setNameFilterEnabled(bool enabled) {
    impl_->nameFilterEnabled = enabled;
    updateView();
}

bool CollectionWidget::filterEnabled() const { return impl_->filterEnabled; }

void CollectionWidget::setFilterEnabled(bool enabled) {
    impl_->filterEnabled = enabled;
    updateView();
}

void CollectionWidget::updateCategoryFilter() {
    Ui_CollectionWidget& ui = impl_->ui;
    impl_->scene->applyCategoryFilter(selectedCategory());
    ui.collectionView->verticalScrollBar()->setValue(0);
    if (!impl_->favoritesEnabled)
        return;
    const bool favorites = impl_->firstSelected().data(FavoritesRowRole).toBool();
    impl_->scene->applyFavoritesFilter(favorites);
    if (favorites) {
        ui.description->setText(Translator::translate(impl_->favoritesDescriptionKey));
        updateView();
    }
}

void CollectionWidget::updateNameFilter(QString text) { impl_->scene->applyNameFilter(text); }

void CollectionWidget::selectCategory(QString name) {
    QStandardItemModel* model = impl_->categoriesModel;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(CategoryKeyRole).toString() == name) {
            impl_->ui.categories->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

void CollectionWidget::selectDefaultCategory() {
    QStandardItemModel* model = impl_->categoriesModel;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(DefaultCategoryRole).toBool()) {
            impl_->ui.categories->selectionModel()->select(index, QItemSelectionModel::Select);
            return;
        }
    }
}

void CollectionWidget::highlightItem(QGraphicsItem* item) {
    impl_->ui.collectionView->ensureVisible(item, 50, 50);
    impl_->scene->clearSelection();
    item->setSelected(true);
}

void CollectionWidget::updateCategoriesList() {
    const std::deque<std::string> keys = impl_->scene->categories();
    const std::set<std::string> fresh = impl_->scene->newCategories();
    const std::string defaultKey = impl_->scene->defaultCategory();
    QItemSelectionModel* selection = impl_->ui.categories->selectionModel();
    const QModelIndexList selected = selection->selectedIndexes();
    QList<int> selectedRows;
    for (const QModelIndex& index : selected)
        selectedRows.append(index.row());

    QStandardItemModel* model = impl_->categoriesModel;
    model->removeRows(0, model->rowCount());
    if (impl_->categoryAllEnabled) {
        auto* all = new QStandardItem(tr("All"));
        all->setData(true, AllRowRole);
        model->appendRow(all);
    }
    if (impl_->favoritesEnabled) {
        auto* favorites = new QStandardItem(tr("Favorites"));
        favorites->setData(true, FavoritesRowRole);
        model->appendRow(favorites);
    }
    for (const std::string& key : keys) {
        auto* row = new QStandardItem(QString(Translator::translate(key)));
        row->setData(QString::fromStdString(key), CategoryKeyRole);
        row->setData(fresh.count(key) > 0, NewCategoryRole);
        row->setData(key == defaultKey, DefaultCategoryRole);
        model->appendRow(row);
    }

    if (selectedRows.isEmpty()) {
        selectDefaultCategory();
        return;
    }
    for (int row : selectedRows)
        selection->select(model->index(row, 0), QItemSelectionModel::Select);
}

void CollectionWidget::switchFilters() {
    Ui_CollectionWidget& ui = impl_->ui;
    impl_->filtersExpanded = !impl_->filtersExpanded;
    ui.switchFilters->setProperty("styleHint",
                                  impl_->filtersExpanded ? QStringLiteral("hide") : QStringLiteral("show"));
    style()->unpolish(ui.switchFilters);
    style()->polish(ui.switchFilters);
    QPropertyAnimation* animation = impl_->filtersAnimation;
    animation->stop();
    animation->setDuration(300);
    animation->setStartValue(ui.filtersBox->width());
    animation->setEndValue(impl_->filtersExpanded ? impl_->filtersBlockWidth : 0);
    animation->start();
}

void CollectionWidget::setDescription(QString text) {
    impl_->ui.description->setText(text);
    updateView();
}

void CollectionWidget::updateView() {
    Ui_CollectionWidget& ui = impl_->ui;
    ui.filtersBox->setMaximumWidth(impl_->filtersExpanded ? impl_->filtersBlockWidth : 0);
    ui.nameFilterWidget->setVisible(impl_->nameFilterEnabled);
    ui.description->setVisible(!ui.description->text().isEmpty());
    ui.filtersBox->setVisible(impl_->filterEnabled);
    ui.switchFilters->setVisible(impl_->filterEnabled);
}

void CollectionWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        if (impl_->scene)
            impl_->scene->retranslate();
        impl_->ui.retranslateUi(this);
    }
    QWidget::changeEvent(event);
}
