#include "NavigationPopup.h"

#include "NavigationButton.h"
#include "NavigationPopupForm.h"

#include <qtaids/MacFocusBorder.h>

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>

struct NavigationPopup::Impl {
    Ui_NavigationPopup ui;
    QMap<QListWidgetItem*, NavigationButton*> items;
};

NavigationPopup::NavigationPopup(QWidget* parent) : QDialog(parent), impl_(std::make_unique<Impl>()) {
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    impl_->ui.setupUi(this);
    connect(impl_->ui.navigationList, &QListWidget::itemClicked, this, &NavigationPopup::select);
    Korvel::Util::RemoveMacFocusBorder(impl_->ui.navigationList);
    // The style sheet may set the icon size.
    style()->unpolish(this);
    style()->polish(this);
    impl_->ui.navigationList->setIconSize(QSize(iconWidth_, iconHeight_));
}

NavigationPopup::~NavigationPopup() = default;

void NavigationPopup::setButtons(const QList<NavigationButton*>& buttons) {
    QListWidget* list = impl_->ui.navigationList;
    for (NavigationButton* button : buttons) {
        auto* item = new QListWidgetItem(QIcon(button->thumbnail()), button->name(), list);
        impl_->items.insert(item, button);
    }
    list->setMinimumWidth(list->sizeHintForColumn(0));
    list->setMinimumHeight(list->sizeHintForRow(0) * list->count());
}

void NavigationPopup::execOn(const QPoint& globalPosition) {
    adjustSize();
    show();
    move(globalPosition);
    exec();
}

void NavigationPopup::select(QListWidgetItem* item) {
    selected_ = impl_->items.value(item, nullptr);
    accept();
}

void NavigationPopup::retranslate() {
    for (auto entry = impl_->items.cbegin(); entry != impl_->items.cend(); ++entry)
        entry.key()->setText(entry.value()->name());
    adjustSize();
}

void NavigationPopup::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        QTimer::singleShot(0, this, &NavigationPopup::retranslate);
}
