#include "qtaids/FilenameValidator.h"

#include <algorithm>

namespace Korvel::Util {

FilenameValidator::FilenameValidator(QObject* parent) : QValidator(parent) {}

QValidator::State FilenameValidator::validate(QString& input, int&) const {
    const bool leaves = std::any_of(input.cbegin(), input.cend(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
    if (leaves)
        return Invalid;
    if (input.isEmpty() || input == QLatin1String(".") || input == QLatin1String(".."))
        return Intermediate;
    return Acceptable;
}

QValidator* GetFilenameValidator(QObject* parent) { return new FilenameValidator(parent); }

}  // namespace Korvel::Util
