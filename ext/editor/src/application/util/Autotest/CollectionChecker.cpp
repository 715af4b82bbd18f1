#include "util/Autotest/CollectionChecker.h"

#include <widgets/PreviewProviders/PreviewProviders.h>

#include <engine/IStreamVideo.h>
#include <interface/Composition/Object.h>
#include <interface/EditorCollection/CollectionID.h>
#include <interface/EditorCollection/ItemFetcher.h>
#include <interface/Stream/View.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/Image.h>
#include <interface/Types/String.h>
#include <media/FrameToImage.h>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <memory>

namespace Checker {

namespace {

using VideoStream = Stream::Object<Media::Video, Korvel::Proc::IStreamVideo>;

// Asks for one stream of a video and follows it; removes and deletes it
// when destroyed.
class StreamRequester : public Stream::View<Media::Video, Korvel::Proc::IStreamVideo> {
public:
    explicit StreamRequester(const Media::Video* source) : PubSub::Agent("StreamRequester") {
        stream_.source = source;
        doAdd(&stream_, false);
    }
    ~StreamRequester() override {
        if (streamIsObserved(&stream_))
            doRemove(&stream_);
    }

    // Serves the event loop until the stream is available or the limit
    // has passed; false then.
    bool waitAvailable(std::chrono::milliseconds limit) {
        QDeadlineTimer deadline(limit);
        while (!stream_.isAvailable) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

    const VideoStream& stream() const { return stream_; }

private:
    VideoStream stream_;
};

// Step 1 µs for one frame, else the duration in n - 1 steps.
long long stepOf(long long durationMs, int frameCount) {
    return frameCount == 1 ? 1 : durationMs * 1000 / (frameCount - 1);
}

template <class T, class Provider>
void check(const std::string& collection, Provider* provider, int frameCount, const QString& path,
           std::chrono::milliseconds limit) {
    if (!provider)
        return;
    EditorCollection::ItemFetcher<T> fetcher;
    const std::deque<const T*> items = fetcher.fetchItems(collection, std::string());
    QStringList taken;
    for (const T* item : items) {
        provider->setTarget(item);
        const auto* preview = provider->preview();
        const QString name = safeUniqueName(Translator::translate(item->tag), taken);
        if (!preview || !preview->composition || !preview->composition->video) {
            LOG(ERROR) << "Self-test check failed: no preview video of " << name.toStdString();
            continue;
        }
        const long long step = stepOf(preview->duration, frameCount);
        StreamRequester requester(preview->composition->video);
        if (!requester.waitAvailable(limit)) {
            LOG(ERROR) << "Self-test check failed: the preview stream of " << name.toStdString()
                       << " did not become available";
            continue;
        }
        boost::intrusive_ptr<Korvel::Proc::IStreamVideo> stream = requester.stream().impl;
        if (!path.isEmpty())
            QDir().mkpath(path);
        for (int j = 0; stream && j < frameCount; ++j) {
            const long long time = j * step;
            stream->RequestSeek(time, nullptr);
            stream->DoSeek();
            const boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame = stream->Read();
            if (!frame)
                continue;
            const std::unique_ptr<Types::Image> image(frameToImage(frame, Qt::transparent));
            image->save(path + name + QLatin1Char('_') + QString::number(time) + QStringLiteral(".png"), "PNG");
        }
    }
}

}  // namespace

CollectionChecker::CollectionChecker(EffectPreviewProvider* effects, TransitionPreviewProvider* transitions)
    : effects_(effects), transitions_(transitions) {}

CollectionChecker::~CollectionChecker() = default;

void CollectionChecker::checkVideoEffects(int frameCount, QString path) {
    check<Effect::Object>(EditorCollection::CollectionID::EFFECTS_VIDEO, effects_, frameCount, path, waitLimit);
}

void CollectionChecker::checkTransitions(int frameCount, QString path) {
    check<Transition::Object>(EditorCollection::CollectionID::TRANSITIONS, transitions_, frameCount, path,
                              waitLimit);
}

void checkVideoEffects(int frameCount, QString path, EffectPreviewProvider* provider) {
    CollectionChecker(provider, nullptr).checkVideoEffects(frameCount, path);
}

void checkTransitions(int frameCount, QString path, TransitionPreviewProvider* provider) {
    CollectionChecker(nullptr, provider).checkTransitions(frameCount, path);
}

QString safeUniqueName(const QString& name, QStringList& taken) {
    static const QRegularExpression refused(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString safe = QString(name).replace(refused, QStringLiteral("_"));
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe = QStringLiteral("_") + safe;
    QString unique = safe;
    for (int n = 2; taken.contains(unique); ++n)
        unique = safe + QLatin1Char('-') + QString::number(n);
    taken.append(unique);
    return unique;
}

}  // namespace Checker
