// The description file of a bundle, and the images and blobs that an archive
// stores beside itself in a bundle.
#include "BundleSample.h"
#include "BundleTestSupport.h"

#include <logic/Bundle/BundleDescription.h>
#include <logic/Bundle/BundleWriter.h>
#include <logic/Bundle/DefaultContentExtractor.h>
#include <logic/Bundle/PresetWriter.h>

#include <interface/Serialize/ContentCoding.h>
#include <interface/Types/Blob.h>
#include <interface/Types/Image.h>
#include <interface/Types/SameContent.h>

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <limits>
#include <memory>

namespace {

using BundleTest::MemoryBundle;

TEST(BundleDescriptionTest, WritersDescribeTheirBundles) {
    struct Case {
        const char* label;
        std::function<void(const std::shared_ptr<MemoryBundle>&)> make;
        Bundle::DescriptionParseRules rules;
        const char* text;
        int version;
    };
    const Case cases[] = {
        {"project", [](const std::shared_ptr<MemoryBundle>& bundle) { BundleWriter writer(bundle); },
         createParseRules(),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>\n    <project file=\"project.xml\" "
         "version=\"23\"/>\n</versions>\n",
         23},
        {"user item", [](const std::shared_ptr<MemoryBundle>& bundle) { Bundle::PresetWriter writer(bundle); },
         Bundle::createParseRules(),
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<versions>\n    <project file=\"config.xml\" "
         "version=\"2\"/>\n</versions>\n",
         2},
    };
    for (const Case& c : cases) {
        auto bundle = std::make_shared<MemoryBundle>();
        c.make(bundle);
        EXPECT_EQ(bundle->order, QStringList({c.rules.descriptionFileName})) << c.label;
        EXPECT_EQ(bundle->contents.value(c.rules.descriptionFileName), QByteArray(c.text)) << c.label;
        const Bundle::BundleDescription description(bundle, c.rules);
        EXPECT_EQ(description.bundleVersion(), c.version) << c.label;
        EXPECT_EQ(description.manifestFile(), c.rules.manifestFileName) << c.label;
    }
}

TEST(BundleDescriptionTest, WhatCanNotBeReadGivesNoVersionAndNoManifest) {
    struct Case {
        const char* label;
        QByteArray text;
    };
    const Case cases[] = {
        {"not a number", R"(<versions><project file="project.xml" version="twenty"/></versions>)"},
        {"no version", R"(<versions><project file="project.xml"/></versions>)"},
        {"empty version", R"(<versions><project version=""/></versions>)"},
        {"other root", R"(<project file="project.xml" version="23"/>)"},
        {"not XML", "versions: 23"},
        {"cut short", R"(<versions><project file="project.xml" version="23")"},
    };
    for (const Case& c : cases) {
        auto bundle = std::make_shared<MemoryBundle>();
        bundle->contents.insert(QStringLiteral("versions.xml"), c.text);
        const Bundle::BundleDescription description(bundle, createParseRules());
        EXPECT_EQ(description.bundleVersion(), 0) << c.label;
    }
    const Bundle::BundleDescription missing(std::make_shared<MemoryBundle>(), createParseRules());
    EXPECT_EQ(missing.bundleVersion(), 0);
    EXPECT_TRUE(missing.manifestFile().isEmpty());
}

// Too large for an int, yet a version: one above every other.
TEST(BundleDescriptionTest, AVersionTooLargeForAnIntIsTheLargest) {
    for (const char* version : {"99999999999", "2147483648", "123456789012345678901234567890"}) {
        auto bundle = std::make_shared<MemoryBundle>();
        bundle->contents.insert(QStringLiteral("versions.xml"),
                                QByteArray(R"(<versions><project file="project.xml" version=")") + version + "\"/></versions>");
        EXPECT_EQ(Bundle::BundleDescription(bundle, createParseRules()).bundleVersion(),
                  std::numeric_limits<int>::max())
            << version;
    }
}

TEST(BundleDescriptionTest, AManifestNameMustStayInsideTheBundle) {
    for (const char* name : {"../../outside.xml", "/etc/passwd", "sub/../../x.xml", "..\\x.xml", "."}) {
        auto bundle = std::make_shared<MemoryBundle>();
        bundle->contents.insert(QStringLiteral("version.xml"),
                                QStringLiteral("<versions><project file=\"%1\" version=\"2\"/></versions>")
                                    .arg(QLatin1String(name))
                                    .toUtf8());
        const Bundle::BundleDescription description(bundle, Bundle::createParseRules());
        EXPECT_TRUE(description.manifestFile().isEmpty()) << name;
        EXPECT_EQ(description.bundleVersion(), 2) << name;
    }
}

// The description is scanned once, in time linear in its size.
TEST(BundleDescriptionTest, ManyAttributesAreReadInOnePass) {
    QByteArray many = R"(<versions><project file="project.xml" version="23"/><additionals>)";
    for (int i = 0; i < 40000; ++i)
        many += "<v a=\"" + QByteArray::number(i) + "\" b=\"x\"/>";
    many += "</additionals></versions>";
    auto bundle = std::make_shared<MemoryBundle>();
    bundle->contents.insert(QStringLiteral("versions.xml"), many);
    const Bundle::BundleDescription description(bundle, createParseRules());
    EXPECT_EQ(description.bundleVersion(), 23);
    EXPECT_EQ(description.manifestFile(), QStringLiteral("project.xml"));

    // No description element has that many attributes of its own.
    QByteArray wide = R"(<versions><project file="project.xml" version="23")";
    for (int i = 0; i < 40000; ++i)
        wide += " a" + QByteArray::number(i) + "=\"1\"";
    wide += "/></versions>";
    bundle->contents.insert(QStringLiteral("versions.xml"), wide);
    const Bundle::BundleDescription refused(bundle, createParseRules());
    EXPECT_EQ(refused.bundleVersion(), 0);
    EXPECT_TRUE(refused.manifestFile().isEmpty());
}

TEST(BundleDescriptionTest, QueriesReachTheAdditionalValues) {
    auto bundle = std::make_shared<MemoryBundle>();
    bundle->contents.insert(QStringLiteral("version.xml"),
                            R"(<versions><project file="config.xml" version="1"/>)"
                            R"(<additionals><packageId>sticker.pack</packageId></additionals></versions>)");
    const Bundle::BundleDescription description(bundle, Bundle::createParseRules());
    EXPECT_EQ(description.DoQuery(QStringLiteral("string(/versions/additionals/packageId)")),
              QStringLiteral("sticker.pack"));
    EXPECT_TRUE(description.DoQuery(QStringLiteral("string(/versions/additionals/missing)")).isEmpty());
    EXPECT_TRUE(description.DoQuery(QStringLiteral("this is ( not a query")).isEmpty());
}

TEST(BundleDescriptionTest, AdditionalValuesAreTheTextOfTheirElements) {
    struct Case {
        const char* label;
        QByteArray additionals;
        QString value;
    };
    const Case cases[] = {
        {"plain", "<additionals><uuid>9b2e</uuid></additionals>", QStringLiteral("9b2e")},
        {"references", "<additionals><uuid>a&amp;b&#x41;&lt;</uuid></additionals>", QStringLiteral("a&bA<")},
        {"CDATA, comment and instruction",
         "<additionals><uuid><![CDATA[<x>]]><!-- no -->y<?pi no?></uuid></additionals>", QStringLiteral("<x>y")},
        {"inner elements", "<additionals><uuid>a<b c=\"/>\">b</b><e/>c</uuid></additionals>", QStringLiteral("abc")},
        {"line ends", "<additionals><uuid>a\r\nb\rc<![CDATA[\r\nd]]></uuid></additionals>",
         QStringLiteral("a\nb\nc\nd")},
        {"the first of two", "<additionals><uuid>one</uuid><uuid>two</uuid></additionals>", QStringLiteral("one")},
        {"in a later additionals", "<additionals/><additionals><uuid>late</uuid></additionals>",
         QStringLiteral("late")},
        {"empty", "<additionals><uuid/></additionals>", QString()},
        {"missing", "<additionals><other>x</other></additionals>", QString()},
        {"too deep", "<additionals><more><uuid>x</uuid></more></additionals>", QString()},
        {"outside additionals", "<uuid>x</uuid>", QString()},
        {"too many attributes", "<additionals><uuid a=\"\" b=\"\" c=\"\" d=\"\" e=\"\" f=\"\" g=\"\" h=\"\" "
                                "i=\"\">x</uuid></additionals>",
         QString()},
        {"not XML", "<additionals><uuid>x</additionals>", QString()},
    };
    for (const Case& c : cases) {
        auto bundle = std::make_shared<MemoryBundle>();
        bundle->contents.insert(QStringLiteral("version.xml"),
                                R"(<versions><project file="config.xml" version="1"/>)" + c.additionals + "</versions>");
        const Bundle::BundleDescription description(bundle, Bundle::createParseRules());
        EXPECT_EQ(description.additionalValue(QStringLiteral("uuid")), c.value) << c.label;
    }
}

TEST(BundleContentReceiverTest, EachObjectIsStoredOnceAndNullNotAtAll) {
    auto bundle = std::make_shared<MemoryBundle>();
    BundleWriter writer(bundle);
    const Types::Image picture(BundleTest::filledPicture(4, 3, qRgb(200, 10, 10)));
    const Types::Image equalPicture(picture.copy());
    const Types::Blob data(QByteArray("\x00\x01" "data", 6));

    const QString pictureName = writer.PutImage(&picture);
    EXPECT_EQ(writer.PutImage(&picture), pictureName);
    EXPECT_EQ(writer.PutImage(&picture), pictureName);
    const QString equalName = writer.PutImage(&equalPicture);
    const QString dataName = writer.PutBlob(&data);
    EXPECT_EQ(writer.PutImage(nullptr), QStringLiteral("empty"));
    EXPECT_EQ(writer.PutBlob(nullptr), QStringLiteral("empty"));

    const QRegularExpression uuid(QStringLiteral("\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}"));
    const QRegularExpression imageName(QStringLiteral("^images/%1\\.png$").arg(uuid.pattern()));
    EXPECT_TRUE(imageName.match(pictureName).hasMatch()) << pictureName.toStdString();
    EXPECT_TRUE(imageName.match(equalName).hasMatch()) << equalName.toStdString();
    EXPECT_NE(pictureName, equalName);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^blob/%1\\.blob$").arg(uuid.pattern())).match(dataName).hasMatch())
        << dataName.toStdString();
    EXPECT_EQ(bundle->order, QStringList({QStringLiteral("versions.xml"), pictureName, equalName, dataName}));
    EXPECT_EQ(bundle->contents.value(dataName), data);
}

TEST(BundleContentReceiverTest, UserItemImagesDoNotOverwriteEachOther) {
    auto bundle = std::make_shared<MemoryBundle>();
    Bundle::PresetWriter writer(bundle);
    const Types::Image preview(BundleTest::filledPicture(2, 2, qRgb(0, 0, 255)));
    const Types::Image second(BundleTest::filledPicture(3, 3, qRgb(0, 255, 0)));
    const Types::Image third(BundleTest::filledPicture(1, 1, qRgb(255, 0, 0)));
    const Types::Blob first(QByteArray("one")), other(QByteArray("two"));

    EXPECT_EQ(writer.PutImage(&preview), QStringLiteral("images/preview.png"));
    EXPECT_EQ(writer.PutImage(&second), QStringLiteral("images/preview-2.png"));
    EXPECT_EQ(writer.PutImage(&preview), QStringLiteral("images/preview.png"));
    EXPECT_EQ(writer.PutImage(&third), QStringLiteral("images/preview-3.png"));
    EXPECT_EQ(writer.PutBlob(&first), QStringLiteral("blob/.blob"));
    EXPECT_EQ(writer.PutBlob(&other), QStringLiteral("blob/-2.blob"));
    writer.AddPresetContent("<Archive/>");

    Bundle::DefaultContentExtractor extractor(bundle);
    for (const Types::Image* image : {&preview, &second, &third}) {
        std::unique_ptr<const Types::Image> back(extractor.GetImage(writer.PutImage(image)));
        EXPECT_TRUE(Types::sameContent(back.get(), image));
    }
    std::unique_ptr<const Types::Blob> back(extractor.GetBlob(QStringLiteral("blob/-2.blob")));
    EXPECT_TRUE(Types::sameContent(back.get(), &other));
    EXPECT_EQ(bundle->order.last(), QStringLiteral("config.xml"));
    EXPECT_EQ(bundle->contents.value(QStringLiteral("config.xml")), QByteArray("<Archive/>"));
}

TEST(BundleContentExtractorTest, WhatCanNotBeReadComesBackAsNull) {
    auto bundle = std::make_shared<MemoryBundle>();
    const QByteArray png = [] {
        auto source = std::make_shared<MemoryBundle>();
        Bundle::PresetWriter writer(source);
        const Types::Image picture(BundleTest::filledPicture(8, 8, qRgb(1, 2, 3)));
        return source->contents.value(writer.PutImage(&picture));
    }();
    QByteArray damaged = png.left(png.size() - 20);
    for (int i = 40; i < damaged.size(); i += 5)
        damaged[i] = char(damaged[i] ^ 0x33);
    bundle->contents.insert(QStringLiteral("images/damaged.png"), damaged);
    bundle->contents.insert(QStringLiteral("images/text.png"), "not a picture");
    bundle->contents.insert(QStringLiteral("empty"), png);

    Bundle::DefaultContentExtractor extractor(bundle);
    for (const char* name : {"images/damaged.png", "images/text.png", "images/missing.png", "empty", "",
                             "images/text.png"})
        EXPECT_EQ(extractor.GetImage(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(extractor.GetBlob(QStringLiteral("empty")), nullptr);
    EXPECT_EQ(extractor.GetBlob(QStringLiteral("blob/missing.blob")), nullptr);
    // The pictures that were asked for and lost, once each; "empty" and no
    // name stand for no picture.
    EXPECT_EQ(extractor.lostPictures(),
              QStringList({"images/damaged.png", "images/text.png", "images/missing.png"}));
}

// The PNG chunk type and data with their length and CRC.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray typed = type + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : typed) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    const auto bigEndian = [](quint32 value) {
        QByteArray out(4, '\0');
        for (int i = 0; i < 4; ++i)
            out[i] = char(value >> (24 - 8 * i));
        return out;
    };
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc);
}

// A PNG whose header states the size, with a few bytes of pixels.
QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray header(13, '\0');
    for (int i = 0; i < 4; ++i) {
        header[i] = char(width >> (24 - 8 * i));
        header[4 + i] = char(height >> (24 - 8 * i));
    }
    header[8] = 8;   // bits a sample
    header[9] = 6;   // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) + pngChunk("IEND", {});
}

TEST(BundleContentExtractorTest, PicturesPastTheSizeLimitsAreLost) {
    auto bundle = std::make_shared<MemoryBundle>();
    const auto stored = [&](const QString& name, const QImage& picture) {
        auto source = std::make_shared<MemoryBundle>();
        Bundle::PresetWriter writer(source);
        const Types::Image image(picture);
        bundle->contents.insert(name, source->contents.value(writer.PutImage(&image)));
    };
    stored(QStringLiteral("images/widest.png"), BundleTest::filledPicture(Serialize::kMaxImageSide, 1, qRgb(1, 2, 3)));
    stored(QStringLiteral("images/tallest.png"), BundleTest::filledPicture(1, Serialize::kMaxImageSide, qRgb(1, 2, 3)));
    stored(QStringLiteral("images/too-wide.png"),
           BundleTest::filledPicture(Serialize::kMaxImageSide + 1, 1, qRgb(1, 2, 3)));
    stored(QStringLiteral("images/too-tall.png"),
           BundleTest::filledPicture(1, Serialize::kMaxImageSide + 1, qRgb(1, 2, 3)));
    bundle->contents.insert(QStringLiteral("images/huge.png"), pngClaiming(100000, 100000));
    bundle->contents.insert(QStringLiteral("images/area.png"), pngClaiming(16000, 16001));

    Bundle::DefaultContentExtractor extractor(bundle);
    for (const char* name : {"images/widest.png", "images/tallest.png"}) {
        std::unique_ptr<const Types::Image> image(extractor.GetImage(QLatin1String(name)));
        EXPECT_NE(image, nullptr) << name;
    }
    for (const char* name : {"images/too-wide.png", "images/too-tall.png", "images/huge.png", "images/area.png"})
        EXPECT_EQ(extractor.GetImage(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(extractor.lostPictures(), QStringList({"images/too-wide.png", "images/too-tall.png",
                                                     "images/huge.png", "images/area.png"}));
}

}  // namespace
