#include "view/Collection/ImportCollectionWidget.h"

#include "view/Collection/CategoriesDownloadModel.h"
#include "view/Collection/CategoryItemDelegate.h"
#include "view/Collection/CategoryRoles.h"
#include "view/Collection/CollectionScenes.h"
#include "view/Collection/CollectionView.h"
#include "view/Collection/DownloadPanelHolder.h"

#include <logic/EditorCollection/DownloadItemController.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/PubSub/Publisher.h>
#include <interface/Statistics/Messages.h>

#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListView>

#include <deque>
#include <vector>

using namespace EditorCollection;

// The widget's requester of sample downloads, with the statistics of the
// category requests.
struct ImportCollectionWidget::Downloads : PubSub::Publisher<Statistics::CategoryDownloadRequested> {
    Downloads() : PubSub::Agent("ImportCollectionWidget") {}

    DownloadItemController<Import::Object> requester;
};

ImportCollectionWidget::ImportCollectionWidget(QWidget* parent)
    : CollectionWidget(parent), scene_(new ImportScene(collectionView(), collectionStyle())) {
    QListView* list = categoryList();
    list->setItemDelegate(new CategoryItemDelegate(list));
    // The panel follows the download objects added after it, the widget's own among them.
    footerLayout()->addWidget(new DownloadPanelHolder<Import::Object>(this));
    downloads_ = std::make_unique<Downloads>();
    setScene(scene_);
    enableCategoryAll(false);
    QAbstractItemModel* rows = list->model();
    new CategoriesDownloadModel<Import::Object>(CollectionID::IMPORTS, rows, this);
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex&, const QVector<int>& roles) {
                if (roles.contains(DownloadRequestRole))
                    downloadCategory(first.data(CategoryKeyRole).toString().toStdString());
            });
}

ImportCollectionWidget::~ImportCollectionWidget() = default;

void ImportCollectionWidget::setPreview(const Preview::Object<Import::Object>* preview) { scene_->setPreview(preview); }

void ImportCollectionWidget::registerWidget(const std::string& categoryId, QWidget* widget) {
    const auto earlier = categoryWidgets_.find(categoryId);
    if (earlier != categoryWidgets_.end())
        removeWidget(earlier->second);
    categoryWidgets_[categoryId] = widget;
    addWidget(widget);
    updateCategoryFilter();
}

void ImportCollectionWidget::downloadCategory(const std::string& category) {
    // A row without a key stands for no category; an empty key would fetch them all.
    if (category.empty())
        return;
    PubSub::publish(Statistics::CategoryDownloadRequested(category));
    const std::deque<const Import::Object*> items = ItemFetcher<Import::Object>().fetchItems(CollectionID::IMPORTS, category);
    // Items whose file is already there are left out by the requester.
    downloads_->requester.downloadItems(std::vector<const Import::Object*>(items.begin(), items.end()));
}

void ImportCollectionWidget::updateCategoryFilter() {
    CollectionWidget::updateCategoryFilter();
    const auto shown = categoryWidgets_.find(selectedCategory());
    showWidget(shown == categoryWidgets_.end() ? nullptr : shown->second);
}
