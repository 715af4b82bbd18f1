#include "StateTestSupport.h"

#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Timeline/Clip.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <map>
#include <vector>

namespace StateTests {

namespace {

std::string normalized(const QByteArray& archive) {
    // Object ids, and the names of pictures and data, which each writing
    // draws anew.
    static const QRegularExpression ids(
        QStringLiteral(R"re((objectId="|type="ObjectRef" value="|type="(?:Image|Blob)Ref" ref=")([^"]+))re"));
    std::map<QString, int> numbers;
    QString text = QString::fromUtf8(archive);
    QString out;
    int last = 0;
    auto it = ids.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString id = match.captured(2);
        const int number = id == QLatin1String("0") ? 0 : numbers.emplace(id, int(numbers.size()) + 1).first->second;
        out += text.mid(last, match.capturedStart(2) - last) + QString::number(number);
        last = match.capturedEnd(2);
    }
    out += text.mid(last);
    return out.toStdString();
}

std::string timingText(const Timeline::ClipTiming& t) {
    return std::to_string(t.track) + ":" + std::to_string(t.trackLevel) + "@" + std::to_string(t.timestamp) + "+" +
           std::to_string(t.duration) + " src " + std::to_string(t.sourcePosition) + "/" +
           std::to_string(t.sourceDuration) + " half " + std::to_string(t.transitionHalf) + " fades " +
           std::to_string(t.fadeInDuraion) + "," + std::to_string(t.fadeOutDuraion) + (t.reversed ? " rev" : "");
}

}  // namespace

FollowedTimeline::FollowedTimeline() {
    using namespace TimelineTests;
    timeline = new Timeline::Object;
    // Laid out as the editing rules lay it out.
    ClipShape second = mainClip('B', 4000, 3000);
    second.level = 4000;
    clips = place(*timeline, {mainClip('A', 0, 4000), linkedAudio('a', 'A', 0, 4000), second,
                              onTrack(TrackTypes::Titles, 'T', 1000, 2000, 'A', 1000)});
    requester.add(timeline);
    state.target = timeline;
    states.follow(&state);
}

FollowedTimeline::~FollowedTimeline() {
    states.drop(&state);
}

std::string archiveOf(const Serialize::ISerializable* object) {
    QMap<QString, QByteArray> contents;
    Serialize::LocalContentReceiver receiver(&contents);
    return normalized(Serialize::WriteArchive(object, receiver));
}

std::string partsText(const Timeline::Clip* clip) {
    Timeline::Clip detached(*clip);
    detached.timeline = nullptr;
    detached.file = nullptr;
    return archiveOf(&detached);
}

std::string describe(const Timeline::Object* timeline) {
    std::map<const Timeline::Clip*, std::string> names;
    std::vector<std::string> lines;
    for (const auto& [clip, timing] : std::as_const(timeline->clips)) {
        names[clip] = timingText(timing);
        lines.push_back("clip " + names[clip] + "\n" + partsText(clip));
    }
    for (const auto& [slave, link] : std::as_const(timeline->links))
        lines.push_back("link " + names[slave] + " -> " + (link.master ? names[link.master] : "none") + " by " +
                        std::to_string(link.offset));
    std::string tracks = "muted";
    for (auto track : timeline->mutedTracks)
        tracks += " " + std::to_string(track);
    tracks += " hidden";
    for (auto track : timeline->hiddenTracks)
        tracks += " " + std::to_string(track);
    lines.push_back(tracks);
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

void LoadWindow::answer(const std::map<std::string, std::string>& replacements, bool finish) {
    State::LoadState<Timeline::Object> wanted(*current);
    std::deque<Types::String>& texts = strings;
    for (auto& entry : wanted.invalidPath2updatedPath) {
        const auto found = replacements.find(entry.first->toStdString());
        if (found != replacements.end() && !found->second.empty()) {
            texts.emplace_back(QString::fromStdString(found->second));
            entry.second = &texts.back();
        }
    }
    (finish ? wanted.isFinished : wanted.isAborted) = true;
    Message::View<State::LoadState<Timeline::Object>>::doChange(current, &wanted);
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace StateTests
