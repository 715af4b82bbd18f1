#pragma once

#include <interface/Playback/View.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AbstractEditor;
class ExclusiveClient;

namespace Editor {
class Object;
}

// Follows the player on behalf of one editing session: tells the tool about
// the playback, and ends the session's hold on the player or scene when
// playback starts or the user moves the playhead out of the edited clip.
class EditPlaybackTracker : public QObject, public Playback::View {
    Q_OBJECT
public:
    EditPlaybackTracker(ExclusiveClient* client, AbstractEditor* editor, const Editor::Object* session,
                        QObject* parent = nullptr);

    void setPlayback(const Playback::Object* playback);
    ExclusiveClient* client() const;
    bool playing() const;
    // The playhead in milliseconds; 0 without a playback or playhead.
    long long currentPosition() const;
    // Asks the playhead's owner to move it as a user would.
    void seekTo(long long time);

signals:
    void playbackAvailable();
    void playbackPositionChanged();
    void playbackStateChanged();
    void editPositionChanged();

private:
    void playbackChanged(const Playback::Object* playback, const Playback::Object* previous,
                         const Playback::Object* current) override;
    void playbackStarted(const Playback::Object* playback) override;
    void playbackStopped(const Playback::Object* playback) override;
    void positionChanged(const Playback::Object* playback) override;
    void positionCheck();
    void deferredCheck();
    const Playback::Object* playback() const;
    // The session while the editor chain still edits it.
    const Editor::Object* session() const;
    bool holds() const;

    QPointer<AbstractEditor> editor_;
    const Editor::Object* session_;
    QPointer<ExclusiveClient> client_;
    bool checkPending_ = false;
    const Playback::Object* playback_ = nullptr;
};
