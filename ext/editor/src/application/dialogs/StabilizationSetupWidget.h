#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtWidgets/QWidget>

#include <memory>

class QAction;
class QPropertyAnimation;
class Ui_StabilizationSetupWidget;

namespace Stabilization {
class Object;
}

// The stabilization parameters of one clip: edits a settings object that
// someone else keeps, and enables the start button while the settings
// differ from those the present stabilized file was made with. GUI thread
// only.
class StabilizationSetupWidget : public QWidget {
    Q_OBJECT

public:
    explicit StabilizationSetupWidget(QWidget* parent = nullptr);
    ~StabilizationSetupWidget() override;

    // Edits `settings` (not owned, outlives its use here). With `isNew` no
    // stabilized file exists yet; otherwise the settings are copied as the
    // ones the present file was made with.
    void setStabilization(Stabilization::Object* settings, bool isNew);
    bool isExpanded() const;

    // Whether two settings make different stabilized files: the parameters,
    // the source part and the path objects; the stream indexes do not count.
    static bool differ(const Stabilization::Object& a, const Stabilization::Object& b);

public slots:
    void setExpanded(bool e);

signals:
    void stabilizationStart();
    void stabilizationSave();
    void stabilizationCancel();
    void expanded(bool);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void applyChanges();
    void showStabilizeHelp();
    void startAnimation(bool expand);
    void onFinished();

private:
    void fillSettings();
    void displaySettings();
    void retranslate();
    // Room for the start button's whole text, whatever least width the
    // style sheet gives it.
    void fitStartButton();
    bool startWanted() const;

    std::unique_ptr<Ui_StabilizationSetupWidget> ui;
    QList<QPair<QString, int>> optzoomItems;
    Stabilization::Object* editedSettings = nullptr;
    std::unique_ptr<Stabilization::Object> snapshot;
    bool updating = false;
    QPropertyAnimation* animation = nullptr;
    QAction* expandAction = nullptr;
};
