// Steps that add objects: cutaways beside chroma keys, stabilization
// objects from the clip's paths, static previews from the clip's picture,
// and the transforms of crop and picture-in-picture effects; each new
// object declared and referred to.
#include "MigrationTestSupport.h"

#include <logic/Project/Archive.h>
#include <logic/Project/ChromaKeyPiPAdaptor.h>
#include <logic/Project/ClipPreviewAdaptor.h>
#include <logic/Project/CropEffectAdaptor.h>
#include <logic/Project/PictureInPictureAdaptor.h>
#include <logic/Project/StabilizationAdaptor.h>
#include <logic/Project/TwoPassStabilizationAdaptor.h>

#include <interface/Types/Transform.h>

#include <gtest/gtest.h>

namespace {

using MigrationTests::Case;
using MigrationTests::declaredArchive;
using MigrationTests::numberedEffect;
using MigrationTests::predeclareEntry;
using MigrationTests::refs;

const QString kNoRefs = QStringLiteral("<refs type='Array' size='0'/>");

QString refsTo(const std::vector<long long>& ids) {
    return refs("refs", ids);
}

QString clip(long long id, const QString& fields) {
    return QStringLiteral("<RootObject type='Timeline::Clip' objectId='%1'>%2</RootObject>").arg(id).arg(fields);
}

QString chromaKey(long long id, int group) {
    return numberedEffect("Effect::ChromaKey", id, 15, "effect_chroma_key", group);
}

QString cutaway(long long id) {
    return numberedEffect("Effect::Cutaway", id, 14, "effet_cutaway", 32769);
}

TEST(MigrationObjectsTest, ClipsWithAChromaKeyGetOneCutaway) {
    const QString declared = predeclareEntry(1, 2, "Effect::ChromaKey", 30, 0, kNoRefs);
    MigrationTests::expectCases<Project::ChromaKeyPiPAdaptor>({
        {"one cutaway per clip, after its effects, ids in clip order",
         declaredArchive(1, declared,
                         clip(10, refs("effects", {7, 30, 31})) + clip(11, refs("effects", {32})) +
                             clip(12, refs("effects", {7})) + chromaKey(30, 32769) + chromaKey(31, 0) +
                             chromaKey(32, 1) + chromaKey(40, 3)),
         declaredArchive(3,
                         declared + predeclareEntry(2, 42, "Effect::Cutaway", 41, 0, kNoRefs) +
                             predeclareEntry(3, 44, "Effect::Cutaway", 43, 0, kNoRefs),
                         clip(10, refs("effects", {7, 30, 31, 41})) + clip(11, refs("effects", {32, 43})) +
                             clip(12, refs("effects", {7})) + chromaKey(30, 15) + chromaKey(31, 15) +
                             chromaKey(32, 15) + chromaKey(40, 15) + cutaway(41) + cutaway(43))},
        {"a list without a size is counted by its items",
         "<Archive>" +
             clip(10,
                  "<effects type='Array'><Item type='Item' index='1'><Data type='ObjectRef' value='30'/>"
                  "</Item></effects>") +
             chromaKey(30, 0) + "</Archive>",
         "<Archive>" + clip(10, refs("effects", {30, 31})) + chromaKey(30, 15) + cutaway(31) + "</Archive>"},
        {"two archives are left alone",
         "<R><Archive/><Archive>" + clip(10, refs("effects", {30})) + chromaKey(30, 0) + "</Archive></R>",
         "<R><Archive/><Archive>" + clip(10, refs("effects", {30})) + chromaKey(30, 0) + "</Archive></R>"},
    });
}

QString path(const char* name, const char* value) {
    return QStringLiteral("<%1 type='StringPtr' isNull='0' value='%2'/>")
        .arg(QString::fromLatin1(name), QString::fromLatin1(value));
}

QString file(const char* id, const char* filePath) {
    return QStringLiteral("<RootObject type='File' objectId='%1'>%2</RootObject>")
        .arg(QString::fromLatin1(id), filePath ? path("path", filePath) : QString());
}

QString fileRef(const char* id) {
    return QStringLiteral("<file type='ObjectRef' value='%1'/>").arg(QString::fromLatin1(id));
}

TEST(MigrationObjectsTest, ClipsNoteThePathOfTheirFile) {
    MigrationTests::expectCases<Project::StabilizationAdaptor>({
        {"the file's path, found by the text of its id",
         "<Archive>" + clip(10, fileRef("7")) + clip(11, fileRef("7")) + clip(12, fileRef("8")) + clip(13, QString()) +
             clip(14, fileRef("9")) + file("7", "/m/a.mp4") + file("07", "/m/b.mp4") + file("9", nullptr) +
             "</Archive>",
         "<Archive>" + clip(10, fileRef("7") + path("pathOriginal", "/m/a.mp4")) +
             clip(11, fileRef("7") + path("pathOriginal", "/m/a.mp4")) + clip(12, fileRef("8")) + clip(13, QString()) +
             clip(14, fileRef("9")) + file("7", "/m/a.mp4") + file("07", "/m/b.mp4") + file("9", nullptr) +
             "</Archive>"},
        {"two archives are left alone",
         "<R><Archive/><Archive>" + clip(10, fileRef("7")) + file("7", "/a") + "</Archive></R>",
         "<R><Archive/><Archive>" + clip(10, fileRef("7")) + file("7", "/a") + "</Archive></R>"},
    });
}

QString stabilization(long long id, const char* original, const char* stabilized, long long duration) {
    return QStringLiteral(
               "<RootObject type='Stabilization::Object' objectId='%1'><shakiness type='int32_t' value='5'/>"
               "<accuracy type='int32_t' value='15'/><stepsize type='int32_t' value='6'/>"
               "<smoothing type='int32_t' value='15'/><optzoom type='int32_t' value='1'/>"
               "<sourcePositionOriginal type='int64_t' value='0'/>"
               "<sourceDurationOriginal type='int64_t' value='%2'/>%3%4</RootObject>")
        .arg(id)
        .arg(duration)
        .arg(path("pathOriginal", original), path("pathStabilized", stabilized));
}

QString duration(const char* value) {
    return QStringLiteral("<sourceDuration type='int64_t' value='%1'/>").arg(QString::fromLatin1(value));
}

QString stabilizationRef(long long id) {
    return QStringLiteral("<stabilization type='ObjectRef' value='%1'/>").arg(id);
}

TEST(MigrationObjectsTest, ClipsWithBothPathsGetATwoPassStabilization) {
    const QString declared = predeclareEntry(1, 2, "Timeline::Clip", 50, 0, kNoRefs);
    const QString both = path("pathOriginal", "/o.mp4") + path("pathStabilized", "/s.mp4");
    MigrationTests::expectCases<Project::TwoPassStabilizationAdaptor>({
        {"the defaults and the paths, ids in clip order",
         declaredArchive(1, declared,
                         clip(50, duration("12000") + both) + clip(20, duration("x") + both) +
                             clip(21, duration("5") + path("pathOriginal", "/o.mp4")) +
                             clip(22, both + "<x>" + duration("5") + "</x>") + clip(23, both)),
         declaredArchive(4,
                         declared + predeclareEntry(2, 52, "Stabilization::Object", 51, 0, kNoRefs) +
                             predeclareEntry(3, 54, "Stabilization::Object", 53, 0, kNoRefs) +
                             predeclareEntry(4, 56, "Stabilization::Object", 55, 0, kNoRefs),
                         clip(50, duration("12000") + stabilizationRef(51)) +
                             clip(20, duration("x") + stabilizationRef(53)) + clip(21, duration("5")) +
                             clip(22, "<x>" + duration("5") + "</x>" + stabilizationRef(55)) + clip(23, QString()) +
                             stabilization(51, "/o.mp4", "/s.mp4", 12000) + stabilization(53, "/o.mp4", "/s.mp4", 0) +
                             stabilization(55, "/o.mp4", "/s.mp4", 5))},
        {"empty paths bring nothing and go",
         "<Archive>" + clip(10, duration("1") + path("pathOriginal", "") + path("pathStabilized", "/s")) + "</Archive>",
         "<Archive>" + clip(10, duration("1")) + "</Archive>"},
        {"two archives are left alone", "<R><Archive/><Archive>" + clip(10, duration("1") + both) + "</Archive></R>",
         "<R><Archive/><Archive>" + clip(10, duration("1") + both) + "</Archive></R>"},
    });
}

QString picture(const char* ref) {
    return ref ? QStringLiteral("<preview type='ImageRef' ref='%1'/>").arg(QString::fromLatin1(ref)) : QString();
}

QString previewRef(long long id) {
    return QStringLiteral("<preview type='ObjectRef' value='%1'/>").arg(id);
}

QString imageObject(long long id, const char* ref) {
    return QStringLiteral(
               "<RootObject type='StaticPreview::ImageObject' objectId='%1'>"
               "<BaseOfObject type='StaticPreview::Object' objectId='%1'><type type='int32_t' value='1'/>"
               "</BaseOfObject><image type='ImageRef' ref='%2'/></RootObject>")
        .arg(id)
        .arg(QString::fromLatin1(ref));
}

TEST(MigrationObjectsTest, ClipPicturesBecomeStaticPreviews) {
    const QString name = QStringLiteral("<name type='String' value='n'/>");
    const QString declared = predeclareEntry(1, 2, "Timeline::Clip", 40, 0, kNoRefs);
    MigrationTests::expectCases<Project::ClipPreviewAdaptor>({
        {"pictures get objects, \"empty\" refers to none",
         declaredArchive(1, declared,
                         clip(40, picture("images/a.png") + name) + clip(30, picture("empty")) +
                             clip(31, picture("Empty")) + clip(32, name)),
         declaredArchive(4,
                         declared + predeclareEntry(2, 42, "StaticPreview::ImageObject", 41, 0, kNoRefs) +
                             predeclareEntry(3, 44, "StaticPreview::ImageObject", 43, 0, kNoRefs) +
                             predeclareEntry(4, 46, "StaticPreview::ImageObject", 45, 0, kNoRefs),
                         clip(40, name + previewRef(41)) + clip(30, previewRef(0)) + clip(31, previewRef(43)) +
                             clip(32, name + previewRef(45)) + imageObject(41, "images/a.png") +
                             imageObject(43, "Empty") + imageObject(45, ""))},
        {"a deeper picture stays beside the reference",
         "<Archive>" + clip(10, "<x>" + picture("empty") + "</x>") + "</Archive>",
         "<Archive>" + clip(10, "<x>" + picture("empty") + "</x>" + previewRef(0)) + "</Archive>"},
        {"two archives are left alone", "<R><Archive/><Archive>" + clip(10, picture("empty")) + "</Archive></R>",
         "<R><Archive/><Archive>" + clip(10, picture("empty")) + "</Archive></R>"},
    });
}

QString number(const char* name, double value) {
    return QStringLiteral("<%1 type='double' value='x' binaryData='%2'/>")
        .arg(QString::fromLatin1(name), Archive::serializeValue(value));
}

QString rect(long long id, double left, double top, double right, double bottom) {
    return QStringLiteral("<rect type='Types::Rect' objectId='%1'>%2</rect>")
        .arg(id)
        .arg(number("left", left) + number("top", top) + number("right", right) + number("bottom", bottom));
}

// The transform element as the adaptors write it.
QString transform(long long id, double m11, double m22, double m31, double m32) {
    Archive::Document document;
    Types::Transform matrix;
    matrix.m11 = m11;
    matrix.m22 = m22;
    matrix.m31 = m31;
    matrix.m32 = m32;
    document.node().appendChild(Archive::value2element(document, matrix, id));
    return document.toString(-1);
}

TEST(MigrationObjectsTest, CropRectanglesBecomeTransformsToTheWholeFrame) {
    const auto crop = [](long long id, const QString& fields) {
        return numberedEffect("Effect::Crop", id, 31, "effect_crop", 32769, fields);
    };
    const QString entries = predeclareEntry(1, 2, "Effect::Crop", 100, 0, refsTo({101})) +
                            predeclareEntry(2, 3, "Types::Rect", 101, 100, kNoRefs) +
                            predeclareEntry(3, 4, "Effect::Crop", 102, 0, refsTo({103})) +
                            predeclareEntry(4, 5, "Types::Rect", 103, 102, kNoRefs) +
                            predeclareEntry(5, 6, "Effect::Crop", 104, 0, kNoRefs);
    MigrationTests::expectCases<Project::CropEffectAdaptor>({
        {"the rectangle's inverse; its reference names the transform",
         declaredArchive(
             5, entries,
             crop(100, rect(101, 0.25, 0.25, 0.75, 0.75)) + crop(102, rect(103, 0, 0, 0.5, 1)) + crop(104, QString())),
         declaredArchive(6,
                         predeclareEntry(1, 2, "Effect::Crop", 100, 0, refsTo({105})) +
                             predeclareEntry(2, 4, "Effect::Crop", 102, 0, refsTo({107})) +
                             predeclareEntry(3, 6, "Effect::Crop", 104, 0, refsTo({109})) +
                             predeclareEntry(4, 106, "Types::Transform", 105, 100, kNoRefs) +
                             predeclareEntry(5, 108, "Types::Transform", 107, 102, kNoRefs) +
                             predeclareEntry(6, 110, "Types::Transform", 109, 104, kNoRefs),
                         crop(100, transform(105, 2, 2, 0, 0)) + crop(102, transform(107, 2, 1, 0.5, 0)) +
                             crop(104, transform(109, 1, 1, 0, 0)))},
        {"two archives are left alone", "<R><Archive/><Archive>" + crop(100, rect(101, 0, 0, 1, 1)) + "</Archive></R>",
         "<R><Archive/><Archive>" + crop(100, rect(101, 0, 0, 1, 1)) + "</Archive></R>"},
    });
}

TEST(MigrationObjectsTest, PictureInPictureWindowsBecomeTransforms) {
    const auto pip = [](long long id, const QString& fields) {
        return numberedEffect("Effect::PictureInPicture", id, 12, "effect_picture_in_picture", 32769, fields);
    };
    const auto window = [](double x, double y, double w, double h) {
        return number("offsetX", x) + number("offsetY", y) + number("scaleX", w) + number("scaleY", h) +
               "<fadeInTime type='int64_t' value='300'/><fadeOutTime type='int64_t' value='400'/>";
    };
    const QString keep = QStringLiteral("<opacity type='int32_t' value='50'/>");
    MigrationTests::expectCases<Project::PictureInPictureAdaptor>({
        {"the window's placement; the transform joins the references",
         declaredArchive(3,
                         predeclareEntry(1, 2, "Effect::PictureInPicture", 100, 0, kNoRefs) +
                             predeclareEntry(2, 3, "Effect::PictureInPicture", 101, 0, refsTo({90})) +
                             predeclareEntry(3, 4, "Effect::PictureInPicture", 102, 0, refsTo({90})),
                         pip(100, window(0.5, 0.5, 0.5, 0.5) + keep) + pip(101, window(0, 0, 1, 1)) + pip(102, keep)),
         declaredArchive(6,
                         predeclareEntry(1, 2, "Effect::PictureInPicture", 100, 0, refsTo({103})) +
                             predeclareEntry(2, 3, "Effect::PictureInPicture", 101, 0, refsTo({90, 105})) +
                             predeclareEntry(3, 4, "Effect::PictureInPicture", 102, 0, refsTo({90, 107})) +
                             predeclareEntry(4, 104, "Types::Transform", 103, 100, kNoRefs) +
                             predeclareEntry(5, 106, "Types::Transform", 105, 101, kNoRefs) +
                             predeclareEntry(6, 108, "Types::Transform", 107, 102, kNoRefs),
                         pip(100, keep + transform(103, 0.5, 0.5, 0.25, 0.25)) + pip(101, transform(105, 1, 1, 0, 0)) +
                             pip(102, keep + transform(107, 0, 0, -0.5, -0.5)))},
        {"two archives are left alone", "<R><Archive/><Archive>" + pip(100, window(0, 0, 1, 1)) + "</Archive></R>",
         "<R><Archive/><Archive>" + pip(100, window(0, 0, 1, 1)) + "</Archive></R>"},
    });
}

}  // namespace
