#include "logic/Project/TwoPassStabilizationAdaptor.h"

#include "logic/Project/Archive.h"

#include <interface/Stabilization/Object.h>
#include <interface/Types/String.h>

#include <QtXml/QDomDocument>

namespace Project {

struct TwoPassStabilizationAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);
    long long addStabilizationObject(QDomDocument& document, const Stabilization::Object& stabilization);

    QVector<QDomElement> clips;
    long long maxObjectId = 0;
    QDomElement predeclarations;
    QDomElement archive;
};

bool TwoPassStabilizationAdaptor::Impl::parse(QDomDocument& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull()) return false;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        const QString type = object.attribute(QStringLiteral("type"));
        if (type == QLatin1String("Timeline::Clip"))
            clips.push_back(object);
        else if (type == QLatin1String("Predeclarator"))
            predeclarations = Archive::firstDescendant(object, QStringLiteral("predeclarations"));
    }
    maxObjectId = Archive::getMaxObjectId(document);
    return true;
}

void TwoPassStabilizationAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document)) return;
    const QString value = QStringLiteral("value");
    for (QDomElement clip : std::as_const(clips)) {
        const QDomElement stabilized = Archive::firstDescendant(clip, QStringLiteral("pathStabilized"));
        const QDomElement original = Archive::firstDescendant(clip, QStringLiteral("pathOriginal"));
        const QString duration = Archive::firstDescendant(clip, QStringLiteral("sourceDuration")).attribute(value);
        const Types::String stabilizedPath(stabilized.attribute(value));
        const Types::String originalPath(original.attribute(value));
        if (!stabilizedPath.isEmpty() && !originalPath.isEmpty() && !duration.isEmpty()) {
            Stabilization::Object stabilization;
            stabilization.sourceDurationOriginal = Archive::extractValue(duration, 0LL);
            stabilization.pathOriginal = &originalPath;
            stabilization.pathStabilized = &stabilizedPath;
            const long long id = addStabilizationObject(document, stabilization);
            clip.appendChild(Archive::valueElement(document, QStringLiteral("stabilization"),
                                                   QStringLiteral("ObjectRef"), QString::number(id)));
        }
        clip.removeChild(stabilized);
        clip.removeChild(original);
    }
}

long long TwoPassStabilizationAdaptor::Impl::addStabilizationObject(QDomDocument& document,
                                                                    const Stabilization::Object& stabilization) {
    const long long id = Archive::addPredeclaration(predeclarations, document, QStringLiteral("Stabilization::Object"),
                                                    0, maxObjectId, -1, {});
    QDomElement object = document.createElement(QStringLiteral("RootObject"));
    object.setAttribute(QStringLiteral("type"), QStringLiteral("Stabilization::Object"));
    object.setAttribute(QStringLiteral("objectId"), QString::number(id));
    const QString int32 = QStringLiteral("int32_t");
    const QString int64 = QStringLiteral("int64_t");
    const std::pair<const char*, int> parameters[] = {{"shakiness", stabilization.shakiness},
                                                      {"accuracy", stabilization.accuracy},
                                                      {"stepsize", stabilization.stepsize},
                                                      {"smoothing", stabilization.smoothing},
                                                      {"optzoom", int(stabilization.optzoom)}};
    for (const auto& [name, number] : parameters)
        object.appendChild(Archive::valueElement(document, QString::fromLatin1(name), int32, QString::number(number)));
    object.appendChild(Archive::valueElement(document, QStringLiteral("sourcePositionOriginal"), int64,
                                             QString::number(stabilization.sourcePositionOriginal)));
    object.appendChild(Archive::valueElement(document, QStringLiteral("sourceDurationOriginal"), int64,
                                             QString::number(stabilization.sourceDurationOriginal)));
    const std::pair<const char*, const Types::String*> paths[] = {{"pathOriginal", stabilization.pathOriginal},
                                                                  {"pathStabilized", stabilization.pathStabilized}};
    for (const auto& [name, path] : paths)
        object.appendChild(Archive::stringElement(document, QString::fromLatin1(name), *path));
    archive.appendChild(object);
    return id;
}

TwoPassStabilizationAdaptor::TwoPassStabilizationAdaptor() : impl_(std::make_unique<Impl>()) {}

TwoPassStabilizationAdaptor::~TwoPassStabilizationAdaptor() = default;

void TwoPassStabilizationAdaptor::adapt(QDomDocument& document) { impl_->adapt(document); }

}  // namespace Project
