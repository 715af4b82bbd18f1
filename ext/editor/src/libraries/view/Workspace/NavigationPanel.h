#pragma once

#include "Tool.h"

#include <QtCore/QMap>
#include <QtWidgets/QFrame>

#include <memory>

class NavigationButton;
class QAbstractButton;
class QAction;

// The column of page and quick-tool buttons beside the workspace. The
// buttons stack from the top in a fixed order; those that do not fit its
// height fold into a pop-up behind a "more" button, and the one chosen
// there is pinned into the column. Page and tool buttons, with any button
// added from elsewhere, form one exclusive group. A page button emits its
// page signal; a tool button triggers its tool action and follows it.
class NavigationPanel : public QFrame {
    Q_OBJECT

public:
    explicit NavigationPanel(QWidget* parent = nullptr);
    ~NavigationPanel() override;

    // Joins a button that lives elsewhere to the exclusive group.
    void addExclusiveButton(QAbstractButton* button);
    void setToolActions(const QMap<Tool, QAction*>& actions);
    // The first button with the id among the panel's descendants, or null.
    NavigationButton* findButton(const QString& id) const;
    // Shows the buttons that fit the height, then the pinned one and the
    // more button.
    void updateNavigation(int availableHeight);

signals:
    void gotoMedia();
    void gotoTransitions();
    void gotoTitles();
    void gotoCallouts();
    void gotoStickers();
    void gotoEffects();

public slots:
    void clickButtonMedia();
    void clickButtonTransitions();
    void clickButtonTitles();
    void clickButtonCallouts();
    void clickButtonStickers();
    void clickButtonEffects();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void showMore();

private:
    void registerButton(NavigationButton* button);
    void clickButton(const char* id);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};
