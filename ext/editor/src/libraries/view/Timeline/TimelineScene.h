#pragma once

#include <interface/Capture/AudioView.h>
#include <interface/Composition/View.h>
#include <interface/Ruler/View.h>
#include <interface/State/View.h>
#include <interface/Timeline/View.h>
#include <interface/TrackTypes/TrackType.h>

#include "view/Timeline/ItemSpanIndex.h"
#include "view/Timeline/StepMaker.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QMargins>
#include <QtCore/QPointF>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QGraphicsScene>

#include <boost/function.hpp>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QMenu;
class StickyArea;
class StickyCompositeArea;
class StickyLinksSynchronizer;
class StickyMoveController;
class TimelineGraphicsView;
class TimelineStyle;
namespace Media {
class File;
}

// The graphics scene of the timeline and the view-side mirror of one
// timeline: a tape per track with its header, and an item per clip placed
// on the tape of its track. Scene x is milliseconds, scene y pixels. The
// scene never changes the model itself: a gesture becomes a request, and
// the items follow when the change comes back.
class TimelineScene : public QGraphicsScene,
                      public Timeline::View,
                      public Capture::AudioView,
                      public Composition::View,
                      public Ruler::View,
                      public State::View<Timeline::Object> {
    Q_OBJECT

public:
    // The mark that every graphics item of the timeline carries.
    template <class Item>
    class BaseItem {};

    class ClipItem;
    class VideoClipItem;
    class AudioClipItem;
    class TitleClipItem;
    class FakeAudioClipItem;
    class AdjustmentsIndicator;
    class TransitionItem;
    class LinkItem;
    class PlaceholderItem;
    class PlaceholderLineItem;
    class TrackHeaderItem;
    class TapeIndicator;
    class MarkerItem;
    class LinkItem;
    class PlaceholderItem;
    class ClipMoveController;
    class ClipLinksSynchronizer;
    template <class Area>
    class TapeItem;
    class VideoTape;
    class MultiTape;
    class HandleItem;
    class EnvelopeItem;
    template <class T>
    class EnvelopeDecoration;
    class VolumeEnvelopeDecoration;
    class TransformationEnvelopeDecoration;
    class ResizeDecoration;

    // The keys of the menu actions.
    enum MenuAction {
        Properties = 0, TogglePlaying, PlayAll, Split, Copy, Cut, Paste, Remove, ShowFile, FileInfo,
        RemoveTransition, RemoveAllTransitions, TransitionProperties, EditClip, VolumePointRemove,
        VolumePointsClear, VolumePointAdd, CropPointEdit, CropPointRemove, CropPointsClear, CropPointAdd,
        CropPointReset, MovePointEdit, MovePointRemove, MovePointsClear, MovePointAdd, MovePointReset,
        MovePointCopy, MovePointPaste, FreezeFrame, SelectTrack, RemoveTrack, HideTrack, ShowTrack, MuteTrack,
        UnmuteTrack, MuteClips, UnmuteClips, HideClips, ShowClips, DetectBeats, RemoveBeats
    };

    // What lies under the pointer where a context menu opens.
    struct ContextMenuContext {
        ContextMenuContext() = default;
        ContextMenuContext(const QPointF& point, QGraphicsItem* item);
        QPointF point;
        QGraphicsItem* item = nullptr;
        TransitionItem* transition = nullptr;
        const Timeline::Clip* clip = nullptr;
        TrackTypes::TrackType track = TrackTypes::None;
    };

    // How the drop line finds its time on a track: snapped within the
    // anchor area, or always at the nearest clip edge.
    enum PlaceholderLineMode { AnchorArea = 1, NearestAnchor = 2 };

    // The parts of one track; all null for a track that does not exist.
    struct TrackEngine {
        TrackHeaderItem* header = nullptr;
        StickyArea* tape = nullptr;
        TapeIndicator* indicator = nullptr;
    };

    explicit TimelineScene(TimelineGraphicsView* view);
    ~TimelineScene() override;

    // Follows the timeline (or none), locally: no message is sent.
    void setTimeline(const Timeline::Object* timeline);
    void setRuler(const Ruler::Object* ruler);
    // One file-add request per path, appended at the end of the timeline.
    void addFiles(QStringList paths);
    void setSupportedFileExtensions(const QSet<QString>& visual, const QSet<QString>& audio);

    TrackEngine trackInfo(TrackTypes::TrackType track) const;
    TrackTypes::TrackType tapeTrack(const StickyArea* area) const;
    // The track's tape, made with its track when missing; null for a value
    // that is no track.
    StickyArea* getTape(TrackTypes::TrackType track);
    void destroyTape(TrackTypes::TrackType track);
    QList<ClipItem*> selectedClips() const;
    // The clip item that the clip editors work on: the only selected clip,
    // or the video of a selected video with its own sound; null otherwise.
    ClipItem* editedItem() const { return edited; }
    // The growing item of a voice-over being recorded, null otherwise.
    FakeAudioClipItem* captureItem() const { return capture; }
    // The item of a clip, null for a clip without one.
    ClipItem* clipItem(const Timeline::Clip* clip) const { return clipItems.value(clip); }
    int clipItemCount() const { return clipItems.size(); }
    bool editInProgress() const;
    ResizeDecoration* resizeDecoration() const { return resizer; }
    QGraphicsRectItem* rubberBandItem() const { return rubberBand; }
    PlaceholderLineItem* placeholderLineItem() const { return placeholderLine; }
    const StepMaker& stepMaker() const { return stepper; }

    // Autoscroll: one step of the view towards a point outside the visible
    // clip area shrunk by the margins; the margins of the scene's own drags
    // and of drags from outside, in scene units.
    void applyAutoscroll(const QPointF& point, const QMarginsF& margins);
    QMarginsF autoscrollMargins() const;
    QMarginsF autoscrollDropMargins() const;
    // Shows the drop line on the candidate track nearest to the pointer.
    void updatePlaceholderLine(QMap<TrackTypes::TrackType, PlaceholderLineMode> modes, QPointF pointer);

    // The actions of the menus, and the tool menu that the workspace fills.
    const QMap<MenuAction, QAction*>& menuActions() const { return actions; }
    QMenu* toolMenu() const { return tools; }
    void retranslateMenuActions();
    // Adds the entries for what lies under the pointer; false for none.
    bool fillContextMenu(QMenu* menu, const ContextMenuContext& at);
    // Where the open context menu was opened; empty while none is open.
    const ContextMenuContext& contextMenuContext() const { return context; }

    // Snap times per track: what a dragged edge or drop line snaps to.
    // Flag bits: 1 clip starts, 2 and 4 clip ends, 8 both, 16 the ruler's
    // beats on every track that has clips. Skipped clips give no anchor.
    void updateMouseAnchors(int flags, boost::function<bool(const Timeline::Clip*)> skip);
    // The anchor nearest to `ms` on the track, the main video track's
    // competing and winning ties; `ms` itself without anchors.
    long long findNearestAnchor(TrackTypes::TrackType track, long long ms) const;
    // The pointer position that puts the grabbed item's left edge on the
    // nearest anchor when that lies within the style's anchor area.
    QPointF anchoredPosition(const QPointF& pos, TrackTypes::TrackType track) const;
    // The track whose anchors the current gesture snaps to; none (0) for
    // no snapping.
    TrackTypes::TrackType currentAnchorTrack() const;
    // The style's autoscroll speed in scene units.
    double autoscrollSpeed() const;
    void retranslate();
    void updateTrackHeaders();

    const Timeline::Object* timeline() const;
    const TimelineStyle* style() const;
    TimelineGraphicsView* graphicsView() const { return view; }
    StickyMoveController* moveController() const;
    StickyLinksSynchronizer* links() const;
    MarkerItem* markerItem() const { return marker; }
    // The envelope editors of the edited clip, for the menus.
    VolumeEnvelopeDecoration* volumeEnvelopeDecoration() const { return volumeDecoration; }
    TransformationEnvelopeDecoration* cropEnvelopeDecoration() const { return cropDecoration; }
    TransformationEnvelopeDecoration* moveEnvelopeDecoration() const { return moveDecoration; }
    QGraphicsPixmapItem* invitationItem() const { return invitation; }

    // Geometry: the scale, the scene rectangle, the static items and the
    // visible areas.
    double scaleFactor() const { return scale; }
    int leftHeaderSpace() const { return headerSpace; }
    void centerOn(QGraphicsItem* item);
    void rescale();
    void updateTrackHeadersVisibility();
    void updateInvitationItem();
    // Stacks the visible tracks: titles and overlay above the zero line,
    // the main video and the audio tracks below it.
    void alignTracks();
    // The widest tape's width.
    qint64 duration() const;
    // A tape's width; between edits each tape's is kept until one of its
    // items moves, is resized, comes or goes.
    qreal tapeWidth(const StickyArea* tape) const;
    QRectF viewportArea() const;
    QRectF visibleClipsArea() const;
    QRectF visibleArea(const QGraphicsItem* item) const;
    // Some view of the scene shows part of the item.
    bool inSight(const QGraphicsItem* item) const;
    QRectF clipsArea() const;
    // The area the view scrolls over: the headers' strip, the tracks and the
    // free space after the clips.
    QRectF contentRect() const;

    // Moves the playhead as the user does; without a change, shows it.
    void markerUserChange(qint64 ms);
    // Keeps the playhead in view while it is followed: the view follows it
    // while it stays in view or the user moved it (force), and stops
    // following once the user scrolls it out of view.
    void scrollToMarker(bool force);
    bool followsPlayhead() const { return followPlayhead; }
    // Lights the clips the playhead runs through: the shown clips at the
    // playhead, or only those lit so far and those whose items moved or were
    // resized since. A clip item lights itself when it is shown.
    void updatePlaybackHighlight();
    void updateMovedHighlight();
    void lightClip(ClipItem* item, long long playhead);
    void updateEditedItem();
    // Selected clips stack above the others.
    void updateZOrder();

    // Scrolls the view towards the clip's item, vertically as far as needed.
    void autoscrollTo(const Timeline::Clip* clip);

    void requestShowTransitionInspector(const Timeline::Clip* clip) { emit transitionInspectorRequested(clip); }
    void requestEditClip(const Timeline::Clip* clip) { emit clipEditRequested(clip); }

signals:
    void scaleToFit(qint64 duration);
    void scaleDefault();
    void playbackStopRequested();
    void playbackToggleRequested();
    void playbackPlayAllRequested(bool);
    void splitRequested();
    void showFileRequested(const Media::File*);
    void fileInfoRequested(const Media::File*);
    void transitionSelected(const Timeline::Clip*);
    void transitionInspectorRequested(const Timeline::Clip*);
    void clipEditRequested(const Timeline::Clip*);
    void focusRequested();
    void editStarted();
    void editFinished();
    void beatDetectionRequested();
    void animationRequested();
    void panAndZoomRequested();

public slots:
    void setScaleFactor(double msPerPixel);
    void setLeftHeaderSpace(int pixels);
    void setFreeSpace(int pixels);
    void selectAll();
    void selectTrack(TrackTypes::TrackType track);
    void hideTrack(TrackTypes::TrackType track, bool hide);
    void muteTrack(TrackTypes::TrackType track, bool mute);
    void updateStaticContent();
    // A key frame at the playhead on the edited clip's move envelope.
    void addKeyFrame();
    void enableClips(bool enable);
    void copy();
    void cut();
    void paste();
    void remove();
    void freeze();
    void makeStep(StepMaker::Direction direction);

private slots:
    void onDragStarted();
    void onDragFinished(const QList<QGraphicsItem*>& items);
    // Writes the arrangement of the items into the model: one change of
    // the timeline with every clip's timing, track, level and link.
    void exportToModel();
    // Told by the decorations while they edit (trims and envelopes): the
    // edit started, reached a time (the playhead goes there), ended
    // (exported when applied).
    void onEditStarted();
    void onEditProgress(qint64 ms);
    void onEditFinished(qint64 ms, bool applyChanges);

    void actionProperties();
    void actionTogglePlaying();
    void actionPlayAll();
    void actionSplit();
    void actionCopy();
    void actionCut();
    void actionPaste();
    void actionRemove();
    void actionShowFile();
    void actionFileInfo();
    void actionRemoveAllTransitions();
    void actionEditClip();
    void actionFreezeFrame();
    void actionSelectTrack();
    void actionRemoveTrack();
    void actionHideTrack();
    void actionShowTrack();
    void actionMuteTrack();
    void actionUnmuteTrack();
    void actionDisableClips();
    void actionEnableClips();
    void actionDetectBeats();
    void actionRemoveBeats();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    using Composition::View::markerChanged;
    void timelineAdded(const Timeline::Object* timeline) override;
    void timelineChanged(const Timeline::Object* timeline, const Timeline::Object* before,
                         const Timeline::Object* after) override;
    void timelineRemoved(const Timeline::Object* timeline) override;
    void clipChanged(const Timeline::Clip* clip, const Timeline::Clip* old) override;
    void markerAdded(const Composition::Marker* marker) override;
    void markerChanged(const Composition::Marker* marker) override;
    void markerRemoved(const Composition::Marker* marker) override;
    void selectionChanged(const Selection::Set<Timeline::Clip>* selection) override;
    using Capture::AudioView::audioChanged;
    void audioChanged(const Capture::Audio* audio, const Capture::Audio* before,
                      const Capture::Audio* after) override;
    void audioChanged(const Capture::Audio* audio, const Capture::Audio* old) override;
    void captureStarted() override;
    void captureStopped() override;
    using Ruler::View::rulerChanged;
    void rulerChanged(const Ruler::Object* ruler) override;

private:
    struct Mirror;

    // The scene rectangle and the static items, without repainting the items.
    void rescaleGeometry();
    // Gives the view the area it scrolls over. The scene's own rectangle,
    // which bounds its item index, only grows, by half again on each side:
    // a new one has the index rebuilt, and each zoom moves the headers' edge.
    void setContentRect(const QRectF& rect);
    // Lays out again the pixel-sized parts of the clip items in view that
    // were laid out at another scale, once per scale and view area; the
    // others wait until they are seen or placed.
    void layOutShownItems();
    // Fits the item's link line to the scale its content was just laid out at.
    void markLaidOut(ClipItem* item);
    void removeClipItem(const Timeline::Clip* clip);
    void deleteRemovedItems();
    // Deepens the scene's item index as clips come, one level for each
    // doubling: the index's own choice stays at the depth it took first,
    // for the few items of a new scene.
    void fitIndexDepth();
    // An item for the clip, or the clip's item placed, at its timing in the
    // timeline's state.
    ClipItem* addClipItem(const Timeline::Clip* clip, const Timeline::Object& timeline);
    void placeClipItem(ClipItem* item, const Timeline::Object& timeline);
    // The transition half of the main-track clip right before the clip's
    // main clip (itself, or the video of a linked sound), in start order,
    // equal starts in address order; 0 for the other clips.
    qint64 leftShiftOf(const Timeline::Clip* clip, const Timeline::Object& timeline) const;
    // The left shifts of the clips whose preceding main clip the change
    // made another or gave another transition.
    void updateLeftShifts(const Mirror& mirror, const Timeline::Object& timeline);
    void loadLinks(const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& clips);
    void loadLink(const Timeline::Object* timeline, const Timeline::Clip* clip);
    // Makes the added clips the selection.
    void selectAdded(const std::vector<const Timeline::Clip*>& added);
    void scaleToFirst(const Timeline::Object* timeline, const std::vector<const Timeline::Clip*>& added);
    void followComposition(const Timeline::Object* timeline);
    const Composition::Marker* followedMarker() const;
    const Ruler::Object* followedRuler() const;
    void setTrackState(std::set<TrackTypes::TrackType> Timeline::Object::*tracks, TrackTypes::TrackType track,
                       bool on, const char* statisticsEvent);
    const Selection::Set<Timeline::Clip>* followedSelection() const;
    // The envelope decorations: made and added, deleted before the scene,
    // editing, aborted, switched off or redrawn for an item, put on the
    // edited item (`partner`: the linked audio of an edited video).
    void createEnvelopeDecorations();
    void deleteEnvelopeDecorations();
    bool envelopeEditInProgress() const;
    // The items whose envelopes are being edited.
    std::vector<const ClipItem*> editedEnvelopeTargets() const;
    void abortEnvelopeEdits();
    void forgetEnvelopeTarget(const ClipItem* item);
    void updateEnvelopes(const ClipItem* item);
    void enableEnvelopes(ClipItem* item, ClipItem* partner);
    // The trim handles and the envelopes placed again on their items.
    void updateDecorations();
    // Asks for the followed selection set edited by `edit`.
    void requestSelection(const std::function<void(std::set<const Timeline::Clip*>&)>& edit);
    void onSelectionChanged();
    // The clip that stepping starts from follows the clip item that the
    // user last selected alone.
    void updateStepState();
    void createMenuActions();
    // The clip item that is or holds the item, null for none.
    static ClipItem* clipItemOf(QGraphicsItem* item);
    // The transition item when it is selected alone, else null.
    TransitionItem* selectedTransition() const;
    // The clips of the model's selection, in pointer order.
    std::vector<const Timeline::Clip*> selectedModelClips() const;

    bool exporting = false;
    bool selectionSync = false;  // the scene changes its own selection
    TimelineGraphicsView* view;
    double scale = 1.0;
    int scaleGeneration = 0;  // counts the rescales
    // The scale and view area of the last look for items to lay out.
    int shownGeneration = -1;
    QRectF shownArea;
    int headerSpace = 0;
    int freeSpace = 500;
    MarkerItem* marker;
    ClipMoveController* moveController_;
    ClipLinksSynchronizer* linksSynchronizer;
    VolumeEnvelopeDecoration* volumeDecoration = nullptr;
    TransformationEnvelopeDecoration* cropDecoration = nullptr;
    TransformationEnvelopeDecoration* moveDecoration = nullptr;
    std::map<TrackTypes::TrackType, std::set<long long>> mouseAnchors;
    bool anchorsOutdated = false;  // the timeline changed since they were made
    qint64 grabOffset = 0;  // pointer x minus the grabbed item's left edge
    bool mouseMoveGuard = false;
    ResizeDecoration* resizer;
    QGraphicsRectItem* rubberBand;
    PlaceholderLineItem* placeholderLine;
    QMap<MenuAction, QAction*> actions;
    QMenu* tools = nullptr;
    ContextMenuContext context;
    const Timeline::Clip* stepState = nullptr;
    StepMaker stepper;
    QMap<TrackTypes::TrackType, TrackEngine> trackEngines;
    bool newHeaders = false;  // made since the headers were last brought up to date
    StickyCompositeArea* compositeTape = nullptr;
    QMap<const Timeline::Clip*, ClipItem*> clipItems;
    // Items of clips removed in this turn, hidden until the next deletes them.
    std::vector<ClipItem*> removedItems;
    // The followed timeline's main video clips by start.
    std::set<std::pair<long long, const Timeline::Clip*>> mainStarts;
    // The end of the followed timeline's main track, once asked for since its
    // last change; -1 before.
    mutable qint64 mainTrackEnd_ = -1;
    // The clip items selected, kept by the items themselves: the scene's own
    // list walks every item once selected.
    QSet<ClipItem*> selectedClipItems;
    // The clip items in the scene by the x they span, for the lookup of
    // those in view, which the scene's own index makes slower the more items
    // it holds; kept by the items.
    ItemSpanIndex clipSpans;
    void indexClipItem(ClipItem* item);
    // The clips lit by the playhead, and those whose items moved or were
    // resized since the highlight was last brought up to date; by clip, as
    // an item may go in between.
    QSet<const Timeline::Clip*> playbackLit;
    QSet<const Timeline::Clip*> movedClips;
    void noteClipItemMoved(ClipItem* item);
    // Each tape's width with the count of the tape's changes it was taken at.
    mutable QHash<const StickyArea*, std::pair<quint64, qreal>> knownWidths;
    ClipItem* edited = nullptr;
    // The transition item selected alone, as the last selection rules left it.
    TransitionItem* chosenTransition = nullptr;
    // The sets offered for the clips added while no selection set is
    // followed; kept while the scene lives, as their taker may hold them.
    std::vector<std::unique_ptr<Selection::Set<Timeline::Clip>>> offeredSelections;
    bool followPlayhead = true;
    QGraphicsRectItem* headerBackdrop;
    QGraphicsLineItem* delimiterLine;
    QGraphicsPixmapItem* invitation;
    QSet<QString> visualExtensions;
    QSet<QString> audioExtensions;
    QSet<QString> allExtensions;
    const Composition::Object* composition = nullptr;
    FakeAudioClipItem* capture = nullptr;
    // The recording whose state is changing, while the capture hooks run.
    const Capture::Audio* recording = nullptr;
};
