#pragma once

#include <QtCore/QString>

#include <array>

namespace Korvel::Core {

// A product version of four numbers; -1 marks a number that is not set.
struct Version {
    std::array<int, 4> numbers{{-1, -1, -1, -1}};

    // "5", "5.1", ... "5.1.2.3"; a part that is not a number ends the
    // parsing and leaves the rest unset.
    static Version FromString(const QString& text);
    QString ToString() const;
};

}  // namespace Korvel::Core

namespace Korvel::App {

// The identity of a suite application: organization, product, version and
// application id. Its text form, "organization|product|v1.v2.v3.v4|app",
// is the application's name on the bus.
class ProductAppID {
public:
    ProductAppID() = default;
    // Parses a text form; a text that is not one gives an empty identity.
    explicit ProductAppID(const QString& text);
    ProductAppID(const QString& organizationId, const QString& productId, const Core::Version& version,
                 const QString& appId);

    const QString& GetOrganizationId() const { return organizationId_; }
    const QString& GetProductId() const { return productId_; }
    const Core::Version& GetVersion() const { return version_; }
    const QString& GetAppID() const { return appId_; }
    const QString& GetText() const { return text_; }

    void SetAppID(const QString& appId);

    // A product id, a first version number and no number below -1.
    bool IsValid() const;

private:
    void UpdateText();

    QString organizationId_;
    QString productId_;
    Core::Version version_;
    QString appId_;
    QString text_;
};

}  // namespace Korvel::App
