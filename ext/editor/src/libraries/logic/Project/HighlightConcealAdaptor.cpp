#include "logic/Project/HighlightConcealAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/PredeclarationText.h"

#include <interface/Types/Transform.h>

#include <QtGui/QTransform>

#include <map>
#include <set>

namespace Project {

namespace {

// What tells a highlight mask from a conceal mask in the archive.
struct Kind {
    bool highlight;
    const char* maskType;
    int id;
    const char* tag;
    const char* frameType;
};

const Kind kHighlight{true, "Effect::MaskHighlight", 64, "effect_mask_highlight", "Effect::FrameHighlight"};
const Kind kConceal{false, "Effect::MaskConceal", 63, "effect_mask_conceal", "Effect::FrameConceal"};

// The pixel size of a migrated conceal mask.
constexpr double kMigratedPixelSize = 0.5;

}  // namespace

struct HighlightConcealAdaptor::Impl {
    // The values of one old mask.
    struct Desc {
        int method = 0;
        int shape = 0;
        int plainBorder = 0;
        int inverted = 0;
        double borderWidth = 0;
        double opacity = 0;
        double left = 0, top = 0, right = 0, bottom = 0;
    };

    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);
    static Desc parseEffect(const Archive::Element& mask);
    void transformEffect(long long id, Archive::Document& document);

    std::map<long long, Archive::Element> masks;
    std::map<long long, Desc> descs;
    Archive::Element predeclarations;
    Archive::Element archive;
    long long maxObjectId = 0;
};

bool HighlightConcealAdaptor::Impl::parse(Archive::Document& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const Archive::Element& object : document.objects({"Effect::Mask"})) {
        const long long id = object.intAttribute(QStringLiteral("objectId"));
        masks[id] = object;
        descs[id] = parseEffect(object);
    }
    if (masks.empty())
        return false;
    predeclarations = document.predeclarations();
    maxObjectId = Archive::getMaxObjectId(document);
    return true;
}

HighlightConcealAdaptor::Impl::Desc HighlightConcealAdaptor::Impl::parseEffect(const Archive::Element& mask) {
    const auto integer = [&](const char* name) { return int(Archive::childValue(mask, QString::fromLatin1(name))); };
    const auto number = [&](const char* name) { return Archive::childDouble(mask, QString::fromLatin1(name)); };
    const Archive::Element rect = mask.firstChildElement(QStringLiteral("rect"));
    Desc desc;
    desc.method = integer("maskType");
    desc.shape = integer("frameType");
    desc.plainBorder = integer("borderType") == 0 ? 1 : 0;
    desc.inverted = integer("invertType");
    desc.borderWidth = number("width");
    desc.opacity = number("opacity");
    desc.left = Archive::childDouble(rect, QStringLiteral("left"));
    desc.top = Archive::childDouble(rect, QStringLiteral("top"));
    desc.right = Archive::childDouble(rect, QStringLiteral("right"));
    desc.bottom = Archive::childDouble(rect, QStringLiteral("bottom"));
    return desc;
}

void HighlightConcealAdaptor::Impl::transformEffect(long long id, Archive::Document& document) {
    Archive::Element mask = masks[id];
    const Desc& desc = descs[id];
    const Kind& kind = desc.inverted != 0 ? kHighlight : kConceal;
    const QString objectId = QStringLiteral("objectId");

    const long long maskId = mask.intAttribute(objectId);

    Archive::Element base = mask.firstChildElement(QStringLiteral("BaseOfObject")).firstChildElement(QStringLiteral("BaseOfObject"));
    const QString number = QString::number(kind.id);
    base.firstChildElement(QStringLiteral("id")).setAttribute(QStringLiteral("value"), number);
    base.firstChildElement(QStringLiteral("uniqueId")).setAttribute(QStringLiteral("value"), number);
    base.firstChildElement(QStringLiteral("tag")).setAttribute(QStringLiteral("value"), QString::fromLatin1(kind.tag));
    mask.setAttribute(QStringLiteral("type"), QString::fromLatin1(kind.maskType));
    for (const char* name : {"rect", "maskType", "frameType", "borderType", "width", "invertType", "opacity", "presetId"}) {
        const Archive::Element old = mask.firstChildElement(QString::fromLatin1(name));
        if (!old.isNull())
            mask.removeChild(old);
    }

    const long long frameId = maxObjectId + 1;
    const long long transformId = maxObjectId + 2;
    maxObjectId += 2;

    const QString int32 = QStringLiteral("int32_t");
    Archive::Element opacity = Archive::doubleElement(document, QStringLiteral("opacity"), desc.opacity);
    Archive::Element smoothness =
        Archive::doubleElement(document, QStringLiteral("smoothness"), desc.plainBorder == 0 ? desc.borderWidth : 0.0);
    Archive::Element method = Archive::valueElement(document, QStringLiteral("method"), int32, QString::number(desc.method));
    Archive::Element shape = Archive::valueElement(document, QStringLiteral("shape"), int32, QString::number(desc.shape));
    Archive::Element outline =
        Archive::valueElement(document, QStringLiteral("outline"), QStringLiteral("bool"), QString::number(desc.plainBorder));
    const QTransform placement = QTransform::fromScale(desc.right - desc.left, desc.bottom - desc.top) *
                                 QTransform::fromTranslate((desc.left + desc.right) * 0.5 - 0.5,
                                                           (desc.top + desc.bottom) * 0.5 - 0.5);
    Archive::Element transform =
        Archive::value2element(document, Types::Transform::fromQTransform(placement), transformId);

    Archive::Element frames = document.createElement(
        QStringLiteral("frames"), {{QStringLiteral("type"), QStringLiteral("Array")}, {QStringLiteral("size"), QStringLiteral("1")}});
    Archive::Element item = document.createElement(
        QStringLiteral("Item"), {{QStringLiteral("type"), QStringLiteral("Item")}, {QStringLiteral("index"), QStringLiteral("1")}});
    Archive::Element data =
        Archive::objectElement(document, QStringLiteral("Data"), QString::fromLatin1(kind.frameType), frameId);
    if (kind.highlight) {
        for (Archive::Element* field : {&opacity, &smoothness, &method})
            mask.appendChild(*field);
        for (Archive::Element* field : {&shape, &transform, &outline})
            data.appendChild(*field);
    } else {
        for (Archive::Element* field : {&method, &shape, &transform, &opacity, &smoothness, &outline})
            data.appendChild(*field);
    }
    item.appendChild(data);
    frames.appendChild(item);
    mask.appendChild(frames);
    if (!kind.highlight)
        mask.appendChild(Archive::doubleElement(document, QStringLiteral("pixelSize"), kMigratedPixelSize));

    Archive::PredeclarationText declarations(predeclarations, maxObjectId);
    declarations.add(kind.maskType, 0, maskId, {frameId});
    declarations.add(kind.frameType, maskId, frameId, {transformId});
    declarations.add("Types::Transform", frameId, transformId, {});
    declarations.appendTo(document);
    archive.removeChild(mask);
    archive.appendChild(mask);
}

void HighlightConcealAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    // The old masks and their rectangles lose their predeclarations in one
    // pass; the new ones are appended after all that stay.
    std::set<long long> old;
    const QString objectId = QStringLiteral("objectId");
    for (const auto& [id, mask] : masks) {
        old.insert(mask.intAttribute(objectId));
        old.insert(mask.firstChildElement(QStringLiteral("rect")).intAttribute(objectId));
    }
    Archive::removePredeclare(predeclarations, old);
    for (const auto& entry : masks)
        transformEffect(entry.first, document);
}

HighlightConcealAdaptor::HighlightConcealAdaptor() : impl_(std::make_unique<Impl>()) {}

HighlightConcealAdaptor::~HighlightConcealAdaptor() = default;

void HighlightConcealAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
