#pragma once

#include <interface/State/LoadStateView.h>

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace Timeline {
class Object;
}

namespace State {

// One project load into a timeline: reads the project file, checks its
// version and the media files its clips use, and publishes a
// LoadState<Timeline::Object> that says what it found. An observer answers
// with replacement paths for the missing files and finishes or aborts the
// load; the engine then deletes itself (deleteLater), applying the loaded
// project through `apply` or discarding it, and removes the load state.
// Every object it read and no one took is deleted in both cases. GUI thread only.
class LoadEngine : public QObject, public State::LoadStateView<Timeline::Object> {
    Q_OBJECT

public:
    // The loaded timeline (valid during the call) for `target`, whether
    // the file was loaded as a new, unsaved project (another extension than
    // `extension`), and whether missing media files were replaced by files
    // the observer found. The clips it takes out of the loaded timeline are
    // its own, with their parts and values (see Timeline::Cloner::takeFrom);
    // the engine deletes what the loaded timeline still holds.
    using Apply = std::function<void(const Timeline::Object* target, const QString& path,
                                     Timeline::Object* loaded, bool adapted, bool relinked)>;

    // Reads `path` at once; a file that can't be loaded gives a load state
    // with isFailed, whose failure says why. `extension` is the project file
    // extension, without the dot.
    LoadEngine(QObject* parent, const Timeline::Object* target, const QString& path, const QString& extension,
               Apply apply);
    // Applies the loaded project when an observer finished the load and it
    // did not fail; discards it otherwise.
    ~LoadEngine() override;

    const State::LoadState<Timeline::Object>& state() const;
    // The engine is destroyed without applying anything (its owner goes).
    void abandon();

protected:
    void changeRequested(State::LoadState<Timeline::Object>* current,
                         State::LoadState<Timeline::Object>* wanted) override;

private:
    void read();
    void findMissingFiles();
    // Gives the missing files their replacements, has every file opened
    // again and lifts the broken mark of the clips whose file is there.
    // Whether a missing file was given a replacement.
    bool replacePaths();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace State
