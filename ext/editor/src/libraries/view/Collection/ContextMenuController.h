#pragma once

#include <interface/EditorCollection/ItemTypes.h>
#include <interface/EditorCollection/Messages.h>
#include <interface/PubSub/Subscriber.h>
#include <interface/Timeline/View.h>
#include <interface/TrackTypes/TrackType.h>

#include <QtCore/QObject>

#include <set>

class QAction;
class QMenu;

namespace EditorCollection {

// Fills the context menu of every collection item (the scenes ask with
// ContextMenuFetcher) with the actions that add the item to the observed
// timeline, enabled by the timeline's state, and carries out the chosen
// one through the timeline's requests. GUI thread only.
class ContextMenuController : public QObject,
                              public Timeline::View,
                              private PubSub::Subscriber<FillContextMenu<Effect::Object>, FillContextMenu<Transition::Object>,
                                                         FillContextMenu<Overlay::Preset>, FillContextMenu<Import::Object>> {
    Q_OBJECT

public:
    explicit ContextMenuController(QObject* parent = nullptr);
    ~ContextMenuController() override;

    void setTimeline(const Timeline::Object* timeline);
    const Timeline::Object* observedTimeline() const;
    // The playhead of the observed timeline's composition; 0 without one.
    long long markerPosition() const;
    // The translated text of an action id; empty for an unknown id.
    static QString actionText(int id);

signals:
    void editRequested(const Timeline::Clip* clip);
    void itemAdded();

protected:
    void notify(const FillContextMenu<Effect::Object>& request) override;
    void notify(const FillContextMenu<Transition::Object>& request) override;
    void notify(const FillContextMenu<Overlay::Preset>& request) override;
    void notify(const FillContextMenu<Import::Object>& request) override;

private:
    void useAction(QMenu* menu, int id, bool enabled) const;
    std::set<const Timeline::Clip*> videoClips() const;
    std::set<const Timeline::Clip*> selectedVideoClips() const;
    const Timeline::Clip* currentClip() const;
    std::set<const Timeline::Clip*> selectedMainTrackClips() const;

    void effectTriggered(QAction* action, const Effect::Object* effect);
    void transitionTriggered(QAction* action, const Transition::Object* transition);
    void titleTriggered(QAction* action, const Overlay::Preset* preset);
    void importTriggered(QAction* action, TrackTypes::TrackType track, const Import::Object* item);
    void addTransition(const Timeline::Clip* clip, const Transition::Object* transition);
};

}  // namespace EditorCollection
