#include "util/TutorialConditions.h"

#include <settings/Settings.h>

#include <QtCore/QMetaEnum>

TutorialConditions::TutorialConditions(QObject* parent) : PubSub::Agent("TutorialConditions"), QObject(parent) {
    subscribe(AppEvents::globalObject());
}

TutorialConditions::~TutorialConditions() { unsubscribe(AppEvents::globalObject()); }

void TutorialConditions::notify(const AppEvents::AppEventNotification& notification) {
    const bool startHeldBack = slideshowWizardActive_ || projectLoaded_ || autosaveRestoreOffered_;
    switch (notification.event) {
    case AppEvents::SlideshowStarted: slideshowWizardActive_ = true; return;
    case AppEvents::SlideshowCancelled: slideshowWizardActive_ = false; return;
    case AppEvents::FilmMakerStarted: filmMakerActive_ = true; return;
    case AppEvents::FilmMakerCancelled: filmMakerActive_ = false; return;
    case AppEvents::ProjectLoading: projectLoaded_ = true; return;
    case AppEvents::AutoSaveRestoring: autosaveRestoreOffered_ = true; return;
    case AppEvents::EditorStarted:
        if (!startHeldBack && !filmMakerActive_)
            showTutorial(EditorStarted);
        return;
    case AppEvents::ClipsAdded:
        if (!startHeldBack)
            showTutorial(ClipsAvailable);
        return;
    case AppEvents::SlideshowDone:
    case AppEvents::TitlesPageOpened: showTutorial(TitlesPage); return;
    case AppEvents::EffectsPageOpened: showTutorial(EffectsPage); return;
    case AppEvents::TransitionsPageOpened: showTutorial(TransitionsPage); return;
    case AppEvents::CalloutsPageOpened: showTutorial(CalloutsPage); return;
    case AppEvents::StickersPageOpened: showTutorial(StickersPage); return;
    default: return;
    }
}

void TutorialConditions::showTutorial(Tutorial tutorial) {
    if (isTutorialAchieved(tutorial))
        return;
    emit happened(tutorial);
    achieveTutorial(tutorial, true);
}

bool TutorialConditions::isTutorialAchieved(Tutorial tutorial) const {
    const char* name = typeToString(tutorial);
    return name && Settings::achievedTutorials().contains(QString::fromLatin1(name));
}

void TutorialConditions::achieveTutorial(Tutorial tutorial, bool achieved) {
    QStringList list = Settings::achievedTutorials();
    if (const char* name = typeToString(tutorial)) {
        const QString key = QString::fromLatin1(name);
        if (!achieved)
            list.removeAll(key);
        else if (!list.contains(key))
            list << key;
    }
    Settings::setAchievedTutorials(list);
}

void TutorialConditions::achieveAllTutorials(bool achieved) {
    QStringList list;
    if (achieved) {
        const QMetaEnum tutorials = QMetaEnum::fromType<Tutorial>();
        for (int i = 0; i < tutorials.keyCount(); ++i)
            list << QString::fromLatin1(tutorials.key(i));
    }
    Settings::setAchievedTutorials(list);
}

const char* TutorialConditions::typeToString(Tutorial tutorial) {
    return QMetaEnum::fromType<Tutorial>().valueToKey(tutorial);
}
