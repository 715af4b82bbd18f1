#include "logic/Project/TwoPassStabilizationAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/ArchiveClips.h"

#include <interface/Stabilization/Object.h>
#include <interface/Types/String.h>


namespace Project {

struct TwoPassStabilizationAdaptor::Impl : ArchiveClips {
    void adapt(Archive::Document& document);
    long long addStabilizationObject(Archive::Document& document, const Stabilization::Object& stabilization);
};

void TwoPassStabilizationAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString value = QStringLiteral("value");
    for (Archive::Element clip : std::as_const(clips)) {
        const Archive::Element stabilized = clip.firstDescendant(QStringLiteral("pathStabilized"));
        const Archive::Element original = clip.firstDescendant(QStringLiteral("pathOriginal"));
        const QString duration = clip.firstDescendant(QStringLiteral("sourceDuration")).attribute(value);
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

long long TwoPassStabilizationAdaptor::Impl::addStabilizationObject(Archive::Document& document,
                                                                    const Stabilization::Object& stabilization) {
    return addObject(document, QStringLiteral("Stabilization::Object"), [&](long long id) {
        Archive::Element object =
            Archive::objectElement(document, QStringLiteral("RootObject"), QStringLiteral("Stabilization::Object"), id);
        const QString int32 = QStringLiteral("int32_t");
        const QString int64 = QStringLiteral("int64_t");
        const std::pair<const char*, int> parameters[] = {{"shakiness", stabilization.shakiness},
                                                          {"accuracy", stabilization.accuracy},
                                                          {"stepsize", stabilization.stepsize},
                                                          {"smoothing", stabilization.smoothing},
                                                          {"optzoom", int(stabilization.optzoom)}};
        for (const auto& [name, number] : parameters)
            object.appendChild(
                Archive::valueElement(document, QString::fromLatin1(name), int32, QString::number(number)));
        object.appendChild(Archive::valueElement(document, QStringLiteral("sourcePositionOriginal"), int64,
                                                 QString::number(stabilization.sourcePositionOriginal)));
        object.appendChild(Archive::valueElement(document, QStringLiteral("sourceDurationOriginal"), int64,
                                                 QString::number(stabilization.sourceDurationOriginal)));
        const std::pair<const char*, const Types::String*> paths[] = {{"pathOriginal", stabilization.pathOriginal},
                                                                      {"pathStabilized", stabilization.pathStabilized}};
        for (const auto& [name, path] : paths)
            object.appendChild(Archive::stringElement(document, QString::fromLatin1(name), *path));
        return object;
    });
}

TwoPassStabilizationAdaptor::TwoPassStabilizationAdaptor() : impl_(std::make_unique<Impl>()) {}

TwoPassStabilizationAdaptor::~TwoPassStabilizationAdaptor() = default;

void TwoPassStabilizationAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
