#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>

class LineNumberArea;
class SearchDialog;

// A plain-text editor with line numbers in a left margin and a search
// dialog behind the Find key.
class CodeEditor : public QPlainTextEdit {
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    int lineNumberAreaWidth() const;
    void lineNumberAreaPaintEvent(QPaintEvent* event);
    // Null until the first Find request.
    SearchDialog* searchDialog() const;
    void openSearchDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateLineNumberAreaWidth();
    void updateLineNumberArea(const QRect& rect, int dy);

    LineNumberArea* lineNumberArea_;
    QPointer<SearchDialog> searchDialog_;
};
