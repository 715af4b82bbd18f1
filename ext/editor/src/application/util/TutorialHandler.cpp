#include "util/TutorialHandler.h"

#include "util/StatHelper.h"

#include <view/Tutorial/TOverlayWidget.h>
#include <view/Tutorial/TutorialCalloutsPage.h>
#include <view/Tutorial/TutorialClipsAvailable.h>
#include <view/Tutorial/TutorialEditorStart.h>
#include <view/Tutorial/TutorialEffectsPage.h>
#include <view/Tutorial/TutorialStickersPage.h>
#include <view/Tutorial/TutorialTitlesPage.h>
#include <view/Tutorial/TutorialTransitionsPage.h>

#include <interface/AppEvents/Sender.h>
#include <interface/CompositionProvider/CompositionProvider.h>
#include <interface/CompositionProvider/Registrator.h>

#include <QtCore/QEvent>
#include <QtCore/QMap>
#include <QtCore/QTime>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

using Trigger = Statistics::TutorialAchievedNotification::Trigger;
using Tutorial = TutorialConditions::Tutorial;

namespace {

TutorialWidget* makeOverlay(Tutorial tutorial, QWidget* window) {
    switch (tutorial) {
    case TutorialConditions::EditorStarted: return new TOverlayWidget<TutorialEditorStart>(window);
    case TutorialConditions::ClipsAvailable: return new TOverlayWidget<TutorialClipsAvailable>(window);
    case TutorialConditions::EffectsPage: return new TOverlayWidget<TutorialEffectsPage>(window);
    case TutorialConditions::TransitionsPage: return new TOverlayWidget<TutorialTransitionsPage>(window);
    case TutorialConditions::TitlesPage: return new TOverlayWidget<TutorialTitlesPage>(window);
    case TutorialConditions::CalloutsPage: return new TOverlayWidget<TutorialCalloutsPage>(window);
    case TutorialConditions::StickersPage: return new TOverlayWidget<TutorialStickersPage>(window);
    }
    return nullptr;
}

}  // namespace

struct TutorialHandler::Impl {
    QTime shownAt;
    Trigger trigger = Trigger::CloseButton;
    // Not owned: children of the main window.
    QMap<Tutorial, TutorialWidget*> overlays;
    QList<Tutorial> reported = {TutorialConditions::EditorStarted, TutorialConditions::ClipsAvailable};
    CompositionProvider* provider = nullptr;
    TutorialConditions* conditions = nullptr;
    QWidget* window = nullptr;
};

TutorialHandler::TutorialHandler(QWidget* mainWindow) : QObject(mainWindow), impl_(std::make_unique<Impl>()) {
    impl_->window = mainWindow;
    impl_->provider = new CompositionProvider(this);
    impl_->conditions = new TutorialConditions(this);
    connect(impl_->conditions, &TutorialConditions::happened, this, &TutorialHandler::show);
    impl_->provider->exclusive = true;
    CompositionProviderRegistrator(impl_->provider, false);
}

TutorialHandler::~TutorialHandler() = default;

void TutorialHandler::show(Tutorial tutorial) {
    TutorialWidget* overlay = impl_->overlays.value(tutorial, nullptr);
    if (!overlay) {
        overlay = makeOverlay(tutorial, impl_->window);
        if (!overlay)
            return;
        impl_->overlays.insert(tutorial, overlay);
        overlay->installEventFilter(this);
    }
    overlay->show();
    overlay->setFocus(Qt::OtherFocusReason);
}

bool TutorialHandler::eventFilter(QObject* watched, QEvent* event) {
    auto* overlay = qobject_cast<TutorialWidget*>(watched);
    if (!overlay)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        impl_->trigger = Trigger::EmptyPlaceClick;
        overlay->close();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            impl_->trigger = Trigger::EscapeKey;
            overlay->close();
        }
        break;
    case QEvent::FocusOut: overlay->setFocus(Qt::OtherFocusReason); break;
    case QEvent::Show:
        impl_->provider->activate();
        AppEvents::Sender().sendTutorialState(true);
        impl_->shownAt = QTime::currentTime();
        impl_->trigger = Trigger::CloseButton;
        break;
    case QEvent::Hide: {
        AppEvents::Sender().sendTutorialState(false);
        const int duration = impl_->shownAt.secsTo(QTime::currentTime());
        const std::string name = overlay->tutorialName().toUtf8().toStdString();
        const Tutorial tutorial = impl_->overlays.key(overlay, TutorialConditions::EditorStarted);
        if (impl_->reported.contains(tutorial))
            StatHelper().sendTutorialClosed(name, duration, impl_->trigger);
        impl_->provider->deactivate();
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
