#pragma once

#include <appaids/ActionParser.h>
#include <interface/Command/Messages.h>
#include <interface/PubSub/Publisher.h>

#include <QtCore/QList>

class QMenu;
class QSignalMapper;

// Fills every menu that carries the property "recentProjects" with one
// action per recent project, most recent first, and turns the choice of one
// into a command to open that project. Actions keep their identity across
// updates for paths that stay in the list. GUI thread only.
class RecentProjectsActionHandler : public Korvel::App::AbstractActionHandler,
                                    public PubSub::Publisher<Command::OpenProject> {
    Q_OBJECT

public:
    explicit RecentProjectsActionHandler(QObject* parent = nullptr);
    ~RecentProjectsActionHandler() override;

    void HandleAction(QAction* action) override;
    void HandleMenu(QMenu* menu) override;
    // Rebuilds the actions from the stored list.
    void Update() override;

    // The current actions, in the order of the list.
    const QList<QAction*>& actions() const { return actions_; }

public slots:
    void removeMenu(QObject* menu);
    void requestProjectOpen(QString path);

private:
    void updateActions();
    void fill(QMenu* menu) const;

    QList<QMenu*> menus_;
    QList<QAction*> actions_;
    QSignalMapper* mapper_;
};
