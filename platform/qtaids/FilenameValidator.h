#pragma once

#include <QtGui/QValidator>

class QObject;

namespace Korvel::Util {

// Judges the name of a file to be made inside a chosen folder: a name that
// holds a path separator, NUL or another control character is invalid; an
// empty name, "." and ".." are not acceptable yet. Nothing is changed by
// fixup().
class FilenameValidator : public QValidator {
public:
    explicit FilenameValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;
};

// A new validator of file names owned by `parent`.
QValidator* GetFilenameValidator(QObject* parent);

}  // namespace Korvel::Util
