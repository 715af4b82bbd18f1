#include <interface/Package/Object.h>
#include <interface/Serialize/ArchiveIO.h>
#include <interface/Serialize/FormatterLog.h>
#include <interface/Serialize/LocalContentExtractor.h>
#include <interface/Serialize/LocalContentReceiver.h>
#include <interface/Serialize/Logger.h>
#include <interface/Serialize/ObjectFactory.h>
#include <interface/Serialize/ObjectStorage.h>

#include <gtest/gtest.h>

#include <QtCore/QMap>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using Serialize::ISerializable;

Package::Resource resource(const std::string& type, const std::string& id, const std::string& file) {
    Package::Resource r;
    r.type = type;
    r.id = id;
    r.file = file;
    return r;
}

// Two add-ons, the first with three resources.
Package::Object samplePackage() {
    Package::Object package;
    Package::CollectionAddOn& titles = package.overlays.emplace_back();
    titles.contentPath = "content/titles";
    titles.translationDir = "translations";
    titles.category2collection = {{"Retro", "Title"}, {"Arrows", "Callout"}};
    titles.resources = {resource("font", "f1", "fonts/a.ttf"), resource("image", "i1", "img/b.png"),
                        resource("sound", "s1", "snd/c.wav")};
    Package::CollectionAddOn& stickers = package.overlays.emplace_back();
    stickers.contentPath = "content/stickers";
    stickers.category2collection = {{"Animals", "Sticker"}};
    package.path = "/deployed/pack";
    return package;
}

// Writes through the XML archive and reads the root back; what the reading
// creates beside the objects lives as long as the channel.
class XmlRoundTrip {
public:
    QByteArray write(const ISerializable* root) {
        Serialize::LocalContentReceiver receiver(&contents_);
        return Serialize::WriteArchive(root, receiver);
    }
    std::unique_ptr<ISerializable> read(const QByteArray& document) {
        Serialize::LocalContentExtractor extractor(&contents_);
        return std::unique_ptr<ISerializable>(Serialize::ReadArchive(document, extractor, storage_));
    }
    std::unique_ptr<Package::Object> roundTrip(const Package::Object& package) {
        std::unique_ptr<ISerializable> root = read(write(&package));
        auto* typed = dynamic_cast<Package::Object*>(root.get());
        if (typed)
            root.release();
        return std::unique_ptr<Package::Object>(typed);
    }

private:
    QMap<QString, QByteArray> contents_;
    Serialize::ObjectStorage storage_;
};

TEST(PackageRecordsTest, DefaultsAreEmpty) {
    const Package::Object package;
    EXPECT_TRUE(package.overlays.empty());
    EXPECT_TRUE(package.path.empty());
    const Package::CollectionAddOn addOn;
    EXPECT_TRUE(addOn.contentPath.empty());
    EXPECT_TRUE(addOn.translationDir.empty());
    EXPECT_TRUE(addOn.category2collection.empty());
    EXPECT_TRUE(addOn.resources.empty());
    EXPECT_EQ(Package::Resource(), resource("", "", ""));
}

TEST(PackageRecordsTest, OnlyThePackageIsCreatedByName) {
    const Serialize::ObjectFactory factory;
    std::unique_ptr<ISerializable> package(factory.CreateObject("Package::Object"));
    ASSERT_NE(dynamic_cast<Package::Object*>(package.get()), nullptr);
    EXPECT_EQ(package->GetNameInArchive(), "Package::Object");
    EXPECT_EQ(Package::CollectionAddOn().GetNameInArchive(), "Package::CollectionAddOn");
    EXPECT_EQ(Package::Resource().GetNameInArchive(), "Package::Resource");
    for (const char* name : {"Package::CollectionAddOn", "Package::Resource"})
        EXPECT_THROW(factory.CreateObject(name), std::domain_error) << name;
}

TEST(PackageRecordsTest, ArchiveHoldsTheFieldsUnderTheirKeys) {
    Package::Object package;
    Package::CollectionAddOn& addOn = package.overlays.emplace_back();
    addOn.contentPath = "c";
    addOn.translationDir = "t";
    addOn.category2collection = {{"Retro", "Title"}};
    addOn.resources = {resource("font", "f1", "a.ttf")};
    package.path = "/not/archived";

    XmlRoundTrip channel;
    const std::string document = channel.write(&package).toStdString();
    const std::string p = std::to_string(package.GetObjectId().value());
    const std::string a = std::to_string(addOn.GetObjectId().value());
    const std::string r = std::to_string(addOn.resources[0].GetObjectId().value());
    const std::string body =
        R"(    <RootObject type="Package::Object" objectId=")" + p + R"(">
        <overlays type="Array" size="1">
            <Item type="Item" index="1">
                <Data type="Package::CollectionAddOn" objectId=")" + a + R"(">
                    <contentPath type="String" value="c"/>
                    <translationDir type="String" value="t"/>
                    <category2collection type="Array" size="1">
                        <Item type="Item" index="1">
                            <Key type="String" value="Retro"/>
                            <Value type="String" value="Title"/>
                        </Item>
                    </category2collection>
                    <resources type="Array" size="1">
                        <Item type="Item" index="1">
                            <Data type="Package::Resource" objectId=")" + r + R"(">
                                <type type="String" value="font"/>
                                <id type="String" value="f1"/>
                                <file type="String" value="a.ttf"/>
                            </Data>
                        </Item>
                    </resources>
                </Data>
            </Item>
        </overlays>
    </RootObject>
    <RootRef type="ObjectRef" value=")" + p + R"("/>
</Archive>
)";
    ASSERT_GE(document.size(), body.size());
    EXPECT_EQ(document.substr(document.size() - body.size()), body);
    EXPECT_EQ(document.find("not/archived"), std::string::npos);
}

TEST(PackageRecordsTest, RoundTripKeepsAddOnsAndResourcesInOrderAndDropsThePath) {
    const Package::Object package = samplePackage();
    XmlRoundTrip channel;
    std::unique_ptr<Package::Object> copy = channel.roundTrip(package);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->path.empty()) << "the loader sets the path after reading";
    ASSERT_EQ(copy->overlays.size(), 2u);
    ASSERT_EQ(copy->overlays[0].resources.size(), 3u);
    EXPECT_EQ(copy->overlays[0].resources[0].id, "f1");
    EXPECT_EQ(copy->overlays[0].resources[1].id, "i1");
    EXPECT_EQ(copy->overlays[0].resources[2].id, "s1");
    EXPECT_NE(copy->overlays[0].GetObjectId(), package.overlays[0].GetObjectId());
    copy->path = package.path;
    EXPECT_EQ(*copy, package);

    const Package::Object empty;
    std::unique_ptr<Package::Object> emptyCopy = channel.roundTrip(empty);
    ASSERT_NE(emptyCopy, nullptr);
    EXPECT_EQ(*emptyCopy, empty);
}

TEST(PackageRecordsTest, PartsOnTheirOwnCannotBeRead) {
    const Package::Resource resource = ::resource("font", "f1", "a.ttf");
    const Package::CollectionAddOn addOn;
    for (const ISerializable* part : {static_cast<const ISerializable*>(&resource),
                                      static_cast<const ISerializable*>(&addOn)}) {
        XmlRoundTrip channel;
        const QByteArray document = channel.write(part);
        try {
            channel.read(document);
            ADD_FAILURE() << part->GetNameInArchive() << " was read";
        } catch (const std::domain_error& error) {
            EXPECT_EQ(std::string(error.what()), "Unregistred object type detected: " + part->GetNameInArchive());
        }
    }
}

TEST(PackageRecordsTest, EqualityComparesEveryFieldAndNoIds) {
    const Package::Object base = samplePackage();
    const Package::Object copy = base;
    EXPECT_NE(copy.GetObjectId(), base.GetObjectId());
    EXPECT_EQ(copy, base);

    struct Case {
        const char* what;
        std::function<void(Package::Object&)> change;
    };
    const Case cases[] = {
        {"path", [](Package::Object& p) { p.path = "/elsewhere"; }},
        {"add-on count", [](Package::Object& p) { p.overlays.pop_back(); }},
        {"add-on order", [](Package::Object& p) { std::swap(p.overlays[0], p.overlays[1]); }},
        {"contentPath", [](Package::Object& p) { p.overlays[1].contentPath += "/x"; }},
        {"translationDir", [](Package::Object& p) { p.overlays[0].translationDir.clear(); }},
        {"category value", [](Package::Object& p) { p.overlays[0].category2collection["Retro"] = "Callout"; }},
        {"category key", [](Package::Object& p) { p.overlays[1].category2collection.emplace("More", "Sticker"); }},
        {"resource order", [](Package::Object& p) { std::swap(p.overlays[0].resources[0], p.overlays[0].resources[2]); }},
        {"resource type", [](Package::Object& p) { p.overlays[0].resources[1].type = "font"; }},
        {"resource id", [](Package::Object& p) { p.overlays[0].resources[1].id = "i2"; }},
        {"resource file", [](Package::Object& p) { p.overlays[0].resources[1].file = "img/c.png"; }},
    };
    for (const Case& c : cases) {
        Package::Object changed = base;
        c.change(changed);
        EXPECT_NE(changed, base) << c.what;
    }
}

TEST(PackageRecordsTest, AssignmentKeepsTheTargetsIds) {
    Package::Object target;
    const Serialize::ObjectId id = target.GetObjectId();
    target = samplePackage();
    EXPECT_EQ(target.GetObjectId(), id);
    EXPECT_EQ(target, samplePackage());
}

TEST(PackageRecordsTest, DumpListsOverlaysThenThePath) {
    Package::Object package;
    Package::CollectionAddOn& addOn = package.overlays.emplace_back();
    addOn.contentPath = "c";
    addOn.resources = {resource("font", "f1", "a.ttf")};
    package.path = "/deployed";
    const Package::Resource& font = addOn.resources[0];

    std::ostringstream out;
    Serialize::FormatterLog formatter(&out);
    Serialize::Logger logger(formatter);
    const auto oid = [](const ISerializable& o) { return std::to_string(o.GetObjectId().value()); };
    const auto tag = [](const ISerializable& o) { return Serialize::FormatterLog::hash(o.GetObjectId().value()); };
    const std::string fontBody = " { <Package::Resource oid=" + oid(font) +
                                 "> type: font id: f1 file: a.ttf /<Package::Resource> }";
    const auto expected = [&](const std::string& resourceText) {
        return " { <Package::Object oid=" + oid(package) + "> overlays: [(1) Data: { <Package::CollectionAddOn oid=" +
               oid(addOn) + "> contentPath: c translationDir:  category2collection: [(0) ] resources: [(1) Data:" +
               resourceText + ",  ] /<Package::CollectionAddOn> },  ] path: /deployed /<Package::Object> } #" +
               tag(package);
    };

    logger & static_cast<const ISerializable*>(&package);
    EXPECT_EQ(out.str(), expected(fontBody));

    // Printed again in full down to the objects the package holds directly;
    // those deeper stay tags.
    out.str({});
    logger.Forget(&package);
    logger & static_cast<const ISerializable*>(&package);
    EXPECT_EQ(out.str(), expected(" #" + tag(font)));
}

}  // namespace
