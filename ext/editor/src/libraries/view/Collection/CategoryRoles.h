#pragma once

#include <QtCore/Qt>

namespace EditorCollection {

// The data roles of the rows of a collection widget's category list.
enum CategoryRole : int {
    CategoryKeyRole = Qt::UserRole + 1,
    NewCategoryRole = Qt::UserRole + 2,
    FavoritesRowRole = Qt::UserRole + 3,
    AllRowRole = Qt::UserRole + 4,
    DefaultCategoryRole = Qt::UserRole + 5,
    // Never stored: a dataChanged naming it asks for the row's download.
    DownloadRequestRole = Qt::UserRole + 6,
    DownloadingRole = Qt::UserRole + 7,
    DownloadableRole = Qt::UserRole + 8,
    DownloadFailedRole = Qt::UserRole + 9,
};

}  // namespace EditorCollection
