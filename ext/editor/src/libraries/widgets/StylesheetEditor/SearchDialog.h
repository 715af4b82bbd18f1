#pragma once

#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Finds a text in an editor's document from the editor's cursor.
class SearchDialog : public QDialog {
    Q_OBJECT

public:
    explicit SearchDialog(QPlainTextEdit* editor);

    QLineEdit* textEdit() const { return text_; }
    QCheckBox* backwardBox() const { return backward_; }
    QCheckBox* caseSensitiveBox() const { return caseSensitive_; }
    QCheckBox* wholeWordsBox() const { return wholeWords_; }
    QPushButton* findButton() const { return find_; }

    // A match becomes the editor's selection; without one nothing changes.
    void OnSearchClicked();

private:
    QPlainTextEdit* editor_;
    QLineEdit* text_;
    QCheckBox* backward_;
    QCheckBox* caseSensitive_;
    QCheckBox* wholeWords_;
    QPushButton* find_;
};
