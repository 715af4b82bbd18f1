#pragma once

#include "view/Collection/CollectionWidget.h"

#include <map>
#include <memory>
#include <string>

class ImportScene;

namespace Import {
class Object;
}
namespace Preview {
template <class T>
class Object;
}

// The browser of the importable media. It has no "All" row; a widget
// registered under a category shows in place of the grid while that
// category is selected. Each category row shows whether its sample files
// can be downloaded, are downloading or failed; its download button asks
// for the category's missing files, and a panel under the grid follows the
// downloads in progress.
class ImportCollectionWidget : public CollectionWidget {
    Q_OBJECT
public:
    explicit ImportCollectionWidget(QWidget* parent = nullptr);
    ~ImportCollectionWidget() override;

    ImportScene* importScene() const { return scene_; }
    void setPreview(const Preview::Object<Import::Object>* preview);
    void registerWidget(const std::string& categoryId, QWidget* widget);
    // Asks for the download of the category's items whose file is missing.
    void downloadCategory(const std::string& category);

public slots:
    void updateCategoryFilter() override;

private:
    ImportScene* scene_;
    std::map<std::string, QWidget*> categoryWidgets_;
    struct Downloads;
    std::unique_ptr<Downloads> downloads_;
};
