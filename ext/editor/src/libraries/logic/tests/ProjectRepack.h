#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace TestSupport {

// Writes the project file `saved` again as `target`, each entry as `edit`
// gives it from its name and bytes.
void repack(const QString& saved, const QString& target,
            const std::function<QByteArray(const QString& name, const QByteArray& bytes)>& edit);

// Takes the first match of `pattern` in the text out of `bytes`, or puts
// `replacement` in its place; false when nothing matches.
bool replaceFirst(QByteArray& bytes, const QString& pattern, const QString& replacement = QString());

}  // namespace TestSupport
