#include "logic/Project/PenEnableAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtCore/QStringList>


namespace Project {

struct PenEnableAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    // The fields that hold pens.
    const QStringList fields{QStringLiteral("outline")};
    QVector<Archive::Element> pens;
};

bool PenEnableAdaptor::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const QString& field : fields) {
        for (const Archive::Element& pen : archive.descendants(field)) {
            if (pen.attribute(QStringLiteral("type")) == QLatin1String("Types::Pen") &&
                pen.firstDescendant(QStringLiteral("enabled")).isNull())
                pens.push_back(pen);
        }
    }
    return !pens.isEmpty();
}

void PenEnableAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString value = QStringLiteral("value");
    for (Archive::Element pen : std::as_const(pens)) {
        const Archive::Element width = pen.firstDescendant(QStringLiteral("width"));
        const bool enabled = !width.isNull() && width.attribute(value, QStringLiteral("1")) != QLatin1String("0");
        pen.appendChild(Archive::valueElement(document, QStringLiteral("enabled"), QStringLiteral("bool"),
                                              enabled ? QStringLiteral("1") : QStringLiteral("0")));
    }
}

PenEnableAdaptor::PenEnableAdaptor() : impl_(std::make_unique<Impl>()) {}

PenEnableAdaptor::~PenEnableAdaptor() = default;

void PenEnableAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project
