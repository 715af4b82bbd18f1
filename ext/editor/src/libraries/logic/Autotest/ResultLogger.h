#pragma once

#include <interface/Autotest/Object.h>

#include <QtCore/QFlags>

#include <memory>

namespace Types {
class String;
}

namespace Autotest {

// A self-test report writer: it listens while the test runs and writes its
// report, to standard output and to the report file, when destroyed.
class ResultLogger {
public:
    virtual ~ResultLogger() = default;
    // Called at most once, before the test runs; a null path sets no file.
    virtual void setOutput(const Types::String* path, const QFlags<LogSetting>& settings) = 0;
    // Whether the run failed as its exit code tells: its report says why.
    virtual bool failed() const = 0;
};

// The writer of a test type; null for a type without a report.
std::unique_ptr<ResultLogger> createResultLogger(const TestType& type);

// The line that frames every report.
extern const char* const reportSeparator;

}  // namespace Autotest

class QFile;
class QString;

namespace Autotest {

// Writes `text` to standard output and, when it is open, to `file`; in
// UTF-8 when `utf8`, else in the locale's encoding.
void writeReport(const QString& text, QFile* file, bool utf8);

}  // namespace Autotest
