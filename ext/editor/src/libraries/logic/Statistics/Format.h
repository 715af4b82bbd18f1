#pragma once

#include <QtCore/QString>

#include <initializer_list>
#include <string>

// The value texts of usage events.
namespace Statistics::Format {

inline std::string yesNo(bool value) {
    return value ? "YES" : "NO";
}

inline std::string digit(bool value) {
    return value ? "1" : "0";
}

// 6 significant digits, fixed or scientific, whichever is shorter.
inline std::string real(double value) {
    return QString::number(value, 'g', 6).toStdString();
}

inline std::string mebibytes(long long bytes) {
    return std::to_string(bytes / 1048576);
}

inline std::string seconds(long long milliseconds) {
    return std::to_string(milliseconds / 1000);
}

// The word of an enumeration value; empty for a value outside the list.
inline std::string word(int value, std::initializer_list<const char*> words) {
    return value >= 0 && value < int(words.size()) ? *(words.begin() + value) : "";
}

// A text that names no file: tokens that look like a path or a file name
// become "<file>".
std::string withoutFileNames(const std::string& text);

}  // namespace Statistics::Format
