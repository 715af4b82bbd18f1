#include "logic/Statistics/Format.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace Statistics::Format {

namespace {

// A word with a path separator, a home prefix, or a name with a short
// extension that holds a letter ("clip.MOV", not "1.5").
bool namesAFile(const QString& word) {
    static const QRegularExpression named(QStringLiteral(R"(^[^.]+\.(?=\w*[A-Za-z])\w{1,5}$)"));
    return word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\')) || word.startsWith(QLatin1Char('~')) ||
           named.match(word).hasMatch();
}

}  // namespace

std::string withoutFileNames(const std::string& text) {
    static const QRegularExpression space(QStringLiteral(R"((\s+))"));
    static const QString edges = QStringLiteral("\"'()[]<>,;:!?");
    QStringList words = QString::fromStdString(text).split(space);
    for (QString& word : words) {
        // Quotes and closing punctuation around a name stay; a final dot
        // ends the sentence.
        int first = 0;
        int last = word.size();
        while (first < last && edges.contains(word[first]))
            ++first;
        while (last > first && (edges.contains(word[last - 1]) || word[last - 1] == QLatin1Char('.')))
            --last;
        if (namesAFile(word.mid(first, last - first)))
            word.replace(first, last - first, QStringLiteral("<file>"));
    }
    return words.join(QLatin1Char(' ')).toStdString();
}

}  // namespace Statistics::Format
