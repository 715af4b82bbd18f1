#include "logic/Project/EnumcastAdaptor.h"

#include "logic/Project/Archive.h"


#include <cmath>
#include <map>
#include <utility>

namespace Project {

namespace {

// Archive type, then field, to the old and the new value type.
using CastTable = std::map<QString, std::map<QString, std::pair<QString, QString>>>;

CastTable castTable() {
    const std::pair<QString, QString> unsignedCast{QStringLiteral("uint32_t"), QStringLiteral("int32_t")};
    CastTable table;
    const std::pair<const char*, const char*> unsignedFields[] = {{"Transition::BarnDoor", "direction"},
                                                                  {"Transition::Circle", "direction"},
                                                                  {"Transition::SlidingDoor", "direction"},
                                                                  {"Transition::Slide", "direction"},
                                                                  {"Transition::Radial", "direction"},
                                                                  {"Transition::DirectCrossFade", "direction"},
                                                                  {"Transition::Wipe", "direction"},
                                                                  {"Transition::OrigamiPleats", "direction"},
                                                                  {"Transition::Smear", "direction"},
                                                                  {"Transition::KenBurns", "direction"},
                                                                  {"Transition::Zoom", "mode"},
                                                                  {"Transition::Scale", "mode"},
                                                                  {"Transition::Blinds", "mode"},
                                                                  {"Transition::Push", "mode"},
                                                                  {"Transition::Lens", "mode"},
                                                                  {"Transition::Spiral", "mode"},
                                                                  {"Transition::Shatter", "dir"},
                                                                  {"Effect::RetroColors", "type"},
                                                                  {"Effect::Mirror", "vertical"},
                                                                  {"Effect::Mirror", "horizontal"},
                                                                  {"Effect::AddNoize", "type"},
                                                                  {"Effect::Mosaic", "type"},
                                                                  {"Effect::Erosion", "type"}};
    for (const auto& [type, field] : unsignedFields)
        table[QString::fromLatin1(type)][QString::fromLatin1(field)] = unsignedCast;
    table[QStringLiteral("Transition::DirectCrossFade")][QStringLiteral("smoothPart")] = {QStringLiteral("double"),
                                                                                          QStringLiteral("int32_t")};
    return table;
}

}  // namespace

struct EnumcastAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    const CastTable table = castTable();
    std::map<QString, QVector<Archive::Element>> objects;
};

bool EnumcastAdaptor::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const auto& entry : table) {
        const QVector<Archive::Element> found = document.objectsOfType(entry.first);
        if (!found.isEmpty())
            objects[entry.first] = found;
    }
    return true;
}

void EnumcastAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString binaryData = QStringLiteral("binaryData");
    for (const auto& [type, elements] : objects) {
        for (const Archive::Element& object : elements) {
            for (const auto& [field, cast] : table.at(type)) {
                Archive::Element element = object.firstDescendant(field);
                if (element.isNull())
                    continue;
                if (cast.first == QLatin1String("double")) {
                    const double value = Archive::extractValue(element.attribute(binaryData), 0.0);
                    // Out of range or no number: 0, as an empty value reads.
                    const double whole = std::trunc(value);
                    const bool fits = std::isfinite(whole) && std::abs(whole) < 9.2e18;
                    element.setAttribute(QStringLiteral("value"), QString::number(fits ? (long long)whole : 0LL));
                    element.removeAttribute(binaryData);
                }
                element.setAttribute(QStringLiteral("type"), cast.second);
            }
        }
    }
}

EnumcastAdaptor::EnumcastAdaptor() : impl_(std::make_unique<Impl>()) {}

EnumcastAdaptor::~EnumcastAdaptor() = default;

void EnumcastAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
