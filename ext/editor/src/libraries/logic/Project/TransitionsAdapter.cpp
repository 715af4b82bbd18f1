#include "logic/Project/TransitionsAdapter.h"

#include "logic/Project/Archive.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Project {

namespace {

constexpr long long kMainVideoTrack = 16;
constexpr long long kLinkedAudioTrack = 48;

long long read(const Archive::Element& element, const QString& name) {
    return element.firstDescendant(name).intAttribute(QStringLiteral("value"));
}

void write(const Archive::Element& element, const QString& name, long long value) {
    Archive::Element field = element.firstDescendant(name);
    if (!field.isNull())
        field.setAttribute(QStringLiteral("value"), QString::number(value));
}

}  // namespace

struct TransitionsAdapter::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    std::vector<long long> mainClips;
    std::map<long long, Archive::Element> clips;
    std::map<long long, Archive::Element> links;
    std::map<long long, std::set<long long>> linkedByMaster;
};

bool TransitionsAdapter::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    const QString key = QStringLiteral("Key");
    const QString value = QStringLiteral("Value");
    const auto keyOf = [&](const Archive::Element& item) {
        return item.firstDescendant(key).intAttribute(QStringLiteral("value"));
    };
    const QVector<Archive::Element> lists = archive.firstDescendants({QStringLiteral("links"), QStringLiteral("clips")});
    for (const Archive::Element& item : lists[0].descendants(QStringLiteral("Item"))) {
        const long long linked = keyOf(item);
        const Archive::Element link = item.firstDescendant(value);
        linkedByMaster[read(link, QStringLiteral("master"))].insert(linked);
        links[linked] = link;
    }
    // The main track's clips with their timestamps, read once for the sort.
    std::vector<std::pair<long long, long long>> main;
    for (const Archive::Element& item : lists[1].descendants(QStringLiteral("Item"))) {
        const long long clip = keyOf(item);
        const Archive::Element timing = item.firstDescendant(value);
        clips[clip] = timing;
        if (read(timing, QStringLiteral("track")) == kMainVideoTrack)
            main.emplace_back(read(timing, QStringLiteral("timestamp")), clip);
    }
    std::stable_sort(main.begin(), main.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [timestamp, clip] : main)
        mainClips.push_back(clip);
    return true;
}

void TransitionsAdapter::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    for (Archive::Element base : document.baseParts({"Transition::Object"}))
        base.appendChild(Archive::valueElement(document, QStringLiteral("strategy"), QStringLiteral("int32_t"),
                                               QStringLiteral("0")));
    const QString timestamp = QStringLiteral("timestamp");
    long long previous = 0;
    for (long long clip : mainClips) {
        Archive::Element timing = clips[clip];
        const long long transition = read(timing, QStringLiteral("transitionDuration"));
        const long long shift = previous / 2;
        write(timing, timestamp, read(timing, timestamp) + shift);
        write(timing, QStringLiteral("sourcePosition"), read(timing, QStringLiteral("sourcePosition")) + shift);
        write(timing, QStringLiteral("duration"), read(timing, QStringLiteral("duration")) - transition / 2 - shift);
        Archive::Element whole = timing.firstDescendant(QStringLiteral("transitionDuration"));
        if (!whole.isNull() && whole.parentNode() == timing)
            timing.replaceChild(Archive::valueElement(document, QStringLiteral("transitionHalf"),
                                                      QStringLiteral("int64_t"), QString::number(transition / 2)),
                                whole);
        const auto linked = linkedByMaster.find(clip);
        if (linked != linkedByMaster.end()) {
            for (long long other : linked->second) {
                const Archive::Element otherTiming = clips.count(other) ? clips[other] : Archive::Element();
                if (read(otherTiming, QStringLiteral("track")) == kLinkedAudioTrack)
                    continue;
                write(otherTiming, timestamp, read(otherTiming, timestamp) - shift);
                write(links[other], QStringLiteral("offset"), read(links[other], QStringLiteral("offset")) - shift);
            }
        }
        previous = transition;
    }
}

TransitionsAdapter::TransitionsAdapter() : impl_(std::make_unique<Impl>()) {}

TransitionsAdapter::~TransitionsAdapter() = default;

void TransitionsAdapter::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
