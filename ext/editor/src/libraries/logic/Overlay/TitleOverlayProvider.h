#pragma once

#include <logic/Overlay/TitleHelper.h>

#include <interface/Envelope/Transformation.h>

#include <QtCore/QStringList>

#include <map>

class QGraphicsScene;
class QSizeF;
class QString;
class QTimeLine;
class ScriptDescription;
class SvgItem;
class TitleItem;
class VideoItem;

namespace Overlay {
class Item;
class Preset;
}  // namespace Overlay

// The title script catalogue: binds the script identifiers that presets name
// to the scripts, and the role names to the animation roles. The one
// provider of the process fills both tables on its first use; afterwards
// they are only read, from any thread.
class TitleOverlayProvider {
public:
    // Built on the first call, by one caller while any other waits; a failed
    // construction is tried again on the next call.
    static TitleOverlayProvider* instance();

    // Identifiers and role names in ascending order.
    QStringList scripts() const;
    QStringList standardRoles() const;
    // The script roles the script offers; empty for an unknown identifier.
    QStringList availableScriptRoles(const QString& script) const;

    // Names are shown as they are: these return their argument.
    QString scriptLocalized(const QString& script) const;
    QString scriptRoleLocalized(const QString& role) const;
    QString standardRoleLocalized(const QString& role) const;

    // Builds the preset's title into `scene` (not owned) for [from, to] ms
    // of the scene clock `timeline` (frame numbers are milliseconds; it
    // must outlive the items), by the preset's script ("Empty" for an id
    // the catalogue lacks) at its speed. With a move envelope (kept as a
    // copy) the new top-level items hang from one invisible frame of the
    // scene's size, shown only within [from, to], placed and faded by the
    // envelope at (clock - from + sourcePosition) / sourceDuration. Call it
    // on the scene's thread after its rectangle is set, once per title.
    // Throws std::invalid_argument for a speed of 0 or below.
    void createOverlayPreset(const Overlay::Preset& preset, int from, int to, int sourcePosition, int sourceDuration,
                             const QTimeLine* timeline, QGraphicsScene* scene,
                             const Envelope::Transformation* moveEnvelope) const;

    // Editable items of a preset's elements for a scene of `size`; the
    // caller owns them. A text or timer element gives a title (timer) item,
    // a shape an SVG item playing for `duration` ms, a video element a
    // video item registered with the sticker controller.
    TitleItem* createEditItem(const Overlay::Item& element, const QSizeF& size) const;
    SvgItem* createEditItemSvg(const Overlay::Item& element, const QSizeF& size, int duration) const;
    VideoItem* createEditItemVideo(const Overlay::Item& element, const QSizeF& size, int unused) const;

    // Writes an edited item back into `element`: its placement in the 1280
    // by 720 reference frame (from the item's scene transform and the size
    // of its scene), and for a text item its HTML (with a timer's settings),
    // text width (0 for unwrapped) and the default format's outline; for an
    // SVG item its document. Values are assigned, so the element's parts
    // keep their identities; no other field changes. Nothing for a null
    // item or a text item without document.
    void storeItem(const TitleItem* item, Overlay::Item& element) const;
    void storeItem(const SvgItem* item, Overlay::Item& element) const;
    void storeItem(const VideoItem* item, Overlay::Item& element) const;

private:
    TitleOverlayProvider();

    const std::map<QString, ScriptDescription>* scriptMap_;
    const std::map<QString, TitleHelper::RoleFunction>* standardRoleMap_;
};
