#include "appaids/ActionParser.h"

#include <appshell/ILinksManager.h>
#include <appshell/LookAndFeelManager.h>

#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <glog/logging.h>

namespace Korvel::App {

ActionParser::ActionParser(QObject* parent) : QObject(parent) {}

void ActionParser::AddHandler(AbstractActionHandler* handler) {
    handler->setParent(this);
    handlers_.push_back(handler);
}

void ActionParser::Parse(QWidget* root) const {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets)
        Parse(widget->actions());
    for (QWidget* widget : widgets) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (!menu)
            continue;
        const QList<QByteArray> properties = menu->dynamicPropertyNames();
        for (AbstractActionHandler* handler : handlers_)
            for (const QString& tag : handler->Tags())
                if (properties.contains(tag.toUtf8())) {
                    handler->HandleMenu(menu);
                    break;
                }
    }
}

void ActionParser::Parse(const QList<QAction*>& actions) const {
    for (QAction* action : actions)
        for (AbstractActionHandler* handler : handlers_)
            handler->HandleAction(action);
}

void ActionParser::Update() const {
    for (AbstractActionHandler* handler : handlers_)
        handler->Update();
}

void PlatformActionHandler::HandleAction(QAction* action) {
    if (action->property("macSpecificTag").toBool())
        action->setVisible(false);
}

LookAndFeelActionHandler::LookAndFeelActionHandler(std::shared_ptr<LookAndFeelManager> lookAndFeel)
    : lookAndFeel_(std::move(lookAndFeel)) {}

void LookAndFeelActionHandler::HandleAction(QAction* action) {
    const QString locale = action->property("localeTag").toString();
    if (locale.isEmpty())
        return;
    connect(action, &QAction::triggered, this,
            [this, locale] {
                lookAndFeel_->Load(locale.toStdString(), lookAndFeel_->GetCurrentName());
                emit localeChanged(lookAndFeel_->GetCurrentLocale());
            },
            Qt::UniqueConnection);
}

LinksActionHandler::LinksActionHandler() : opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

void LinksActionHandler::SetLinkResolver(Resolver resolver) {
    resolver_ = std::move(resolver);
}

void LinksActionHandler::SetOpener(Opener opener) {
    opener_ = std::move(opener);
}

void LinksActionHandler::HandleAction(QAction* action) {
    const QString tag = action->property("linkTag").toString();
    if (!tag.isEmpty())
        connect(action, &QAction::triggered, this, [this, tag] { OpenLink(tag); });
}

bool LinksActionHandler::OpenLink(const QString& tag) const {
    const QUrl url(resolver_ ? resolver_(tag) : QString(), QUrl::StrictMode);
    if (!IsWebOrMailLink(url)) {
        LOG(WARNING) << "Not opening the link of " << tag.toStdString() << ": \"" << url.toString().toStdString()
                     << "\" is no web or mail link";
        return false;
    }
    LOG(INFO) << "Opening the link of " << tag.toStdString() << ": " << url.toString().toStdString();
    return opener_(url);
}

}  // namespace Korvel::App
