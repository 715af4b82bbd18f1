#include "OldProjects.h"

#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/DescriptionParseRules.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtGui/QColor>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace OldProjects {

namespace {

QString binary(double value) {
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << value;
    return QString::fromLatin1(bytes.toBase64());
}

QString field(const QString& name, const QString& type, const QString& value) {
    return QStringLiteral("<%1 type=\"%2\" value=\"%3\"/>").arg(name, type, value.toHtmlEscaped());
}

QString integer(const QString& name, long long value, const char* type = "int32_t") {
    return field(name, QString::fromLatin1(type), QString::number(value));
}

QString number(const QString& name, double value) {
    return QStringLiteral("<%1 type=\"double\" value=\"%2\" binaryData=\"%3\"/>").arg(name).arg(value).arg(binary(value));
}

QString text(const QString& name, const QString& value) {
    return field(name, QStringLiteral("String"), value);
}

QString stringPtr(const QString& name, const QString& value) {
    return QStringLiteral("<%1 type=\"StringPtr\" isNull=\"0\" value=\"%2\"/>").arg(name, value.toHtmlEscaped());
}

QString ref(const QString& name, long long id) {
    return integer(name, id, "ObjectRef");
}

QString refArray(const QString& name, const std::vector<long long>& ids) {
    QString items;
    int index = 0;
    for (long long id : ids)
        items += QStringLiteral("<Item type=\"Item\" index=\"%1\">%2</Item>").arg(++index).arg(ref(QStringLiteral("Data"), id));
    return QStringLiteral("<%1 type=\"Array\" size=\"%2\">%3</%1>").arg(name).arg(ids.size()).arg(items);
}

QString object(const char* type, long long id, const QString& fields, const char* tag = "RootObject") {
    return QStringLiteral("<%4 type=\"%1\" objectId=\"%2\">%3</%4>")
        .arg(QString::fromLatin1(type))
        .arg(id)
        .arg(fields, QString::fromLatin1(tag));
}

// The object ids of the project.
enum Id : long long {
    kTimeline = 1,
    kClipA,
    kClipB,
    kAudioB,
    kTitle,
    kFile,
    kStabilization,
    kPreviewImage,
    kTransition = 30,
    kTranspose,
    kPip,
    kPipTransform,
    kCropPart,
    kBlur = 40,
    kMask,
    kCrop,
    kPanZoom = 45,
    kEqualizer = 48,
    kNoise,
    kPreset = 50,
    kChromaKey,
    kMirror,
    kFindEdges,
    kPopArt,
    kCutaway,
};

// The archive being written: bodies and the predeclarations ahead of them.
class Writer {
public:
    void add(const char* type, long long id, const QString& fields, long long owner = 0,
             const std::vector<long long>& parts = {}) {
        if (owner == 0)
            bodies_ += object(type, id, fields);
        declare(type, id, owner, parts);
    }

    void declare(const char* type, long long id, long long owner = 0, const std::vector<long long>& parts = {}) {
        records_ += text(QStringLiteral("typeName"), QString::fromLatin1(type)) + ref(QStringLiteral("oid"), id) +
                    ref(QStringLiteral("poid"), owner) + refArray(QStringLiteral("refs"), parts);
    }

    QByteArray archive() const {
        QString records;
        for (int i = 0; i < records_.size(); ++i)
            records += QStringLiteral("<Item type=\"Item\" index=\"%1\"><Data type=\"Predeclare\" objectId=\"%2\">")
                           .arg(i + 1)
                           .arg(firstRecord_ + i) +
                       records_[i] + QStringLiteral("</Data></Item>");
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Archive><RootObject type=\"Predeclarator\" "
                               "objectId=\"%1\"><predeclarations type=\"Array\" size=\"%2\">")
                    .arg(firstRecord_ - 1)
                    .arg(records_.size()) +
                records + QStringLiteral("</predeclarations></RootObject>") + bodies_ +
                ref(QStringLiteral("RootRef"), kTimeline) + QStringLiteral("</Archive>\n"))
            .toUtf8();
    }

    // The bodies and records of `other` after this one's.
    void append(const Writer& other) {
        records_ += other.records_;
        bodies_ += other.bodies_;
    }

    // Records take ids from `first` on, above every object's.
    explicit Writer(long long first = 0) : firstRecord_(first) {}

private:
    QStringList records_;
    QString bodies_;
    const long long firstRecord_;
};

// The base part of an effect: its kind and group by number or by UUID.
QString effectBase(const char* middle, long long id, const QString& kind, const QString& group, const char* tag,
                   bool numbered) {
    const char* type = numbered ? "uint32_t" : "String";
    const QString base = object("Effect::Object", id,
                                field(QStringLiteral("id"), QString::fromLatin1(type), kind) +
                                    text(QStringLiteral("tag"), QString::fromLatin1(tag)) +
                                    field(QStringLiteral("uniqueId"), QString::fromLatin1(type), group) +
                                    text(QStringLiteral("description"), QString()),
                                "BaseOfObject");
    return object(middle, id, base, "BaseOfObject");
}

struct Timing {
    long long clip;
    int track;
    long long timestamp, sourceDuration, sourcePosition, duration, transition;
};

// The track numbers of archives before version 4.
int oldTrack(int track) {
    switch (track) {
    case 16:
        return 1;
    case 48:
        return 2;
    default:
        return 4;
    }
}

// The timings of one group's clips, as map items from `index` on.
QString timings(const std::vector<Timing>& clips, long long o, bool whole, bool oldTracks, int& index) {
    QString items;
    for (const Timing& t : clips) {
        const QString fields = integer(QStringLiteral("track"), oldTracks ? oldTrack(t.track) : t.track) +
                               integer(QStringLiteral("timestamp"), t.timestamp, "int64_t") +
                               integer(QStringLiteral("sourceDuration"), t.sourceDuration, "int64_t") +
                               integer(QStringLiteral("sourcePosition"), t.sourcePosition, "int64_t") +
                               integer(QStringLiteral("duration"), t.duration, "int64_t") +
                               integer(whole ? QStringLiteral("transitionDuration") : QStringLiteral("transitionHalf"),
                                       t.transition, "int64_t");
        items += QStringLiteral("<Item type=\"Item\" index=\"%1\">%2%3</Item>")
                     .arg(++index)
                     .arg(ref(QStringLiteral("Key"), o + t.clip))
                     .arg(object("Timeline::ClipTiming", o + 10 + t.clip, fields, "Value"));
    }
    return items;
}

// The links of one group's B audio and title to B.
QString links(long long o, long long titleOffset, int& index) {
    const auto link = [&](long long clip, long long offset) {
        return QStringLiteral("<Item type=\"Item\" index=\"%1\">%2%3</Item>")
            .arg(++index)
            .arg(ref(QStringLiteral("Key"), o + clip))
            .arg(object("Timeline::Link", o + 20 + clip,
                        ref(QStringLiteral("master"), o + kClipB) + integer(QStringLiteral("offset"), offset, "int64_t"),
                        "Value"));
    };
    return link(kAudioB, 0) + link(kTitle, titleOffset);
}

// A clip's fields; up to version 11 it holds its preview picture itself, up
// to version 3 its rotation.
QString clip(int version, int type, const std::vector<long long>& effects, const QString& more, int angle = 0,
             long long preview = 0) {
    QString old;
    if (version <= 11)
        old = QStringLiteral("<preview type=\"ImageRef\" ref=\"%1\"/>")
                  .arg(preview ? QStringLiteral("images/preview.png") : QStringLiteral("empty"));
    else
        old = ref(QStringLiteral("preview"), preview);
    if (version <= 3)
        old += integer(QStringLiteral("angle"), angle);
    return ref(QStringLiteral("timeline"), kTimeline) + integer(QStringLiteral("type"), type) + old + more +
           refArray(QStringLiteral("effects"), effects);
}

// A rectangle of fractions of the frame as the inline object `name`.
QString rect(const char* name, long long id, double left, double top, double right, double bottom) {
    return object("Types::Rect", id,
                  number(QStringLiteral("left"), left) + number(QStringLiteral("top"), top) +
                      number(QStringLiteral("right"), right) + number(QStringLiteral("bottom"), bottom),
                  name);
}

// A 3x3 matrix as the inline object `name`.
QString matrix(const char* name, long long id, const std::vector<double>& entries) {
    const char* names[] = {"m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33"};
    QString fields;
    for (int i = 0; i < 9; ++i)
        fields += number(QString::fromLatin1(names[i]), entries[std::size_t(i)]);
    return object("Types::Transform", id, fields, name);
}

// Ids of one group lie between its offset and the next group's.
constexpr long long kGroupIds = 100;
// Each group starts 10 s after the one before.
constexpr long long kGroupTime = 10000;

const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect x=\"5\" y=\"5\" width=\"30\" "
    "height=\"30\" fill=\"%1\" stroke=\"%1\" stroke-width=\"4\"/></svg>";

// Pens have no "enabled" up to version 6; a pen of no width is off.
QString overlayItem(int version, long long id, int type, const QString& itemText, quint32 pen, int width, int features,
                    bool withFeatures) {
    QString penFields = integer(QStringLiteral("color"), pen, "uint32_t") + integer(QStringLiteral("width"), width);
    if (version >= 7)
        penFields += integer(QStringLiteral("enabled"), width != 0, "bool");
    QString fields = integer(QStringLiteral("type"), type) + text(QStringLiteral("text"), itemText) +
                     object("Types::Pen", id + 1, penFields, "outline");
    if (withFeatures)
        fields += integer(QStringLiteral("features"), features);
    return object("Overlay::Item", id, fields, "Data");
}

// The objects of one group, its ids above `o` and its times `shift` later;
// appends its clip timings and links to `clips` and `links`.
void writeGroup(Writer& writer, int version, const QString& media, long long o, long long shift, QString& clips,
                QString& links, int& clipIndex, int& linkIndex, std::vector<long long>& parts) {
    const bool numbered = version <= 22;
    const bool wholeTransitions = version <= 21;

    // The timings: whole transition lengths up to version 21.
    std::vector<Timing> timing;
    if (wholeTransitions)
        timing = {{kClipA, 16, shift, 8000, 1000, 4000, 1000},
                  {kClipB, 16, shift + 4000, 6000, 1500, 3000, 0},
                  {kAudioB, 48, shift + 4000, 6000, 1500, 3000, 0},
                  {kTitle, 80, shift + 4200, 1000, 0, 1000, 0}};
    else
        timing = {{kClipA, 16, shift, 8000, 1000, 3500, 500},
                  {kClipB, 16, shift + 4500, 6000, 2000, 2500, 0},
                  {kAudioB, 48, shift + 4000, 6000, 1500, 3000, 0},
                  {kTitle, 80, shift + 3700, 1000, 0, 1000, 0}};
    clips += timings(timing, o, wholeTransitions, version <= 3, clipIndex);
    links += OldProjects::links(o, wholeTransitions ? 200 : -300, linkIndex);
    for (long long part : {kClipA, kClipB, kAudioB, kTitle})
        parts.push_back(o + 10 + part);
    parts.push_back(o + 20 + kAudioB);
    parts.push_back(o + 20 + kTitle);
    // A: a cross-fade, a blur, a mask, a crop, a picture in picture and a
    // rotation; a preview picture and a stabilized file.
    std::vector<long long> aEffects = {o + kBlur, o + kMask, o + kCrop, o + kPip};
    if (version >= 4)
        aEffects.push_back(o + kTranspose);
    QString aFields = ref(QStringLiteral("transition"), o + kTransition) + ref(QStringLiteral("file"), o + kFile) +
                      integer(QStringLiteral("sourceDuration"), 12000, "int64_t");
    if (version <= 14) {
        if (version >= 9)
            aFields += stringPtr(QStringLiteral("pathOriginal"), originalPath(media));
        aFields += stringPtr(QStringLiteral("pathStabilized"), stabilizedPath(media));
    } else {
        aFields += ref(QStringLiteral("stabilization"), o + kStabilization);
    }
    writer.add("Timeline::Clip", o + kClipA,
               clip(version, 1, aEffects, aFields, 90, version <= 11 ? 1 : o + kPreviewImage));
    writer.add("File", o + kFile, stringPtr(QStringLiteral("path"), originalPath(media)));
    if (version >= 15)
        writer.add("Stabilization::Object", o + kStabilization,
                   integer(QStringLiteral("shakiness"), 5) + integer(QStringLiteral("accuracy"), 15) +
                       integer(QStringLiteral("stepsize"), 6) + integer(QStringLiteral("smoothing"), 15) +
                       integer(QStringLiteral("optzoom"), 1) +
                       integer(QStringLiteral("sourcePositionOriginal"), 0, "int64_t") +
                       integer(QStringLiteral("sourceDurationOriginal"), 12000, "int64_t") +
                       stringPtr(QStringLiteral("pathOriginal"), originalPath(media)) +
                       stringPtr(QStringLiteral("pathStabilized"), stabilizedPath(media)));
    if (version >= 12)
        writer.add("StaticPreview::ImageObject", o + kPreviewImage,
                   object("StaticPreview::Object", o + kPreviewImage, integer(QStringLiteral("type"), 1),
                          "BaseOfObject") +
                       QStringLiteral("<image type=\"ImageRef\" ref=\"images/preview.png\"/>"));
    if (version >= 4)
        writer.add("Effect::Transpose", o + kTranspose,
                   effectBase("Effect::VideoEffect", o + kTranspose, QStringLiteral("35"), QStringLiteral("35"),
                              "effect_transpose", numbered) +
                       integer(QStringLiteral("angle"), 90));
    if (version <= 12) {
        writer.add("Effect::PictureInPicture", o + kPip,
                   effectBase("Effect::VideoEffect", o + kPip, QStringLiteral("12"), QStringLiteral("32769"),
                              "effect_picture_in_picture", numbered) +
                       number(QStringLiteral("offsetX"), 0.5) + number(QStringLiteral("offsetY"), 0.5) +
                       number(QStringLiteral("scaleX"), 0.5) + number(QStringLiteral("scaleY"), 0.5) +
                       integer(QStringLiteral("fadeInTime"), 500, "int64_t") +
                       integer(QStringLiteral("fadeOutTime"), 500, "int64_t"));
    } else {
        writer.add("Effect::PictureInPicture", o + kPip,
                   effectBase("Effect::VideoEffect", o + kPip, QStringLiteral("12"), QStringLiteral("32769"),
                              "effect_picture_in_picture", numbered) +
                       matrix("transform", o + kPipTransform, {0.5, 0, 0, 0, 0.5, 0, 0.25, 0.25, 1}),
                   0, {o + kPipTransform});
        writer.declare("Types::Transform", o + kPipTransform, o + kPip);
    }
    QString transition = object("Transition::Object", o + kTransition,
                                field(QStringLiteral("id"), numbered ? "uint32_t" : "String", QStringLiteral("2")) +
                                    text(QStringLiteral("tag"), QStringLiteral("Crossfade")) +
                                    text(QStringLiteral("description"), QString()) +
                                    (wholeTransitions ? QString() : integer(QStringLiteral("strategy"), 0)),
                                "BaseOfObject");
    writer.add("Transition::Crossfade", o + kTransition, transition);
    writer.add("Effect::Blur", o + kBlur,
               effectBase("Effect::VideoEffect", o + kBlur, QStringLiteral("7"), QStringLiteral("7"), "effect_blur_mine",
                          numbered));
    if (version <= 19) {
        writer.add("Effect::Mask", o + kMask,
                   effectBase("Effect::VideoEffect", o + kMask, QStringLiteral("33"), QStringLiteral("33"), "effect_mask",
                              numbered) +
                       rect("rect", o + 44, 0.25, 0.25, 0.75, 0.5) + integer(QStringLiteral("maskType"), 1) + integer(QStringLiteral("frameType"), 1) +
                       integer(QStringLiteral("borderType"), 2) + number(QStringLiteral("width"), 0.05) +
                       integer(QStringLiteral("invertType"), 0) + number(QStringLiteral("opacity"), 0.8) +
                       text(QStringLiteral("presetId"), QStringLiteral("mask_preset")),
                   0, {o + 44});
        writer.declare("Types::Rect", o + 44, o + kMask);
    } else {
        const QString frame = object("Effect::FrameConceal", o + 46,
                                     integer(QStringLiteral("method"), 1) + integer(QStringLiteral("shape"), 1) +
                                         matrix("transform", o + 47, {0.5, 0, 0, 0, 0.25, 0, 0, -0.125, 1}) +
                                         number(QStringLiteral("opacity"), 0.8) +
                                         number(QStringLiteral("smoothness"), 0.05) +
                                         integer(QStringLiteral("outline"), 0, "bool"),
                                     "Data");
        writer.add("Effect::MaskConceal", o + kMask,
                   effectBase("Effect::VideoEffect", o + kMask, QStringLiteral("63"), QStringLiteral("63"),
                              "effect_mask_conceal", numbered) +
                       QStringLiteral("<frames type=\"Array\" size=\"1\"><Item type=\"Item\" index=\"1\">%1</Item>"
                                      "</frames>")
                           .arg(frame) +
                       number(QStringLiteral("pixelSize"), 0.5),
                   0, {o + 46});
        writer.declare("Effect::FrameConceal", o + 46, o + kMask, {o + 47});
        writer.declare("Types::Transform", o + 47, o + 46);
    }
    // The crop keeps the middle quarter of the frame.
    const QString cropPart =
        version <= 13 ? rect("rect", o + kCropPart, 0.25, 0.25, 0.75, 0.75) : matrix("transform", o + kCropPart, {2, 0, 0, 0, 2, 0, 0, 0, 1});
    writer.add("Effect::Crop", o + kCrop,
               effectBase("Effect::VideoEffect", o + kCrop, QStringLiteral("31"), QStringLiteral("31"), "effect_crop",
                          numbered) +
                   cropPart + (version <= 20 ? integer(QStringLiteral("keepAspect"), 1, "bool") : QString()),
               0, {o + kCropPart});
    writer.declare(version <= 13 ? "Types::Rect" : "Types::Transform", o + kCropPart, o + kCrop);

    // B: a chroma key, which brings a cutaway from version 8 on, a mirror, an
    // edge finder and a pop art named by their presets, and a pan and zoom
    // up to version 15.
    std::vector<long long> bEffects = {o + kChromaKey, o + kMirror, o + kFindEdges, o + kPopArt};
    if (version <= 15)
        bEffects.push_back(o + kPanZoom);
    if (version >= 8)
        bEffects.push_back(o + kCutaway);
    writer.add("Timeline::Clip", o + kClipB, clip(version, 1, bEffects, QString(), 360));
    writer.add("Effect::ChromaKey", o + kChromaKey,
               effectBase("Effect::VideoEffect", o + kChromaKey, QStringLiteral("15"),
                          version <= 7 ? QStringLiteral("32769") : QStringLiteral("15"), "effect_chroma_key", numbered) +
                   integer(QStringLiteral("color"), 0xff00ff00u, "uint32_t"));
    if (version >= 8)
        writer.add("Effect::Cutaway", o + kCutaway,
                   effectBase("Effect::VideoEffect", o + kCutaway, QStringLiteral("14"), QStringLiteral("32769"),
                              "effet_cutaway", numbered));
    const char* enumType = version <= 4 ? "uint32_t" : "int32_t";
    writer.add("Effect::Mirror", o + kMirror,
               effectBase("Effect::VideoEffect", o + kMirror, QStringLiteral("6"), QStringLiteral("6"), "effect_mirror",
                          numbered) +
                   integer(QStringLiteral("vertical"), 2, enumType) + integer(QStringLiteral("horizontal"), 1, enumType));
    writer.add("Effect::FindEdges", o + kFindEdges,
               effectBase("Effect::VideoEffect", o + kFindEdges, QStringLiteral("25"), QStringLiteral("25"), "FindEdges",
                          numbered) +
                   (version <= 4 ? QString() : number(QStringLiteral("sensibility"), 2) + integer(QStringLiteral("type"), 0)));
    writer.add("Effect::PopArt", o + kPopArt,
               effectBase("Effect::VideoEffect", o + kPopArt, QStringLiteral("17"), QStringLiteral("17"), "PopArt16Tiles",
                          numbered) +
                   (version <= 10 ? QString() : integer(QStringLiteral("preset"), 2)));
    if (version <= 15) {
        writer.add("Effect::PanAndZoom", o + kPanZoom,
                   effectBase("Effect::VideoEffect", o + kPanZoom, QStringLiteral("34"), QStringLiteral("32771"),
                              "effect_panzoom", numbered) +
                       rect("rectIn", o + 46, 0, 0, 0.5, 0.5) + rect("rectOut", o + 47, 0.25, 0.25, 0.75, 0.75),
                   0, {o + 46, o + 47});
        writer.declare("Types::Rect", o + 46, o + kPanZoom);
        writer.declare("Types::Rect", o + 47, o + kPanZoom);
    }

    // b: an equalizer and a noise filter.
    writer.add("Timeline::Clip", o + kAudioB, clip(version, 2, {o + kEqualizer, o + kNoise}, QString(), 90));
    const bool oldAudio = version <= 17;
    writer.add("Effect::AudioEqualizer", o + kEqualizer,
               effectBase(oldAudio ? "Effect::AudioEffect" : "Effect::AudioFilter", o + kEqualizer, QStringLiteral("62"),
                          QStringLiteral("32772"), "effect_equalizer_mine", numbered));
    if (oldAudio) {
        const QString profile = object("Types::Rect", o + 58, number(QStringLiteral("left"), 0.5), "profile");
        writer.add("Effect::AudioNoiseReduction", o + kNoise,
                   effectBase("Effect::AudioEffect", o + kNoise, QStringLiteral("56"), QStringLiteral("32773"),
                              "effect_noise", numbered) +
                       integer(QStringLiteral("level"), 80) + profile,
                   0, {o + 58});
        writer.declare("Types::Rect", o + 58, o + kNoise);
    } else {
        writer.add("Effect::AudioNoiseSuppress", o + kNoise,
                   effectBase("Effect::AudioFilter", o + kNoise, QStringLiteral("57"), QStringLiteral("32773"),
                              "effect_noisesuppress", numbered) +
                       integer(QStringLiteral("levelPercent"), 50));
    }

    // T: the SunLabel preset, its first two items stored the other way
    // round up to version 16.
    writer.add("Timeline::Clip", o + kTitle, clip(version, 4, {}, ref(QStringLiteral("overlay"), o + kPreset)));
    const bool typed = version >= 21;
    const QString svg = QString::fromLatin1(kSvg).arg(typed ? "#00ff00" : "#000000");
    const QString shape = overlayItem(version, o + 60, typed ? 2 : 3, QStringLiteral("shape"), 0, 0, 1, typed);
    const QString gradient = version <= 14 ? QStringLiteral("gradient_solid_white") : QStringLiteral("gradient_solid_white_retain");
    const QString words = overlayItem(version, o + 62, 1, "words " + gradient, 0xff112233u, 2, 0, typed);
    const QString picture = overlayItem(version, o + 64, 2, svg, typed ? 0u : 0xff00ff00u, 2, 0, typed);
    const QString first = version <= 16 ? words : shape;
    const QString second = version <= 16 ? shape : words;
    const QString items = QStringLiteral("<items type=\"Array\" size=\"3\"><Item type=\"Item\" index=\"1\">%1</Item>"
                                         "<Item type=\"Item\" index=\"2\">%2</Item><Item type=\"Item\" index=\"3\">%3"
                                         "</Item></items>")
                              .arg(first, second, picture);
    writer.add("Overlay::Preset", o + kPreset,
               (typed ? integer(QStringLiteral("type"), 2) : QString()) + items +
                   text(QStringLiteral("tag"), QStringLiteral("SunLabel")),
               0, {o + 60, o + 61, o + 62, o + 63, o + 64, o + 65});
    for (long long item : {o + 60, o + 62, o + 64}) {
        writer.declare("Overlay::Item", item, o + kPreset, {item + 1});
        writer.declare("Types::Pen", item + 1, item);
    }
}

}  // namespace

QString originalPath(const QString& media) {
    return QDir(media).filePath(QStringLiteral("clip.mp4"));
}

QString stabilizedPath(const QString& media) {
    return QDir(media).filePath(QStringLiteral("clip-stabilized.mp4"));
}

QByteArray archive(int version, int groups, const QString& media) {
    Writer writer(kGroupIds * (groups + 1) + 1);
    QString clips;
    QString links;
    int clipIndex = 0;
    int linkIndex = 0;
    std::vector<long long> parts;
    // The timeline goes first; its body is complete once every group is.
    Writer groupWriter;
    for (int group = 0; group < groups; ++group)
        writeGroup(groupWriter, version, media, group * kGroupIds, group * kGroupTime, clips, links, clipIndex, linkIndex,
                   parts);
    writer.add("Timeline::Object", kTimeline,
               QStringLiteral("<clips type=\"Array\" size=\"%1\">%2</clips><links type=\"Array\" size=\"%3\">%4"
                              "</links>")
                   .arg(clipIndex)
                   .arg(clips)
                   .arg(linkIndex)
                   .arg(links),
               0, parts);
    for (std::size_t i = 0; i < parts.size(); ++i)
        writer.declare(i % 6 < 4 ? "Timeline::ClipTiming" : "Timeline::Link", parts[i], kTimeline);
    writer.append(groupWriter);
    QByteArray xml = writer.archive();
    // Archives before version 4 name transitions and the video effect base
    // without their namespace.
    if (version <= 3)
        xml.replace("\"Transition::Crossfade\"", "\"Crossfade\"").replace("\"Effect::VideoEffect\"", "\"VideoEffect\"");
    return xml;
}

QByteArray withDeepChains(int version, int chains, int depth) {
    QByteArray xml = archive(version);
    const QByteArray chain = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    xml.insert(xml.lastIndexOf("</Archive>"), chain.repeated(chains));
    return xml;
}

QImage previewPicture() {
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 10));
    return picture;
}

void writeBundle(const QString& path, int version, const QByteArray& xml) {
    auto zip = std::make_shared<Bundle::ZipWriter>(path);
    Bundle::WriteVersionsFile(version, zip, createParseRules());
    zip->AddContent(QStringLiteral("project.xml"), xml);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    previewPicture().save(&buffer, "PNG");
    zip->AddContent(QStringLiteral("images/preview.png"), png);
    zip->Commit();
}

}  // namespace OldProjects
