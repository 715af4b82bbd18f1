#pragma once

#include <QtWidgets/QWidget>

#include <set>

class QAction;

namespace Editor {
class Object;
}

namespace Timeline {
class Clip;
}

// The base of every tool panel. A panel starts disabled; its menu action
// carries the header text and is offered exactly while the panel is
// enabled, its activity action (checkable) opens and closes the tool. One
// drag of any of its sliders is one undo step.
class ToolPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString headerText READ headerText WRITE setHeaderText NOTIFY headerTextChanged)
public:
    explicit ToolPanel(QWidget* parent = nullptr);
    ~ToolPanel() override;

    QString headerText() const;
    void setHeaderText(const QString& text);

    // Both owned by the panel.
    QAction* menuAction() const;
    QAction* activityAction() const;

    // Sets every text of the panel again.
    virtual void retranslate() = 0;
    // Whether the panel's effect is on the clips it edits.
    virtual bool isApplied() const = 0;
    // Whether the panel can edit these clips.
    virtual bool canAccept(const std::set<const Timeline::Clip*>& clips) const = 0;
    // The panel's editing session; null without one.
    virtual const Editor::Object* editor() const;

public slots:
    // Takes the panel's effect off its clips.
    virtual void clear() = 0;

signals:
    // Every change of the panel's editing session.
    void stateChanged();
    // The panel's work is done; the caller may go back to its overview.
    void completed();
    // False once at construction, then on every change of the enabled state.
    void enabledChanged(bool enabled);
    void headerTextChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    QString headerText_;
    QAction* menuAction_;
    QAction* activityAction_;
};
