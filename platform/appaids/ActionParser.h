#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtWidgets/QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QActionGroup;
class QWidget;

namespace Korvel::App {

class LookAndFeelManager;

// Gives actions of the program their platform, language and link
// behaviour by their dynamic properties.
class AbstractActionHandler : public QObject {
    Q_OBJECT

public:
    virtual void HandleAction(QAction* action) = 0;
    // A parsed menu that carries one of the handler's tags as a dynamic
    // property, whatever its value.
    virtual void HandleMenu(QMenu* menu) {}
    // A button handed to the parser that carries one of the handler's tags.
    virtual void HandleButton(QAbstractButton* button) {}
    // Brings what the handler put into its menus up to date.
    virtual void Update() {}

    const QStringList& Tags() const { return tags_; }

protected:
    QStringList tags_;
};

// Hands every action of a window to its handlers, in the order added.
class ActionParser : public QObject {
    Q_OBJECT

public:
    explicit ActionParser(QObject* parent = nullptr);

    // Takes the handler over.
    void AddHandler(AbstractActionHandler* handler);
    // The actions of `root` and of every widget below it, and the tagged
    // menus among those widgets.
    void Parse(QWidget* root) const;
    // Actions that belong to no widget yet, such as a context menu's.
    void Parse(const QList<QAction*>& actions) const;
    // Buttons, each to the handlers whose tags it carries, in list order.
    void Parse(const QList<QAbstractButton*>& buttons) const;
    // Calls Update() of every handler, in the order added.
    void Update() const;
    // The handlers in the order added; the parser owns them.
    const std::vector<AbstractActionHandler*>& GetHandlers() const { return handlers_; }

private:
    std::vector<AbstractActionHandler*> handlers_;
};

// Hides the actions that belong to another platform (property
// "macSpecificTag" true).
class PlatformActionHandler : public AbstractActionHandler {
    Q_OBJECT

public:
    void HandleAction(QAction* action) override;
};

// Switches the interface language by the actions with the property
// "localeTag" (a locale such as "de_DE"), and fills the menus with the
// property "lafMenu" "locale" with the languages of the look and feel: one
// checkable action each, named in its own language, with the locale as its
// data and the current one checked.
class LookAndFeelActionHandler : public AbstractActionHandler {
    Q_OBJECT

public:
    explicit LookAndFeelActionHandler(std::shared_ptr<LookAndFeelManager> lookAndFeel);
    void HandleAction(QAction* action) override;
    void HandleMenu(QMenu* menu) override;
    // Checks the current language in the filled menus.
    void Update() override;

signals:
    void localeChanged(const std::string& locale);

private:
    void choose(const QString& locale);

    std::shared_ptr<LookAndFeelManager> lookAndFeel_;
    std::vector<QPointer<QMenu>> menus_;
};

// Opens the link of the actions with the property "linkTag" through the
// resolver. Only web and mail links open; anything else is logged and left.
class LinksActionHandler : public AbstractActionHandler {
    Q_OBJECT

public:
    using Resolver = std::function<QString(const QString& tag)>;
    using Opener = std::function<bool(const QUrl& url)>;

    LinksActionHandler();
    void SetLinkResolver(Resolver resolver);
    // How a link opens; the desktop's browser or mail program by default.
    void SetOpener(Opener opener);
    // An action with a link tag opens its link; one whose tag has no web or
    // mail link is disabled.
    void HandleAction(QAction* action) override;
    // Opens the link of the tag; whether it opened.
    bool OpenLink(const QString& tag) const;

private:
    QUrl LinkOf(const QString& tag) const;

    Resolver resolver_;
    Opener opener_;
};

}  // namespace Korvel::App
