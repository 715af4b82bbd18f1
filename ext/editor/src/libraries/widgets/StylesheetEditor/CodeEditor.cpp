#include "CodeEditor.h"

#include "LineNumberArea.h"
#include "SearchDialog.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextBlock>

#include <algorithm>

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent), lineNumberArea_(new LineNumberArea(this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateLineNumberAreaWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this,
            [this](const QRect& rect, int dy) { updateLineNumberArea(rect, dy); });
    updateLineNumberAreaWidth();
}

int CodeEditor::lineNumberAreaWidth() const {
    int digits = 1;
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
        ++digits;
    return digits * fontMetrics().horizontalAdvance(QLatin1Char('9')) + 6;
}

void CodeEditor::updateLineNumberAreaWidth() {
    setViewportMargins(lineNumberAreaWidth(), 0, 0, 0);
}

void CodeEditor::updateLineNumberArea(const QRect& rect, int dy) {
    if (dy != 0)
        lineNumberArea_->scroll(0, dy);
    else
        lineNumberArea_->update(0, rect.y(), lineNumberArea_->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth();
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    lineNumberArea_->setGeometry(QRect(contents.left(), contents.top(), lineNumberAreaWidth(), contents.height()));
}

void CodeEditor::lineNumberAreaPaintEvent(QPaintEvent* event) {
    QPainter painter(lineNumberArea_);
    painter.fillRect(event->rect(), Qt::lightGray);
    painter.setPen(Qt::black);
    const int lineHeight = fontMetrics().height();
    const int numberWidth = lineNumberArea_->width() - 3;
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, numberWidth, lineHeight, Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

SearchDialog* CodeEditor::searchDialog() const {
    return searchDialog_;
}

void CodeEditor::openSearchDialog() {
    if (!searchDialog_)
        searchDialog_ = new SearchDialog(this);
    if (searchDialog_->isHidden()) {
        const QRect editor(mapToGlobal(QPoint(0, 0)), size());
        QRect dialog = searchDialog_->frameGeometry();
        dialog.moveCenter(editor.center());
        searchDialog_->move(dialog.topLeft());
    }
    searchDialog_->show();
    searchDialog_->raise();
    searchDialog_->activateWindow();
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Find)) {
        openSearchDialog();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CodeEditor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

void CodeEditor::hideEvent(QHideEvent* event) {
    if (searchDialog_)
        searchDialog_->close();
    QPlainTextEdit::hideEvent(event);
}
