#include "view/Collection/CollectionWidgetForm.h"

#include "view/Collection/CollectionView.h"

#include <widgets/KStackedWidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int unlimited = 16777215;

}  // namespace

void Ui_CollectionWidget::setupUi(QWidget* widget) {
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("CollectionWidget"));
    widget->resize(628, 326);
    widget->setWindowTitle(QString());

    horizontalLayout_2 = new QHBoxLayout(widget);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);

    filtersBox = new QWidget(widget);
    filtersBox->setObjectName(QStringLiteral("filtersBox"));
    filtersBox->setMaximumSize(136, unlimited);
    verticalLayout = new QVBoxLayout(filtersBox);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(0, 0, 2, 0);
    categories = new QListView(filtersBox);
    categories->setObjectName(QStringLiteral("categories"));
    categories->setMaximumSize(unlimited, unlimited);
    categories->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    categories->setEditTriggers(QAbstractItemView::NoEditTriggers);
    categories->setSelectionMode(QAbstractItemView::SingleSelection);
    verticalLayout->addWidget(categories);

    nameFilterWidget = new QWidget(filtersBox);
    nameFilterWidget->setObjectName(QStringLiteral("nameFilterWidget"));
    horizontalLayout = new QHBoxLayout(nameFilterWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    lensIcon = new QLabel(nameFilterWidget);
    lensIcon->setObjectName(QStringLiteral("lensIcon"));
    horizontalLayout->addWidget(lensIcon);
    nameSearch = new QLineEdit(nameFilterWidget);
    nameSearch->setObjectName(QStringLiteral("nameSearch"));
    horizontalLayout->addWidget(nameSearch);
    clearName = new QToolButton(nameFilterWidget);
    clearName->setObjectName(QStringLiteral("clearName"));
    horizontalLayout->addWidget(clearName);
    horizontalLayout->setStretch(1, 1);
    verticalLayout->addWidget(nameFilterWidget);
    horizontalLayout_2->addWidget(filtersBox);

    switchFiltersFrame = new QFrame(widget);
    switchFiltersFrame->setObjectName(QStringLiteral("switchFiltersFrame"));
    switchFiltersFrame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    switchFiltersFrame->setMinimumSize(0, 0);
    switchFiltersFrame->setFrameShape(QFrame::StyledPanel);
    switchFiltersFrame->setFrameShadow(QFrame::Raised);
    verticalLayout_3 = new QVBoxLayout(switchFiltersFrame);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3->addItem(new QSpacerItem(0, 126, QSizePolicy::Minimum, QSizePolicy::Expanding));
    switchFilters = new QToolButton(switchFiltersFrame);
    switchFilters->setObjectName(QStringLiteral("switchFilters"));
    switchFilters->setMaximumSize(17, unlimited);
    switchFilters->setProperty("styleHint", QStringLiteral("hide"));
    verticalLayout_3->addWidget(switchFilters);
    verticalLayout_3->addItem(new QSpacerItem(0, 126, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout_3->setStretch(0, 1);
    verticalLayout_3->setStretch(2, 1);
    horizontalLayout_2->addWidget(switchFiltersFrame);

    horizontalLayout_2->addItem(new QSpacerItem(15, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

    widgetStack = new KStackedWidget(widget);
    widgetStack->setObjectName(QStringLiteral("widgetStack"));
    widgetStack->setProperty("autoFit", true);
    collectionPage = new QWidget();
    collectionPage->setObjectName(QStringLiteral("collectionPage"));
    verticalLayout_2 = new QVBoxLayout(collectionPage);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(15);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    description = new QLabel(collectionPage);
    description->setObjectName(QStringLiteral("description"));
    description->setWordWrap(true);
    verticalLayout_2->addWidget(description);
    collectionView = new CollectionView(collectionPage);
    collectionView->setObjectName(QStringLiteral("collectionView"));
    collectionView->setAttribute(Qt::WA_MouseTracking);
    collectionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    collectionView->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalLayout_2->addWidget(collectionView);
    footerLayout = new QHBoxLayout();
    footerLayout->setObjectName(QStringLiteral("footerLayout"));
    verticalLayout_2->addLayout(footerLayout);
    verticalLayout_2->setStretch(1, 1);
    widgetStack->addWidget(collectionPage);
    horizontalLayout_2->addWidget(widgetStack);
    horizontalLayout_2->setStretch(0, 1);

    retranslateUi(widget);
    QObject::connect(clearName, &QToolButton::clicked, nameSearch, &QLineEdit::clear);
}

void Ui_CollectionWidget::retranslateUi(QWidget*) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("CollectionWidget", text); };
    lensIcon->setToolTip(tr("Search for a transition by name."));
    lensIcon->setText(QString());
    nameSearch->setToolTip(tr("Search by name."));
    clearName->setToolTip(tr("Clear search"));
    clearName->setText(QString());
    switchFilters->setText(QString());
}
