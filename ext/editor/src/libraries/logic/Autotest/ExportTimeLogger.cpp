#include <logic/Autotest/ExportTimeLogger.h>

#include <interface/Composition/Object.h>
#include <interface/Media/File.h>
#include <interface/Timeline/Clip.h>

#include <QtCore/QFile>

namespace Autotest {

namespace {

const char* const resizeModes[] = {"letterbox", "stretch", "crop"};
const char* const qualities[] = {"good", "better", "best"};

QString nameOf(int value, const char* const (&names)[3]) {
    return value >= 0 && value < 3 ? QString::fromLatin1(names[value]) : QString::number(value);
}

QString utf8(const std::string& text) { return QString::fromUtf8(text.c_str(), int(text.size())); }

}  // namespace

ExportTimeLogger::ExportTimeLogger()
    : PubSub::Agent("Autotest::ExportTimeLogger"), testType_(QStringLiteral("Export time measure")) {
    observeAll();
    PubSub::Subscriber<State::SaveLoad<Timeline::Object>>::subscribeAll(Message::View<Timeline::Object>::typeName());
}

ExportTimeLogger::~ExportTimeLogger() {
    if (reportPath_.isEmpty())
        return;
    QFile file(reportPath_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) && clear_)
        file.resize(0);
    writeReport(report(), &file, false);
}

bool ExportTimeLogger::failed() const {
    return !state_.isFinished || state_.isFailed || state_.isAborted;
}

void ExportTimeLogger::setOutput(const Types::String* path, const QFlags<LogSetting>& settings) {
    if (path)
        reportPath_ = *path;
    clear_ = settings.testFlag(ClearLog);
    fileInfo_ = settings.testFlag(LogSetting::FileInfo);
}

void ExportTimeLogger::notify(const State::SaveLoad<Timeline::Object>& request) {
    if (request.operation == State::SaveLoad<Timeline::Object>::Load && request.path)
        inputProject_ = *request.path;
}

void ExportTimeLogger::exportStateChanged(const State::ExportState<Timeline::Object>* state,
                                          const State::ExportState<Timeline::Object>*) {
    if (!state_.isStarted && state->isStarted && state->target) {
        captureProject(state->target);
        if (fileInfo_)
            collectFiles(state->target);
    }
    state_ = *state;
}

void ExportTimeLogger::captureProject(const Timeline::Object* timeline) {
    const Media::Video& video = *timeline;
    const Media::Audio& audio = *timeline;
    width_ = video.width;
    height_ = video.height;
    frameRateN_ = video.frameRateN;
    frameRateD_ = video.frameRateD;
    resizeMode_ = video.resizeMode;
    sampleRate_ = audio.sampleRate;
}

void ExportTimeLogger::collectFiles(const Timeline::Object* timeline) {
    for (const auto& entry : timeline->clips) {
        const Media::File* file = entry.first->file;
        if (!file || !file->path || !file->composition)
            continue;
        const Media::Video* video = file->composition->video;
        const Media::Audio* audio = file->composition->audio;
        if ((!video && !audio) || files_.count(*file->path))
            continue;
        FileInfo& info = files_[*file->path];
        info.format = file->format;
        if (video) {
            info.hasVideo = true;
            info.width = video->width;
            info.height = video->height;
            info.frameRateN = video->frameRateN;
            info.frameRateD = video->frameRateD;
        }
        if (audio) {
            info.hasAudio = true;
            info.sampleRate = audio->sampleRate;
        }
    }
}

QString ExportTimeLogger::report() const {
    const QString separator = QString::fromLatin1(reportSeparator) + QLatin1Char('\n');
    QString text;
    const auto line = [&text](const QString& content = QString()) { text += content + QLatin1Char('\n'); };
    const auto pair = [](auto first, const char* between, auto second) {
        return QString::number(first) + QLatin1String(between) + QString::number(second);
    };
    text += separator;
    line(QStringLiteral("Test type    :\t") + testType_);
    line();
    line(QStringLiteral("Input project:\t") + inputProject_);
    line(QStringLiteral("Output file  :\t") + utf8(state_.outputFile));
    line();
    if (fileInfo_) {
        line(QStringLiteral("--Project files--"));
        for (const auto& [path, info] : files_) {
            line(QStringLiteral("File name  :\t") + path);
            line(QStringLiteral("Format     :\t") + utf8(info.format));
            if (info.hasVideo) {
                line(QStringLiteral("Resolution :\t") + pair(info.width, " x ", info.height));
                line(QStringLiteral("Frame rate :\t") + pair(info.frameRateN, " / ", info.frameRateD));
            } else {
                line(QStringLiteral("--No video--"));
            }
            if (info.hasAudio)
                line(QStringLiteral("Sample rate:\t") + QString::number(info.sampleRate));
            else
                line(QStringLiteral("--No audio--"));
            line();
        }
    }
    line(QStringLiteral("--Project--"));
    line(QStringLiteral("Resolution :\t") + pair(width_, " x ", height_));
    line(QStringLiteral("Frame rate :\t") + pair(frameRateN_, " / ", frameRateD_));
    line(QStringLiteral("Sample rate:\t") + QString::number(sampleRate_));
    line(QStringLiteral("Resize mode:\t") + nameOf(resizeMode_, resizeModes));
    line();
    line(QStringLiteral("--Export--"));
    line(QStringLiteral("Quality    :\t") + nameOf(state_.quality, qualities));
    line(QStringLiteral("Preset     :\t") + utf8(state_.presetId));
    line();
    line(QStringLiteral("--Output--"));
    line(QStringLiteral("Resolution :\t") + pair(state_.outputVideo.width, " x ", state_.outputVideo.height));
    line(QStringLiteral("Frame rate :\t") + pair(state_.outputVideo.frameRateN, " / ", state_.outputVideo.frameRateD));
    line(QStringLiteral("Sample rate:\t") + QString::number(state_.outputAudio.sampleRate));
    line();
    line(QStringLiteral("Export duration (s):\t") + QString::number(state_.elapsedTime));
    line(QStringLiteral("Export Status      :\t") +
         (!failed() ? QStringLiteral("OK") : QStringLiteral("FAIL (") + utf8(state_.errorMessage) + QLatin1Char(')')));
    text += separator;
    line();
    return text;
}

}  // namespace Autotest
