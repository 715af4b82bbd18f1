#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_KRuntimeStylesheetEditor;

// A tool window for working on the look of the running program: edits the
// application's style sheet, applies it on demand or at every keystroke,
// and loads or saves it as a file.
class KRuntimeStylesheetEditor : public QDialog {
    Q_OBJECT

public:
    explicit KRuntimeStylesheetEditor(QWidget* parent = nullptr);
    ~KRuntimeStylesheetEditor() override;

public slots:
    void browseFile();
    void loadFromFile();
    void saveToFile();
    void applyStyle();
    void readStyle();
    void setAutoApplyStyle(bool on);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
