#pragma once

class CollectionView;
class KStackedWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The form of a collection widget: the filters box (categories and name
// search), the strip with its collapse button, and the page stack whose
// first page shows the description, the collection view and a footer.
class Ui_CollectionWidget {
public:
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* filtersBox = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QListView* categories = nullptr;
    QWidget* nameFilterWidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* lensIcon = nullptr;
    QLineEdit* nameSearch = nullptr;
    QToolButton* clearName = nullptr;
    QFrame* switchFiltersFrame = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QToolButton* switchFilters = nullptr;
    KStackedWidget* widgetStack = nullptr;
    QWidget* collectionPage = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* description = nullptr;
    CollectionView* collectionView = nullptr;
    QHBoxLayout* footerLayout = nullptr;

    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);
};
