#include <titlelayer/TextAlgorithms.h>

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>

QMap<int, int> SplitRange(QTextDocument* document, int start, int end) {
    QMap<int, int> runs;
    if (!document || start < 0 || start >= end || end > document->characterCount())
        return runs;
    const QTextBlock first = document->findBlock(start);
    QTextBlock last = first;
    if (!first.contains(end)) {
        last = document->findBlock(end);
        if (!last.isValid())
            last = document->lastBlock();
    }
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block.position() >= last.position() && block != last)
            break;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const int f = fragment.position();
            const int l = fragment.length();
            if (f <= end && f + l >= start)
                runs[std::max(f, start)] = std::min(end, f + l) - std::max(f, start);
        }
        if (block == last)
            break;
    }
    return runs;
}

void EditRanges(QTextDocument* document, const QMap<int, int>& ranges,
                const std::function<void(QTextCursor&)>& action) {
    if (!document || ranges.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (auto it = ranges.constBegin(); it != ranges.constEnd(); ++it) {
        cursor.setPosition(it.key());
        cursor.setPosition(it.key() + it.value(), QTextCursor::KeepAnchor);
        action(cursor);
    }
    cursor.endEditBlock();
}

void EditAll(QTextDocument* document, const std::function<void(QTextCursor&)>& action) {
    if (!document)
        return;
    if (document->isEmpty()) {
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        action(cursor);
        cursor.endEditBlock();
        return;
    }
    EditRanges(document, SplitRange(document, 0, document->characterCount()), action);
}

void EditSelection(QTextDocument* document, QTextCursor& cursor, const std::function<void(QTextCursor&)>& action) {
    if (!document)
        return;
    if (!cursor.hasSelection() || document->isEmpty()) {
        EditAll(document, action);
        return;
    }
    EditRanges(document, SplitRange(document, cursor.selectionStart(), cursor.selectionEnd()), action);
}

void SyncFormats(QTextDocument* document) {
    if (!document)
        return;
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    do {
        cursor.mergeBlockCharFormat(cursor.charFormat());
    } while (cursor.movePosition(QTextCursor::NextBlock));
    cursor.endEditBlock();
}

QString PlainTextFromHtml(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QTextCharFormat ExtractDefaultFormat(QTextDocument& document) {
    QTextCharFormat format;
    bool found = false;
    for (QTextBlock block = document.begin(); block.isValid() && !found; block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().isValid()) {
                format = it.fragment().charFormat();
                found = true;
                break;
            }
        }
    }
    if (format == QTextCharFormat())
        format = QTextCursor(&document).charFormat();
    return format;
}
