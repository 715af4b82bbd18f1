#pragma once

#include <interface/AppEvents/Messages.h>
#include <interface/PubSub/Subscriber.h>

#include <QtCore/QObject>

// Turns the application events into first-use tutorials that are due:
// each tutorial once per user, remembered by its key name in the achieved
// list of the settings from the moment it is shown. The two start-up
// tutorials are held back around the wizards, project loads and the
// autosave question. GUI thread only.
class TutorialConditions : public QObject, public PubSub::Subscriber<AppEvents::AppEventNotification> {
    Q_OBJECT

public:
    enum Tutorial {
        EditorStarted,
        ClipsAvailable,
        EffectsPage,
        TransitionsPage,
        TitlesPage,
        CalloutsPage,
        StickersPage,
    };
    Q_ENUM(Tutorial)

    explicit TutorialConditions(QObject* parent = nullptr);
    ~TutorialConditions() override;

    void notify(const AppEvents::AppEventNotification& notification) override;

    // Makes the tutorial due unless it is achieved.
    void showTutorial(Tutorial tutorial);
    bool isTutorialAchieved(Tutorial tutorial) const;
    void achieveTutorial(Tutorial tutorial, bool achieved);
    // All seven in declaration order, or none.
    static void achieveAllTutorials(bool achieved);
    // The key name stored in the settings; null for a value that is none.
    static const char* typeToString(Tutorial tutorial);

signals:
    // The tutorial is due; it is stored as achieved right after.
    void happened(TutorialConditions::Tutorial tutorial);

private:
    bool slideshowWizardActive_ = false;
    bool projectLoaded_ = false;
    bool autosaveRestoreOffered_ = false;
    bool filmMakerActive_ = false;
};
