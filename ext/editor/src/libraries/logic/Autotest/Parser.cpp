#include <logic/Autotest/Parser.h>

#include <logic/Autotest/ResultLogger.h>

#include <interface/Types/String.h>
#include <settings/Filesystem.h>

#include <QtCore/QCommandLineOption>
#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>

#include <deque>
#include <utility>

namespace Autotest {

namespace {

QCommandLineOption option(const char* name, const char* valueName = nullptr, const char* description = nullptr) {
    QCommandLineOption result(QString::fromLatin1(name));
    if (description)
        result.setDescription(QCoreApplication::translate("AutotestParser", description));
    if (valueName)
        result.setValueName(QCoreApplication::translate("AutotestParser", valueName));
    return result;
}

// The two decimal numbers of "<a>_<b>"; false unless there are two parts.
bool readPair(const QString& value, std::int32_t& first, std::int32_t& second) {
    const QStringList parts = value.split(QLatin1Char('_'));
    if (parts.size() != 2)
        return false;
    first = parts[0].toInt();
    second = parts[1].toInt();
    return true;
}

// The index of the lower-cased value in `words`, or -1.
int indexOf(const QString& value, const QStringList& words) { return words.indexOf(value.toLower()); }

}  // namespace

struct Parser::Options {
    QCommandLineParser parser;
    QCommandLineOption testMode = option("test-mode");
    QCommandLineOption logClear = option("log-clear");
    QCommandLineOption logFileInfo = option("log-file-info");
    QCommandLineOption logPath = option("log-path", "path", "Write log into file <path>.");
    QCommandLineOption testType = option("test-type", "type", "Type of the current test <type>.");
    QCommandLineOption inputProject = option("input-project", "path", "Target project for test <path>.");
    QCommandLineOption outputFile = option("output-file", "path", "Target file for export <path>.");
    QCommandLineOption resolution = option("resolution", "width_height", "Set export resolution width_height.");
    QCommandLineOption frameRate = option("frame-rate", "fpsN_fpsD", "Set export frame rate <fpsN_fpsD>.");
    QCommandLineOption sampleRate = option("sample-rate", "rate", "Set export sample rate <rate>.");
    QCommandLineOption resizeMode = option("resize-mode", "mode", "Set video resize mode <mode>.");
    QCommandLineOption quality = option("quality", "mode", "Set video quality <mode>.");
    QCommandLineOption preset = option("preset", "preset", "Set export preset <preset>.");
    QCommandLineOption saveCheckPath = option("save-check-path", "path", "Set path for check result <path>.");
    QCommandLineOption frameCount = option("frame-count", "frames_count", "Set frame count <frame_count>.");
    QCommandLineOption inputFiles = option("input-files", "input_files", "Set input file paths <input_file>.");
    QCommandLineOption inputFolders = option("input-folders", "input_folders", "Set folder paths <input_folders>.");

    Types::String logPathText;
    Types::String inputProjectText;
    Types::String outputFileText;
    Types::String presetText;
    Types::String saveCheckPathText;
    // A deque keeps the entries in place as it grows: descriptions point at them.
    std::deque<Types::String> inputFileTexts;

    Options() {
        for (const QCommandLineOption* each :
             {&testMode, &logClear, &logFileInfo, &logPath, &testType, &inputProject, &outputFile, &resolution,
              &frameRate, &sampleRate, &resizeMode, &quality, &preset, &saveCheckPath, &frameCount, &inputFiles,
              &inputFolders})
            parser.addOption(*each);
    }

    QFlags<LogSetting> logSettings() const {
        QFlags<LogSetting> settings;
        if (parser.isSet(logClear))
            settings |= ClearLog;
        if (parser.isSet(logFileInfo))
            settings |= FileInfo;
        return settings;
    }
};

Parser::Parser() : PubSub::Agent("Parser"), options_(std::make_unique<Options>()) {}

Parser::~Parser() {
    // Each writer writes its report as it goes.
    while (!loggers_.empty())
        loggers_.erase(loggers_.begin());
}

bool Parser::parse(const QStringList& arguments) {
    Options& o = *options_;
    if (!o.parser.parse(arguments) || !o.parser.isSet(o.testMode))
        return false;

    QStringList paths;
    if (o.parser.isSet(o.inputFiles))
        paths += o.parser.value(o.inputFiles).split(QLatin1Char(';'));
    if (o.parser.isSet(o.inputFolders))
        for (const QString& folder : o.parser.value(o.inputFolders).split(QLatin1Char(';')))
            paths += Filesystem::parseDirectory(folder);
    for (const QString& path : paths)
        if (!path.isEmpty())
            o.inputFileTexts.emplace_back(path);

    o.logPathText = o.parser.value(o.logPath);
    o.inputProjectText = o.parser.value(o.inputProject);
    o.outputFileText = o.parser.value(o.outputFile);
    o.presetText = o.parser.value(o.preset);
    o.saveCheckPathText = o.parser.value(o.saveCheckPath);
    testMode_ = true;
    return true;
}

bool Parser::isTestMode() const { return testMode_; }

void Parser::start() {
    if (!testMode_)
        return;
    auto* object = new Object();
    fillAutotest(object);
    if (std::unique_ptr<ResultLogger> logger = createResultLogger(object->testType)) {
        fillLogger(logger.get());
        loggers_[object] = std::move(logger);
    }
    // The controller takes the object during this request.
    doAdd(object, false);
}

void Parser::fillAutotest(Object* object) const {
    const Options& o = *options_;
    const QCommandLineParser& p = o.parser;
    if (p.isSet(o.testType)) {
        static const QStringList types = {QStringLiteral("export-time-measure"), QStringLiteral("check-video-effects"),
                                          QStringLiteral("check-transitions"), QStringLiteral("open-files")};
        if (const int type = types.indexOf(p.value(o.testType)); type >= 0)
            object->testType = static_cast<TestType>(type);
    }
    if (p.isSet(o.inputProject))
        object->inputProject = &o.inputProjectText;
    if (p.isSet(o.outputFile))
        object->outputFile = &o.outputFileText;
    if (p.isSet(o.preset))
        object->preset = &o.presetText;
    if (p.isSet(o.saveCheckPath))
        object->saveCheckPath = &o.saveCheckPathText;
    if (p.isSet(o.resolution))
        readPair(p.value(o.resolution), object->projectWidth, object->projectHeight);
    if (p.isSet(o.frameRate))
        readPair(p.value(o.frameRate), object->frameRateN, object->frameRateD);
    if (p.isSet(o.sampleRate))
        object->sampleRate = p.value(o.sampleRate).toInt();
    if (p.isSet(o.resizeMode)) {
        const int mode = indexOf(p.value(o.resizeMode), {QStringLiteral("letterbox"), QStringLiteral("stretch"),
                                                          QStringLiteral("crop")});
        if (mode >= 0)
            object->resizeMode = static_cast<Media::Video::ResizeMode>(mode);
    }
    if (p.isSet(o.quality)) {
        const int quality =
            indexOf(p.value(o.quality), {QStringLiteral("good"), QStringLiteral("better"), QStringLiteral("best")});
        if (quality >= 0)
            object->quality = static_cast<Export::Quality>(quality);
    }
    if (p.isSet(o.frameCount))
        object->frameCount = p.value(o.frameCount).toInt();
    if (!o.inputFileTexts.empty()) {
        object->inputFiles.clear();
        for (const Types::String& path : o.inputFileTexts)
            object->inputFiles.push_back(&path);
    }
}

void Parser::fillLogger(ResultLogger* logger) const {
    const Options& o = *options_;
    if (o.parser.isSet(o.logPath))
        logger->setOutput(&o.logPathText, o.logSettings());
}

void Parser::autotestRemoved(const Object* object) {
    if (auto entry = loggers_.find(object); entry != loggers_.end()) {
        std::unique_ptr<ResultLogger> logger = std::move(entry->second);
        loggers_.erase(entry);
        failed_ = failed_ || logger->failed();
    }
}

bool Parser::hasFailed() const {
    return failed_;
}

}  // namespace Autotest
