#include "NavigationPanel.h"

#include "NavigationButton.h"
#include "NavigationPanelForm.h"
#include "NavigationPopup.h"
#include "TabSwitcher.h"

#include <QtCore/QEvent>
#include <QtGui/QResizeEvent>
#include <QtCore/QStringList>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <utility>
#include <vector>

namespace Configuration {
namespace {

// The column's buttons by id, in display order.
const QStringList navigationButtonIds = {
    QStringLiteral("media"),  QStringLiteral("effects"),  QStringLiteral("transitions"),
    QStringLiteral("titles"), QStringLiteral("stickers"), QStringLiteral("callouts"),
    QStringLiteral("panzoom"), QStringLiteral("stabilize"), QStringLiteral("highlightconceal"),
    QStringLiteral("chromakey"),
};

}  // namespace
}  // namespace Configuration

namespace {

// Pixels between neighbouring buttons.
constexpr int kGap = 2;

}  // namespace

struct NavigationPanel::Impl {
    Ui_NavigationPanel ui;
    QList<NavigationButton*> buttons;
    QButtonGroup* group = nullptr;
    NavigationButton* moreButton = nullptr;
    NavigationButton* pinnedButton = nullptr;
    QMap<Tool, NavigationButton*> toolButtons;
};

NavigationPanel::NavigationPanel(QWidget* parent) : QFrame(parent), impl_(std::make_unique<Impl>()) {
    impl_->ui.setupUi(this);
    impl_->group = new QButtonGroup(this);
    impl_->group->setExclusive(true);

    using Signal = void (NavigationPanel::*)();
    const std::vector<std::pair<const char*, Signal>> pages = {
        {"media", &NavigationPanel::gotoMedia},       {"effects", &NavigationPanel::gotoEffects},
        {"transitions", &NavigationPanel::gotoTransitions}, {"titles", &NavigationPanel::gotoTitles},
        {"callouts", &NavigationPanel::gotoCallouts}, {"stickers", &NavigationPanel::gotoStickers},
    };
    for (const auto& [id, signal] : pages) {
        NavigationButton* button = findButton(QString::fromLatin1(id));
        registerButton(button);
        connect(button, &QAbstractButton::clicked, this, [this, button, signal = signal] {
            emit(this->*signal)();
            button->setChecked(true);
        });
    }
    const std::vector<std::pair<const char*, Tool>> tools = {
        {"panzoom", Tool::PanAndZoom},
        {"highlightconceal", Tool::HighlightConceal},
        {"animation", Tool::Animation},
        {"chromakey", Tool::ChromaKey},
        {"stabilize", Tool::Stabilization},
    };
    for (const auto& [id, tool] : tools) {
        NavigationButton* button = findButton(QString::fromLatin1(id));
        registerButton(button);
        impl_->toolButtons.insert(tool, button);
    }
    impl_->moreButton = findButton(QStringLiteral("more"));
    connect(impl_->moreButton, &QAbstractButton::clicked, this, &NavigationPanel::showMore);

    QList<NavigationButton*>& buttons = impl_->buttons;
    for (NavigationButton* button : QList<NavigationButton*>(buttons)) {
        if (!Configuration::navigationButtonIds.contains(button->id())) {
            button->hide();
            buttons.removeOne(button);
        }
    }
    std::stable_sort(buttons.begin(), buttons.end(), [](const NavigationButton* a, const NavigationButton* b) {
        return Configuration::navigationButtonIds.indexOf(a->id()) < Configuration::navigationButtonIds.indexOf(b->id());
    });
    if (!buttons.isEmpty())
        buttons.first()->setChecked(true);
    updateNavigation(height());
    new TabSwitcher(this);
}

NavigationPanel::~NavigationPanel() = default;

void NavigationPanel::registerButton(NavigationButton* button) {
    button->setCheckable(true);
    impl_->group->addButton(button);
    impl_->buttons.append(button);
    style()->unpolish(button);
    style()->polish(button);
}

void NavigationPanel::addExclusiveButton(QAbstractButton* button) { impl_->group->addButton(button); }

void NavigationPanel::setToolActions(const QMap<Tool, QAction*>& actions) {
    for (auto entry = actions.cbegin(); entry != actions.cend(); ++entry) {
        QAction* action = entry.value();
        if (NavigationButton* button = impl_->toolButtons.value(entry.key(), nullptr)) {
            connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
            connect(action, &QAction::triggered, button, [button] {
                if (!button->isChecked())
                    button->click();
            });
            continue;
        }
        // A tool without a button of its own leaves none checked.
        connect(action, &QAction::triggered, this, [group = impl_->group] {
            if (QAbstractButton* checked = group->checkedButton()) {
                group->setExclusive(false);
                checked->setChecked(false);
                group->setExclusive(true);
            }
        });
    }
}

NavigationButton* NavigationPanel::findButton(const QString& id) const {
    for (NavigationButton* button : findChildren<NavigationButton*>())
        if (button->id() == id)
            return button;
    return nullptr;
}

void NavigationPanel::updateNavigation(int availableHeight) {
    const QList<NavigationButton*>& buttons = impl_->buttons;
    if (buttons.isEmpty())
        return;
    const int step = buttons.first()->height() + kGap;
    int capacity = (availableHeight + kGap) / step;
    const bool folding = capacity < buttons.size();
    impl_->moreButton->setVisible(folding);
    if (folding)
        --capacity;
    NavigationButton* pinned = impl_->pinnedButton;
    if (pinned && buttons.indexOf(pinned) >= capacity)
        --capacity;
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setVisible(i < capacity);
    if (pinned)
        pinned->show();
    int top = 0;
    for (NavigationButton* button : buttons + QList<NavigationButton*>{impl_->moreButton}) {
        if (button->isHidden())
            continue;
        button->move(0, top);
        top += button->height() + kGap;
    }
}

void NavigationPanel::showMore() {
    QList<NavigationButton*> hidden;
    for (NavigationButton* button : impl_->buttons)
        if (button->isHidden())
            hidden << button;
    if (hidden.isEmpty())
        return;
    NavigationButton* more = impl_->moreButton;
    auto* popup = new NavigationPopup;
    popup->setButtons(hidden);
    popup->execOn(more->mapToGlobal(QPoint(more->width(), 0)));
    if (NavigationButton* chosen = popup->selected()) {
        impl_->pinnedButton = chosen;
        updateNavigation(height());
        chosen->animateClick(100);
    }
    more->update();
    delete popup;
}

void NavigationPanel::clickButton(const char* id) {
    if (NavigationButton* button = findButton(QString::fromLatin1(id)))
        button->click();
}

void NavigationPanel::clickButtonMedia() { clickButton("media"); }
void NavigationPanel::clickButtonTransitions() { clickButton("transitions"); }
void NavigationPanel::clickButtonTitles() { clickButton("titles"); }
void NavigationPanel::clickButtonCallouts() { clickButton("callouts"); }
void NavigationPanel::clickButtonStickers() { clickButton("stickers"); }
void NavigationPanel::clickButtonEffects() { clickButton("effects"); }

void NavigationPanel::resizeEvent(QResizeEvent* event) {
    updateNavigation(event->size().height());
    QFrame::resizeEvent(event);
}

void NavigationPanel::showEvent(QShowEvent* event) {
    updateNavigation(height());
    QFrame::showEvent(event);
}

void NavigationPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        impl_->ui.retranslateUi(this);
    QFrame::changeEvent(event);
}
