#include "appaids/ActionParser.h"

#include <appshell/ILinksManager.h>
#include <appshell/LookAndFeelManager.h>

#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::App {

ActionParser::ActionParser(QObject* parent) : QObject(parent) {}

void ActionParser::AddHandler(AbstractActionHandler* handler) {
    handler->setParent(this);
    handlers_.push_back(handler);
}

namespace {

// Whether `object` carries one of the handler's tags as a dynamic property.
bool carriesTag(const QObject* object, const AbstractActionHandler& handler) {
    const QList<QByteArray> properties = object->dynamicPropertyNames();
    for (const QString& tag : handler.Tags())
        if (properties.contains(tag.toUtf8()))
            return true;
    return false;
}

}  // namespace

void ActionParser::Parse(QWidget* root) const {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets)
        Parse(widget->actions());
    for (QWidget* widget : widgets)
        if (auto* menu = qobject_cast<QMenu*>(widget))
            for (AbstractActionHandler* handler : handlers_)
                if (carriesTag(menu, *handler))
                    handler->HandleMenu(menu);
}

void ActionParser::Parse(const QList<QAbstractButton*>& buttons) const {
    for (QAbstractButton* button : buttons)
        for (AbstractActionHandler* handler : handlers_)
            if (button && carriesTag(button, *handler))
                handler->HandleButton(button);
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

namespace {

const char* const localeTag = "localeTag";

// Whether the language of `locale` is the one `current` speaks.
bool speaks(const QString& current, const QString& locale) {
    return current == locale || QLocale(current).language() == QLocale(locale).language();
}

}  // namespace

LookAndFeelActionHandler::LookAndFeelActionHandler(std::shared_ptr<LookAndFeelManager> lookAndFeel)
    : lookAndFeel_(std::move(lookAndFeel)) {
    tags_ << QStringLiteral("lafMenu");
}

void LookAndFeelActionHandler::HandleAction(QAction* action) {
    const QString locale = action->property(localeTag).toString();
    if (locale.isEmpty())
        return;
    connect(action, &QAction::triggered, this, [this, locale] { choose(locale); }, Qt::UniqueConnection);
}

void LookAndFeelActionHandler::HandleMenu(QMenu* menu) {
    if (!lookAndFeel_ || menu->property("lafMenu").toString() != QLatin1String("locale"))
        return;
    // A menu parsed again gets its languages afresh.
    for (QAction* action : menu->actions())
        if (action->property(localeTag).isValid())
            delete action;
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const std::string& code : lookAndFeel_->GetAvailableLocales()) {
        const QString locale = QString::fromStdString(code);
        QString name = QLocale(locale).nativeLanguageName();
        if (!name.isEmpty())
            name[0] = name[0].toUpper();
        QAction* action = menu->addAction(name.isEmpty() ? locale : name);
        action->setCheckable(true);
        action->setData(locale);
        action->setProperty(localeTag, locale);
        group->addAction(action);
        HandleAction(action);
    }
    if (std::find(menus_.begin(), menus_.end(), menu) == menus_.end())
        menus_.emplace_back(menu);
    Update();
}

void LookAndFeelActionHandler::Update() {
    if (!lookAndFeel_)
        return;
    const QString current = QString::fromStdString(lookAndFeel_->GetCurrentLocale());
    for (const QPointer<QMenu>& menu : menus_) {
        if (!menu)
            continue;
        // The exact locale wins over another region of its language; a
        // language without a catalogue is shown in English.
        QAction* checked = nullptr;
        QAction* english = nullptr;
        for (QAction* action : menu->actions()) {
            const QString locale = action->property(localeTag).toString();
            if (locale.isEmpty())
                continue;
            if (locale == current || (!checked && speaks(current, locale)))
                checked = action;
            if (locale == QString::fromStdString(ILookAndFeelManager::English))
                english = action;
        }
        if (!checked)
            checked = english;
        for (QAction* action : menu->actions())
            if (action->property(localeTag).isValid())
                action->setChecked(action == checked);
    }
}

void LookAndFeelActionHandler::choose(const QString& locale) {
    lookAndFeel_->Load(locale.toStdString(), lookAndFeel_->GetCurrentName());
    Update();
    emit localeChanged(lookAndFeel_->GetCurrentLocale());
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
    if (tag.isEmpty())
        return;
    // An entry would do nothing without its link: it shows as unavailable.
    if (!IsWebOrMailLink(LinkOf(tag))) {
        LOG(INFO) << "The entry \"" << action->text().toStdString() << "\" is disabled: no link for " << tag.toStdString();
        action->setEnabled(false);
        return;
    }
    connect(action, &QAction::triggered, this, [this, tag] { OpenLink(tag); });
}

QUrl LinksActionHandler::LinkOf(const QString& tag) const {
    return QUrl(resolver_ ? resolver_(tag) : QString(), QUrl::StrictMode);
}

bool LinksActionHandler::OpenLink(const QString& tag) const {
    const QUrl url = LinkOf(tag);
    if (!IsWebOrMailLink(url)) {
        LOG(WARNING) << "Not opening the link of " << tag.toStdString() << ": \"" << url.toString().toStdString()
                     << "\" is no web or mail link";
        return false;
    }
    LOG(INFO) << "Opening the link of " << tag.toStdString() << ": " << url.toString().toStdString();
    return opener_(url);
}

}  // namespace Korvel::App
