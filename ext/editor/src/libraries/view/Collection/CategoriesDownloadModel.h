#pragma once

#include <interface/Download/View.h>
#include <util/Scheduler.h>

#include <QtCore/QObject>

#include <memory>
#include <string>

class QAbstractItemModel;
class QModelIndex;

namespace EditorCollection {

// Keeps the download roles of a collection's category rows up to date:
// whether a category has items whose file is missing, whether some of its
// items wait for or are in download, and whether one of them failed. It
// writes into the list's model, which it does not own. GUI thread only.
template <class T>
class CategoriesDownloadModel : public QObject, private Download::View<T> {
public:
    using Downloads = Download::Object<T>;

    CategoriesDownloadModel(const std::string& collectionId, QAbstractItemModel* model, QObject* parent);
    ~CategoriesDownloadModel() override;

    // Sets all three download roles of every row.
    void updateModel();
    // Sets the downloadable role of every row.
    void updateDownloadableStates();

    class ItemsProvider;

private:
    void changed(const Downloads* object, const Downloads* old) override;
    void setDownloadable(const QModelIndex& index, const std::string& key);

    QAbstractItemModel* model_;
    Korvel::Util::Scheduler<CategoriesDownloadModel> modelScheduler_;
    Korvel::Util::Scheduler<CategoriesDownloadModel> statesScheduler_;
    std::unique_ptr<ItemsProvider> itemsProvider_;
};

}  // namespace EditorCollection
