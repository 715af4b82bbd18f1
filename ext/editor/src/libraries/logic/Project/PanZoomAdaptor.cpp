#include "logic/Project/PanZoomAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/PredeclarationText.h"

#include <interface/Serialize/XMLHelper.h>
#include <interface/Types/Transform.h>

#include <QtGui/QTransform>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace Project {

namespace {

constexpr int kFullOpacity = 100;

struct KeyValue {
    double step;
    QTransform matrix;
    int opacity;
};

// Key values ordered by step; a new one goes before those of an equal step.
class Envelope {
public:
    void addKeyValue(double step, const QTransform& matrix, int opacity) {
        const auto at = std::lower_bound(keys_.begin(), keys_.end(), step,
                                         [](const KeyValue& key, double wanted) { return key.step < wanted; });
        keys_.insert(at, {step, matrix, opacity});
    }
    const std::vector<KeyValue>& keys() const { return keys_; }

private:
    std::vector<KeyValue> keys_;
};

// The source part of a clip: what its envelope's steps are rescaled by.
struct Timing {
    long long sourceDuration = 0;
    long long sourcePosition = 0;
    long long duration = 0;
};

long long idOf(const Archive::Element& element) {
    return element.intAttribute(QStringLiteral("objectId"));
}

long long valueOf(const Archive::Element& element) {
    return element.intAttribute(QStringLiteral("value"));
}

}  // namespace

struct PanZoomAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);
    void parseClipTimings(Archive::Element& timeline);
    void transformEffect(Archive::Element& effect);
    static Types::Transform rect2matrix(const Archive::Element& rect);
    void rescaleEnvelope(long long clipId, long long effectId);
    long long addEnvelope(Archive::Document& document, long long effectId);
    static void transformation(Archive::ElementText& text, std::string_view name, long long id, long long matrixId,
                               const Types::Transform& matrix, int opacity);

    QVector<Archive::Element> clipElements;
    Archive::Element archiveElement;
    Archive::Element predeclarationsElement;
    QVector<Archive::Element> zoomElements;
    QVector<Archive::Element> panAndZoomElements;
    std::set<long long> obsoleteObjectIds;
    long long maxObjectId = 0;
    std::map<long long, Envelope> envelopesByEffect;
    std::map<long long, Timing> timingsByClip;
};

bool PanZoomAdaptor::Impl::parse(Archive::Document& document) {
    archiveElement = Archive::singleArchive(document);
    if (archiveElement.isNull())
        return false;
    zoomElements = document.objects({"Effect::Zoom"});
    panAndZoomElements = document.objects({"Effect::PanAndZoom"});
    if (zoomElements.isEmpty() && panAndZoomElements.isEmpty())
        return false;
    predeclarationsElement = document.predeclarations();
    clipElements = document.objects({"Timeline::Clip"});
    for (Archive::Element timeline : document.objects({"Timeline::Object"}))
        parseClipTimings(timeline);
    for (const QVector<Archive::Element>* effects : {&zoomElements, &panAndZoomElements}) {
        for (const Archive::Element& effect : *effects)
            obsoleteObjectIds.insert(idOf(effect));
    }
    // What the effects' declarations refer to goes with them, as a walk down
    // the list finds it: a declaration counts once one before it referred
    // to its object. Only the declarations of what they could refer to at
    // any depth are walked.
    const auto refsOf = [](const Archive::Element& item) {
        std::vector<long long> refs;
        const Archive::Element list =
            item.firstChildElement(QStringLiteral("Data")).firstChildElement(QStringLiteral("refs"));
        for (const Archive::Element& ref : Archive::children(list, QStringLiteral("Item")))
            refs.push_back(valueOf(ref.firstChildElement(QStringLiteral("Data"))));
        return refs;
    };
    std::set<long long> reachable = obsoleteObjectIds;
    for (std::set<long long> added = reachable; !added.empty();) {
        std::set<long long> next;
        for (const Archive::Element& item : predeclarationsElement.declarationsOf(added)) {
            for (long long ref : refsOf(item)) {
                if (reachable.insert(ref).second)
                    next.insert(ref);
            }
        }
        added.swap(next);
    }
    for (const Archive::Element& item : predeclarationsElement.declarationsOf(reachable)) {
        if (!obsoleteObjectIds.count(Archive::childValue(item.firstChildElement(QStringLiteral("Data")), QStringLiteral("oid"))))
            continue;
        for (long long ref : refsOf(item))
            obsoleteObjectIds.insert(ref);
    }
    for (QVector<Archive::Element>* effects : {&zoomElements, &panAndZoomElements}) {
        for (Archive::Element& effect : *effects)
            transformEffect(effect);
    }
    maxObjectId = Archive::getMaxObjectId(document);
    return true;
}

void PanZoomAdaptor::Impl::parseClipTimings(Archive::Element& timeline) {
    const Archive::Element clips = timeline.firstChildElement(QStringLiteral("clips"));
    for (const Archive::Element& item : clips.descendants(QStringLiteral("Item"))) {
        const Archive::Element value = item.firstChildElement(QStringLiteral("Value"));
        Timing& timing = timingsByClip[valueOf(item.firstChildElement(QStringLiteral("Key")))];
        timing.sourceDuration = Archive::childValue(value, QStringLiteral("sourceDuration"));
        timing.sourcePosition = Archive::childValue(value, QStringLiteral("sourcePosition"));
        timing.duration = Archive::childValue(value, QStringLiteral("duration"));
    }
}

void PanZoomAdaptor::Impl::transformEffect(Archive::Element& effect) {
    Envelope envelope;
    const QTransform identity;
    const auto add = [&](double step, const Types::Transform& matrix) {
        envelope.addKeyValue(step, matrix.toQTransform(), kFullOpacity);
    };
    if (effect.attribute(QStringLiteral("type")) == QLatin1String("Effect::Zoom")) {
        const double partIn = Archive::childDouble(effect, QStringLiteral("partIn"));
        const double partOut = Archive::childDouble(effect, QStringLiteral("partOut"));
        const Types::Transform rect = rect2matrix(effect.firstChildElement(QStringLiteral("rect")));
        if (partIn > 0) {
            envelope.addKeyValue(0, identity, kFullOpacity);
            add(partIn, rect);
        }
        if (partOut > 0) {
            add(1 - partOut, rect);
            envelope.addKeyValue(1, identity, kFullOpacity);
        }
    } else {
        add(0, rect2matrix(effect.firstChildElement(QStringLiteral("rectIn"))));
        add(1, rect2matrix(effect.firstChildElement(QStringLiteral("rectOut"))));
    }
    envelopesByEffect[idOf(effect)] = envelope;
}

Types::Transform PanZoomAdaptor::Impl::rect2matrix(const Archive::Element& rect) {
    const double left = Archive::childDouble(rect, QStringLiteral("left"));
    const double right = Archive::childDouble(rect, QStringLiteral("right"));
    const double bottom = Archive::childDouble(rect, QStringLiteral("bottom"));
    // The rectangle is square in frame fractions: its height is its width.
    const double width = right - left;
    const double tx = right - 0.5 * width - 0.5;
    const double ty = bottom - 0.5 * width - 0.5;
    const QTransform onRect = QTransform::fromScale(width, width) * QTransform::fromTranslate(tx, ty);
    Types::Transform filling = Types::Transform::fromQTransform(onRect.inverted());
    // A centred rectangle moves by -0: written as 0.
    filling.m31 += 0.0;
    filling.m32 += 0.0;
    return filling;
}

void PanZoomAdaptor::Impl::rescaleEnvelope(long long clipId, long long effectId) {
    const Envelope& old = envelopesByEffect[effectId];
    const auto found = timingsByClip.find(clipId);
    // Without a timing there is no source to map onto: the steps stay
    // fractions of the clip.
    if (old.keys().empty() || found == timingsByClip.end() || found->second.sourceDuration == 0)
        return;
    const double sourceDuration = double(found->second.sourceDuration);
    const double a = double(found->second.sourcePosition) / sourceDuration;
    const double b = double(found->second.duration) / sourceDuration;
    Envelope rescaled;
    for (const KeyValue& key : old.keys())
        rescaled.addKeyValue(key.step * b + a, key.matrix, key.opacity);
    envelopesByEffect[effectId] = rescaled;
}

void PanZoomAdaptor::Impl::transformation(Archive::ElementText& text, std::string_view name, long long id,
                                          long long matrixId, const Types::Transform& matrix, int opacity) {
    text.object(name, "Transformation::Object", id);
    Archive::transformText(text, "matrix", matrix, matrixId);
    text.value("opacity", "int32_t", opacity).value("aspect", "bool", "1").close(name);
}

long long PanZoomAdaptor::Impl::addEnvelope(Archive::Document& document, long long effectId) {
    using Serialize::XMLHelper::Value2String;
    const Envelope envelope = envelopesByEffect[effectId];
    long long& c = maxObjectId;
    const long long e = ++c;
    // Each key value, its transformation and that one's matrix.
    struct Ids {
        long long key, transformation, matrix;
    };
    std::vector<Ids> keys;
    for (std::size_t i = 0; i < envelope.keys().size(); ++i) {
        const long long k = ++c;
        const long long t1 = ++c;
        const long long t2 = ++c;
        keys.push_back({k, t1, t2});
    }
    const long long d1 = ++c;
    const long long d2 = ++c;

    Archive::ElementText text;
    text.object("RootObject", "TransformationEnvelope", e);
    transformation(text, "defaultValue", d1, d2, Types::Transform(), kFullOpacity);
    text.open("keyValues", {{"type", "Array"}, {"size", Value2String(envelope.keys().size()).view()}});
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyValue& key = envelope.keys()[i];
        text.open("Item", {{"type", "Item"}, {"index", Value2String(i + 1).view()}})
            .object("Data", "AnimationTransformationKeyValue", keys[i].key)
            .value("step", key.step);
        transformation(text, "value", keys[i].transformation, keys[i].matrix,
                       Types::Transform::fromQTransform(key.matrix), key.opacity);
        text.close("Data").close("Item");
    }
    text.close("keyValues").close("RootObject");

    {
        Archive::PredeclarationText defaults(predeclarationsElement, c);
        defaults.add("Transformation::Object", e, d1, {d2});
        defaults.add("Types::Transform", d1, d2, {});
        defaults.appendTo(document);
    }
    archiveElement.appendChild(text.create(document));
    QList<long long> refs;
    for (const Ids& ids : keys)
        refs.append(ids.key);
    refs.append(d1);
    Archive::PredeclarationText declarations(predeclarationsElement, c);
    declarations.add("TransformationEnvelope", 0, e, refs);
    for (const Ids& ids : keys) {
        declarations.add("AnimationTransformationKeyValue", e, ids.key, {ids.transformation});
        declarations.add("Transformation::Object", ids.key, ids.transformation, {ids.matrix});
        declarations.add("Types::Transform", ids.transformation, ids.matrix, {});
    }
    declarations.appendTo(document);
    return e;
}

void PanZoomAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    Archive::removePredeclare(predeclarationsElement, obsoleteObjectIds);
    for (QVector<Archive::Element>* effects : {&zoomElements, &panAndZoomElements}) {
        for (Archive::Element& effect : *effects) {
            if (effect.parentNode() == archiveElement)
                archiveElement.removeChild(effect);
        }
    }
    for (Archive::Element& clip : clipElements) {
        Archive::Element effects = clip.firstChildElement(QStringLiteral("effects"));
        long long converted = 0;
        for (const Archive::Element& item : Archive::children(effects, QStringLiteral("Item"))) {
            const long long effect = valueOf(item.firstChildElement(QStringLiteral("Data")));
            if (envelopesByEffect.count(effect)) {
                converted = effect;
                break;
            }
        }
        if (converted == 0)
            continue;
        // The first zoom of the clip is converted; the references to any
        // other would point at removed objects.
        Archive::removeItemsFromList(effects, [this](Archive::Element& data) { return envelopesByEffect.count(valueOf(data)) > 0; });
        rescaleEnvelope(idOf(clip), converted);
        const long long envelope = addEnvelope(document, converted);
        clip.appendChild(Archive::valueElement(document, QStringLiteral("cropEnvelope"), QStringLiteral("ObjectRef"),
                                               QString::number(envelope)));
    }
}

PanZoomAdaptor::PanZoomAdaptor() : impl_(std::make_unique<Impl>()) {}

PanZoomAdaptor::~PanZoomAdaptor() = default;

void PanZoomAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
