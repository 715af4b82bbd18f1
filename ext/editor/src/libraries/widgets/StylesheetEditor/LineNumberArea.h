#pragma once

#include <QtWidgets/QWidget>

class CodeEditor;

// The strip left of a CodeEditor's text that shows the line numbers.
class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(CodeEditor* editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CodeEditor* editor_;
};
