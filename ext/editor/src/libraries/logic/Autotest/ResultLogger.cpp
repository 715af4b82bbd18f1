#include <logic/Autotest/ResultLogger.h>

#include <logic/Autotest/ExportTimeLogger.h>
#include <logic/Autotest/FileOpenLogger.h>

namespace Autotest {

const char* const reportSeparator = "/////////////////////////////////////////////////////////////////////";

std::unique_ptr<ResultLogger> createResultLogger(const TestType& type) {
    switch (type) {
    case TestType::ExportTimeMeasure:
        return std::make_unique<ExportTimeLogger>();
    case TestType::OpenFiles:
        return std::make_unique<FileOpenLogger>();
    case TestType::CheckVideoEffects:
    case TestType::CheckTransitions:
        break;
    }
    return nullptr;
}

}  // namespace Autotest

#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include <cstdio>

namespace Autotest {

void writeReport(const QString& text, QFile* file, bool utf8) {
    QTextStream out(stdout);
    if (utf8)
        out.setCodec("UTF-8");
    out << text;
    out.flush();
    if (!file || !file->isOpen())
        return;
    QTextStream stream(file);
    if (utf8)
        stream.setCodec("UTF-8");
    stream << text;
    stream.flush();
}

}  // namespace Autotest
