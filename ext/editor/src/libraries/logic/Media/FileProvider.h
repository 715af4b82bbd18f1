#pragma once

#include <logic/Media/BaseProvider.h>
#include <logic/Media/Controller.h>
#include <logic/Media/FileEngine.h>
#include <logic/Media/OwnedObjects.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Media/Messages.h>
#include <interface/Media/View.h>
#include <interface/PubSub/Publisher.h>
#include <media/ParserResult.h>

#include <QtCore/QString>

#include <map>
#include <set>
#include <utility>

namespace Media {

class FileParser;

// The owner of every media file: answers the add, change and remove
// requests of files, runs their parses and publishes the outcome.
class Controller::FileProvider : public Media::View<Media::File>,
                                 public Media::BaseProvider<Controller::FileEngine, Media::File, Media::FileParser>,
                                 public PubSub::Publisher<Media::FileOpenFailedNotification> {
public:
    explicit FileProvider(Controller& controller);
    // Detaches nothing and publishes nothing.
    ~FileProvider() override;

    void addRequested(Media::File* file) override;
    void changeRequested(Media::File* file, Media::File* next) override;
    void removeRequested(Media::File* file) override;

    // Uses the result of a finished parser.
    void finalize(Media::FileParser* parser);
    // Whether the parser belongs to a held file.
    bool knows(Media::FileParser* parser) const { return decoder2engine.count(parser) != 0; }
    bool holdsWork() const { return !decoder2engine.empty() || !source2engine.empty(); }
    // The held track behind a description, or null.
    const Media::File::Track::Video* media2track(const Media::Video* v) const;
    const Media::File::Track::Audio* media2track(const Media::Audio* a) const;
    bool fileChanged(const Media::File* file) const;

private:
    void processFiles();
    void processFile(const Media::File* file, const Media::ParserResult& result);
    // Serves the engine's file from the cache or starts its parse.
    void open(FileEngine* engine);
    // Publishes a change of the held file to an empty file.
    void clear(const Media::File* file);
    FileEngine* attach(const Media::File* key, Media::File* target);
    void detach(FileEngine* engine);
    // A new composition playing the file's tracks over `length` milliseconds,
    // with its one new range.
    static Composition::Object* compositionFromFile(const Media::File* file, long long length);
    static bool isFileValid(const Media::File* file, const Media::ParserResult& result);
    static void updateMetadata(Media::File* file, const Media::ParserResult& result);
    FileEngine* engineOf(const Media::File* file) const;

    OwnedObjects<Media::Video> videoViews;
    OwnedObjects<Media::Audio> audioViews;
    OwnedObjects<Composition::Object> compositions;
    OwnedObjects<Composition::Range> ranges;
    std::map<const Media::Video*, const Media::File::Track::Video*> video2track;
    std::map<const Media::Audio*, const Media::File::Track::Audio*> audio2track;
    // Clean parse results by path text, with the version of the file they
    // describe.
    std::map<QString, std::pair<FileStamp, Media::ParserResult>> path2result;
    std::set<const Media::File*> pendingFiles;
    Korvel::Util::Scheduler<FileProvider> processScheduler;
};

}  // namespace Media
