#pragma once

#include <logic/Composition/BaseController.h>

#include <interface/Connection/View.h>

#include <QtCore/QMap>

namespace Composition {

// Owns every marker that is added by request and keeps its position inside
// bounds: a change that gives the marker a parent is clamped into the
// parent's designated range and then into the range linked to the marker;
// a change of a linked range moves its marker back inside, setting its user
// flag. Clamping a position p into a range gives max(from, min(p, to)), so
// a range whose from exceeds its to pins the position to from.
//
// Markers are registered as sources of marker-to-range links while owned;
// the links themselves are made by other views. The controller never
// deletes a marker: whoever asked for its add does.
class BaseController::MarkerController
    : public MarkerView,
      public RangeView,
      public Connection::View<Composition::Marker, Composition::Range> {
public:
    explicit MarkerController(BaseController& controller);
    ~MarkerController() override;

    // `position` bounded by the designated range of `composition` (when it
    // and its range are set), then by the range linked to `marker`.
    long long boundedPosition(const Composition::Marker* marker, const Composition::Object* composition,
                              long long position) const;

protected:
    void addRequested(Composition::Marker* marker) override;
    void changeRequested(Composition::Marker* marker, Composition::Marker* wanted) override;
    void removeRequested(Composition::Marker* marker) override;

    void connectionAdded(const Composition::Marker* marker, const Composition::Range* range) override;
    void connectionRemoved(const Composition::Marker* marker, const Composition::Range* range) override;

    using RangeView::rangeChanged;
    void rangeChanged(const Composition::Range* range) override;

private:
    static long long clamp(long long position, const Composition::Range& range);

    QMap<const Composition::Range*, const Composition::Marker*> rangeMarkers;
    QMap<const Composition::Marker*, const Composition::Range*> markerRanges;
};

}  // namespace Composition
