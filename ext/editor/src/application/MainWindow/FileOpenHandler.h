#pragma once

#include "MainWindow/AbstractFileOpenHandler.h"

#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/View.h>

#include <set>
#include <vector>

// The file-open handler of the project timeline: watches the files that the
// timeline is adding and reports those that failed, that lack the track of
// a clip made from them, or that opened with a part left out. Where clips of
// failed files are on the timeline the user chooses to keep them, marked
// broken, or to remove them in one timeline change.
class FileOpenHandler : public AbstractFileOpenHandler,
                        public Timeline::View,
                        public PubSub::Subscriber<Timeline::FileAddingNotification> {
    Q_OBJECT

public:
    explicit FileOpenHandler(QObject* parent);

    // Follows `timeline` instead of the current one; null follows none.
    void setTimeline(const Timeline::Object* timeline);

    void notify(const Timeline::FileAddingNotification& notification) override;
    Failure resolve(const Media::File* file) const override;

protected:
    void makeProcessErrors() override;

private:
    struct Analysis {
        std::set<const Media::File*> failed;
        // Failed files that no clip of the timeline uses.
        std::set<const Media::File*> unplaced;
        // Clips not yet marked broken whose file failed; the clips of a
        // partly usable file are good.
        std::vector<const Timeline::Clip*> clips;
        // Some failed file is partly usable: it is reported though its clips stay.
        bool partial = false;
    };
    Analysis analyse() const;
    bool hasClip(const Media::File* file, Timeline::Clip::ClipType type) const;

    const Timeline::Object* timeline_ = nullptr;
};
