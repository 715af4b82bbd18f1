#pragma once

#include <interface/Composition/View.h>
#include <interface/Connection/View.h>
#include <interface/Media/Source.h>
#include <interface/Media/View.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Preview {

class AbstractConnector;

// The shared part of the previews on sample media: a composition of its
// own (800x450, as long as the preview), the sample files opened by the
// media controller, and for every opened file one range per kind of track
// (video first), each linked to a clip source of the file's first track of
// that kind. Where a file lies is up to the engine. The most-derived class
// names the agent.
class MediaProvider : public Media::View<Media::File>,
                      public Connection::View<Composition::Range, Media::Source<Media::Video>>,
                      public Connection::View<Composition::Range, Media::Source<Media::Audio>>,
                      public Composition::View {
public:
    // Takes the composition, the ranges, the files and the connector away.
    ~MediaProvider() override;

    // The ranges made for the file, video before audio; empty when none.
    const std::vector<const Composition::Range*>& fileRanges(const Media::File* file) const;
    // Links every range to its clip source again, so that the composition
    // engine rebuilds the range from the source as it is now.
    void reconnect();

    const Composition::Object* composition() const { return composition_.get(); }

protected:
    MediaProvider();

    // Which part of the file plays (media milliseconds) and where it lies
    // in the composition (milliseconds).
    virtual void mapSourceRange(const Media::File* file, long long& from, long long& to) const = 0;
    virtual void mapDestRange(const Media::File* file, long long& from, long long& to) const = 0;
    // Length of the preview, milliseconds.
    virtual long long duration() const = 0;

    // Adds the composition and has the files opened.
    void init(const std::deque<const Media::File*>& files);

    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;

    // The clip source of a video range; null for any other range.
    Media::Source<Media::Video>* videoSource(const Composition::Range* range) {
        const auto entry = videoSources_.find(range);
        return entry != videoSources_.end() ? &entry->second : nullptr;
    }
    // Deletes the connector in use and connects `connector` in its place.
    void replaceConnector(std::unique_ptr<AbstractConnector> connector);

private:
    using VideoLinks = Connection::View<Composition::Range, Media::Source<Media::Video>>;
    using AudioLinks = Connection::View<Composition::Range, Media::Source<Media::Audio>>;

    Composition::Range* newRange(long long from, long long to);

    std::map<const Composition::Range*, Media::Source<Media::Video>> videoSources_;
    std::map<const Composition::Range*, Media::Source<Media::Audio>> audioSources_;
    std::map<const Media::File*, std::vector<const Composition::Range*>> rangesByFile_;
    std::vector<const Media::File*> files_;
    std::unique_ptr<Composition::Object> composition_;
    std::unique_ptr<AbstractConnector> connector_;
};

}  // namespace Preview
