#include "OldProjects.h"

#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/DescriptionParseRules.h>
#include <logic/Bundle/ZipImpl/ZipWriter.h>

#include <QtCore/QDataStream>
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
    kTransition = 30,
    kBlur = 40,
    kMask,
    kCrop,
    kPanZoom = 45,
    kEqualizer = 48,
    kNoise,
    kPreset = 50,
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

// The timings of one group's clips, as map items from `index` on.
QString timings(const std::vector<Timing>& clips, long long o, bool whole, int& index) {
    QString items;
    for (const Timing& t : clips) {
        const QString fields = integer(QStringLiteral("track"), t.track) +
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

QString clip(int type, const std::vector<long long>& effects, const QString& more) {
    return ref(QStringLiteral("timeline"), kTimeline) + integer(QStringLiteral("type"), type) + more +
           refArray(QStringLiteral("effects"), effects);
}

// Ids of one group lie between its offset and the next group's.
constexpr long long kGroupIds = 100;
// Each group starts 10 s after the one before.
constexpr long long kGroupTime = 10000;

const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect x=\"5\" y=\"5\" width=\"30\" "
    "height=\"30\" fill=\"%1\" stroke=\"%1\" stroke-width=\"4\"/></svg>";

QString overlayItem(long long id, int type, const QString& itemText, quint32 pen, int features, bool withFeatures) {
    const QString penFields = integer(QStringLiteral("color"), pen, "uint32_t") + integer(QStringLiteral("width"), 2) +
                              integer(QStringLiteral("enabled"), 1, "bool");
    QString fields = integer(QStringLiteral("type"), type) + text(QStringLiteral("text"), itemText) +
                     object("Types::Pen", id + 1, penFields, "outline");
    if (withFeatures)
        fields += integer(QStringLiteral("features"), features);
    return object("Overlay::Item", id, fields, "Data");
}

// The objects of one group, its ids above `o` and its times `shift` later;
// appends its clip timings and links to `clips` and `links`.
void writeGroup(Writer& writer, int version, long long o, long long shift, QString& clips, QString& links,
                int& clipIndex, int& linkIndex, std::vector<long long>& parts) {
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
    clips += timings(timing, o, wholeTransitions, clipIndex);
    links += OldProjects::links(o, wholeTransitions ? 200 : -300, linkIndex);
    for (long long part : {kClipA, kClipB, kAudioB, kTitle})
        parts.push_back(o + 10 + part);
    parts.push_back(o + 20 + kAudioB);
    parts.push_back(o + 20 + kTitle);
    // A: a cross-fade, a blur, a mask and a crop.
    writer.add("Timeline::Clip", o + kClipA,
               clip(1, {o + kBlur, o + kMask, o + kCrop}, ref(QStringLiteral("transition"), o + kTransition)));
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
        const QString rect = object("Types::Rect", o + 44,
                                    number(QStringLiteral("left"), 0.25) + number(QStringLiteral("top"), 0.25) +
                                        number(QStringLiteral("right"), 0.75) + number(QStringLiteral("bottom"), 0.5),
                                    "rect");
        writer.add("Effect::Mask", o + kMask,
                   effectBase("Effect::VideoEffect", o + kMask, QStringLiteral("33"), QStringLiteral("33"), "effect_mask",
                              numbered) +
                       rect + integer(QStringLiteral("maskType"), 1) + integer(QStringLiteral("frameType"), 1) +
                       integer(QStringLiteral("borderType"), 2) + number(QStringLiteral("width"), 0.05) +
                       integer(QStringLiteral("invertType"), 0) + number(QStringLiteral("opacity"), 0.8) +
                       text(QStringLiteral("presetId"), QStringLiteral("mask_preset")),
                   0, {o + 44});
        writer.declare("Types::Rect", o + 44, o + kMask);
    } else {
        QString matrix;
        const double entries[] = {0.5, 0, 0, 0, 0.25, 0, 0, -0.125, 1};
        const char* names[] = {"m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33"};
        for (int i = 0; i < 9; ++i)
            matrix += number(QString::fromLatin1(names[i]), entries[i]);
        const QString frame = object("Effect::FrameConceal", o + 46,
                                     integer(QStringLiteral("method"), 1) + integer(QStringLiteral("shape"), 1) +
                                         object("Types::Transform", o + 47, matrix, "transform") +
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
    writer.add("Effect::Crop", o + kCrop,
               effectBase("Effect::VideoEffect", o + kCrop, QStringLiteral("31"), QStringLiteral("32769"), "effect_crop",
                          numbered) +
                   (version <= 20 ? integer(QStringLiteral("keepAspect"), 1, "bool") : QString()));

    // B: a pan and zoom in version 15.
    const std::vector<long long> bEffects = version <= 15 ? std::vector<long long>{o + kPanZoom} : std::vector<long long>{};
    writer.add("Timeline::Clip", o + kClipB, clip(1, bEffects, QString()));
    if (version <= 15) {
        const auto rect = [](const char* name, long long id, double left, double top, double right, double bottom) {
            return object("Types::Rect", id,
                          number(QStringLiteral("left"), left) + number(QStringLiteral("top"), top) +
                              number(QStringLiteral("right"), right) + number(QStringLiteral("bottom"), bottom),
                          name);
        };
        writer.add("Effect::PanAndZoom", o + kPanZoom,
                   effectBase("Effect::VideoEffect", o + kPanZoom, QStringLiteral("34"), QStringLiteral("32771"),
                              "effect_panzoom", numbered) +
                       rect("rectIn", o + 46, 0, 0, 0.5, 0.5) + rect("rectOut", o + 47, 0.25, 0.25, 0.75, 0.75),
                   0, {o + 46, o + 47});
        writer.declare("Types::Rect", o + 46, o + kPanZoom);
        writer.declare("Types::Rect", o + 47, o + kPanZoom);
    }

    // b: an equalizer and a noise filter.
    writer.add("Timeline::Clip", o + kAudioB, clip(2, {o + kEqualizer, o + kNoise}, QString()));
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
    writer.add("Timeline::Clip", o + kTitle, clip(4, {}, ref(QStringLiteral("overlay"), o + kPreset)));
    const bool typed = version >= 21;
    const QString svg = QString::fromLatin1(kSvg).arg(typed ? "#00ff00" : "#000000");
    const QString shape = overlayItem(o + 60, typed ? 2 : 3, QStringLiteral("shape"), 0, 1, typed);
    const QString words = overlayItem(o + 62, 1, QStringLiteral("words"), 0xff112233u, 0, typed);
    const QString picture = overlayItem(o + 64, 2, svg, typed ? 0u : 0xff00ff00u, 0, typed);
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
}

}  // namespace

QByteArray archive(int version, int groups) {
    Writer writer(kGroupIds * (groups + 1) + 1);
    QString clips;
    QString links;
    int clipIndex = 0;
    int linkIndex = 0;
    std::vector<long long> parts;
    // The timeline goes first; its body is complete once every group is.
    Writer groupWriter;
    for (int group = 0; group < groups; ++group)
        writeGroup(groupWriter, version, group * kGroupIds, group * kGroupTime, clips, links, clipIndex, linkIndex,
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
    return writer.archive();
}

void writeBundle(const QString& path, int version, const QByteArray& xml) {
    auto zip = std::make_shared<Bundle::ZipWriter>(path);
    Bundle::WriteVersionsFile(version, zip, createParseRules());
    zip->AddContent(QStringLiteral("project.xml"), xml);
    zip->Commit();
}

}  // namespace OldProjects
