#include "handlers/RecentProjectsActionHandler.h"

#include <interface/Types/String.h>
#include <settings/RecentPaths.h>

#include <QtCore/QMap>
#include <QtCore/QSignalMapper>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace {

const QString recentProjectsTag = QStringLiteral("recentProjects");

}  // namespace

RecentProjectsActionHandler::RecentProjectsActionHandler(QObject* parent)
    : PubSub::Agent("RecentProjectActionHandler"), mapper_(new QSignalMapper(this)) {
    setParent(parent);
    tags_.append(recentProjectsTag);
    connect(mapper_, &QSignalMapper::mappedString, this, &RecentProjectsActionHandler::requestProjectOpen);
    updateActions();
}

RecentProjectsActionHandler::~RecentProjectsActionHandler() {
    for (QMenu* menu : menus_)
        disconnect(menu, nullptr, this, nullptr);
    menus_.clear();
}

void RecentProjectsActionHandler::HandleAction(QAction*) {}

void RecentProjectsActionHandler::HandleMenu(QMenu* menu) {
    menus_.append(menu);
    connect(menu, &QObject::destroyed, this, &RecentProjectsActionHandler::removeMenu);
    fill(menu);
}

void RecentProjectsActionHandler::Update() { updateActions(); }

void RecentProjectsActionHandler::removeMenu(QObject* menu) {
    // A menu going is no longer a QMenu: it is found by its address.
    for (int i = menus_.size() - 1; i >= 0; --i)
        if (static_cast<QObject*>(menus_.at(i)) == menu)
            menus_.removeAt(i);
}

void RecentProjectsActionHandler::requestProjectOpen(QString path) {
    const Types::String text(path);
    PubSub::publish(Command::OpenProject(&text));
}

void RecentProjectsActionHandler::fill(QMenu* menu) const {
    menu->clear();
    menu->addActions(actions_);
}

void RecentProjectsActionHandler::updateActions() {
    const QStringList paths = Filesystem::recentProjects();
    QMap<QString, QAction*> index;
    for (QAction* action : actions_)
        index.insert(action->data().toString(), action);
    for (const QString& path : paths) {
        if (index.contains(path))
            continue;
        auto* action = new QAction(path, this);
        action->setData(path);
        index.insert(path, action);
        connect(action, &QAction::triggered, mapper_, static_cast<void (QSignalMapper::*)()>(&QSignalMapper::map));
        mapper_->setMapping(action, path);
    }
    for (auto entry = index.begin(); entry != index.end();) {
        if (paths.contains(entry.key())) {
            ++entry;
            continue;
        }
        mapper_->removeMappings(entry.value());
        delete entry.value();
        entry = index.erase(entry);
    }
    actions_.clear();
    for (const QString& path : paths)
        actions_.append(index.value(path));
    for (QMenu* menu : menus_)
        fill(menu);
}
