#include "logic/Project/TrackValueAdapter.h"

#include "logic/Project/Archive.h"


#include <map>

namespace Project {

struct TrackValueAdapter::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    QVector<Archive::Element> tracks;
    // Old track numbers and the track types that took their place.
    const std::map<long long, int> renumbering{{1, 16}, {2, 48}, {3, 64}, {4, 80}, {5, 96}};
};

bool TrackValueAdapter::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    tracks = archive.firstDescendant(QStringLiteral("clips")).descendants(QStringLiteral("track"));
    return true;
}

void TrackValueAdapter::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString value = QStringLiteral("value");
    for (Archive::Element track : std::as_const(tracks)) {
        const auto renumbered = renumbering.find(track.intAttribute(value));
        if (renumbered != renumbering.end())
            track.setAttribute(value, QString::number(renumbered->second));
    }
}

TrackValueAdapter::TrackValueAdapter() : impl_(std::make_unique<Impl>()) {}

TrackValueAdapter::~TrackValueAdapter() = default;

void TrackValueAdapter::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
