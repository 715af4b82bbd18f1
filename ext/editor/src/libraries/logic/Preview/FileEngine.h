#pragma once

#include "logic/Preview/Controller.h"

#include <interface/Composition/View.h>
#include <interface/Connection/View.h>
#include <interface/Media/Source.h>
#include <interface/Media/View.h>

#include <map>
#include <memory>

namespace Import {
class Object;
}
namespace Media {
class FileTarget;
}
namespace Types {
class String;
}

namespace Preview {

// The engine of one preview of a media file of its own: an import item of
// the collections (its file at "location"; a file without picture shows
// the first sample picture that has one) or a file target (its chosen
// video and audio track). Each new target gets a media file of its own;
// once that has opened the composition holds one video and one audio range
// over the whole file. The composition is published while a target is set,
// from before the file has opened.
template <class T>
class FileEngine : public Media::View<Media::File>,
                   public Preview::View<T>,
                   public Composition::View,
                   public Connection::View<Composition::Range, Media::Source<Media::Video>>,
                   public Connection::View<Composition::Range, Media::Source<Media::Audio>> {
public:
    explicit FileEngine(Controller<T>& controller);
    // Removes the preview, the composition, the ranges and the files.
    ~FileEngine() override;

    void init(Object<T>* preview);

    const Composition::Object* composition() const { return composition_.get(); }
    // The file opened for the target in view, or null.
    const Media::File* currentFile() const { return currentFile_; }

protected:
    void addRequested(Object<T>* preview) override {}
    void changeRequested(Object<T>* current, Object<T>* edited) override;
    void removeRequested(Object<T>* preview) override;

    void fileOpened(const Media::File* file) override;
    void fileFailed(const Media::File* file) override;

private:
    using VideoLinks = Connection::View<Composition::Range, Media::Source<Media::Video>>;
    using AudioLinks = Connection::View<Composition::Range, Media::Source<Media::Audio>>;

    void openTarget(const Object<T>* edited);
    void initComposition(const Media::File* file);
    // Drops what was built for the target in view.
    void flush();
    // The picture and the sound that the file plays, or null.
    const Media::Video* videoOf(const Media::File* file) const;
    const Media::Audio* audioOf(const Media::File* file) const;
    // A new range over [0, length] in the composition, owned and inserted.
    const Composition::Range* addRange(long long length);
    // Removes a range that the engine owns (out of the composition when it
    // is still followed) and deletes it.
    void dropRange(const Composition::Range* range);

    Controller<T>& controller_;
    Object<T>* preview_ = nullptr;
    const Media::File* currentFile_ = nullptr;
    // The target and length that the current file was opened for (the
    // file may open before the preview has taken them).
    const T* currentTarget_ = nullptr;
    long long currentDuration_ = 0;
    std::unique_ptr<Types::String> currentPath_;
    std::unique_ptr<Composition::Object> composition_;
    const Media::File* backgroundFile_ = nullptr;
    std::map<const Media::File*, std::unique_ptr<Media::Source<Media::Video>>> videoSources_;
    std::map<const Media::File*, std::unique_ptr<Media::Source<Media::Audio>>> audioSources_;
};

template <>
struct EngineOf<Import::Object> {
    using Type = FileEngine<Import::Object>;
};
template <>
struct EngineOf<Media::FileTarget> {
    using Type = FileEngine<Media::FileTarget>;
};

}  // namespace Preview
