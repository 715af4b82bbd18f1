// The whole chain over old archives: every object of the result declared
// under the name the type registry knows, every declaration naming an
// object that is there; the same bytes as its steps each run on the
// document read afresh; steps whose order matters run in that order.
#include "MigrationTestSupport.h"
#include "OldProjects.h"

#include <logic/Project/AbstractAdaptor.h>
#include <logic/Project/AdaptOldVersions.h>
#include <logic/Project/Archive.h>

#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/ObjectFactory.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Object ids to their type names: the objects of `archive` and the
// declarations of its predeclarations.
struct Inventory {
    std::map<long long, std::string> objects;
    std::map<long long, std::string> declared;
};

Inventory inventoryOf(const Archive::Document& document) {
    Inventory inventory;
    const QString objectId = QStringLiteral("objectId");
    const QString type = QStringLiteral("type");
    const Archive::Element archive = Archive::singleArchive(document);
    QVector<Archive::Element> pending{archive};
    while (!pending.isEmpty()) {
        const Archive::Element element = pending.takeLast();
        for (Archive::Element child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            pending.push_back(child);
        if (!element.hasAttribute(objectId) || element.tagName() == QLatin1String("BaseOfObject"))
            continue;
        const QString name = element.attribute(type);
        if (name == QLatin1String("Predeclare")) {
            inventory.declared[Archive::childValue(element, QStringLiteral("oid"))] =
                element.firstChildElement(QStringLiteral("typeName")).attribute(QStringLiteral("value")).toStdString();
        } else if (name != QLatin1String("Predeclarator")) {
            inventory.objects[Archive::extractValue(element.attribute(objectId), 0LL)] = name.toStdString();
        }
    }
    return inventory;
}

TEST(MigrationChainTest, EveryObjectOfAMigratedArchiveIsDeclaredUnderAKnownName) {
    for (int version : {-7, 0, 3, 4, 7, 8, 11, 12, 13, 14}) {
        QByteArray xml = OldProjects::archive(version, 2);
        Project::adaptOldVersions(version, xml);
        const Inventory inventory = inventoryOf(MigrationTests::parse(QString::fromUtf8(xml)));
        EXPECT_EQ(inventory.objects, inventory.declared) << "version " << version;
        for (const auto& [id, name] : inventory.objects) {
            std::unique_ptr<Serialize::ISerializable> made(Serialize::ObjectFactory().CreateObject(name.c_str()));
            EXPECT_NE(made, nullptr) << "version " << version << ": " << name << " " << id;
        }
    }
}

// What one document shares among the steps (its indexes, the texts it
// stores, the attributes it reads from the bytes) changes nothing: the
// chain writes the bytes that its steps write when each reads the
// document that the one before wrote.
TEST(MigrationChainTest, TheChainWritesWhatItsStepsWriteEachOnTheDocumentReadAfresh) {
    for (int version = -1; version < Project::kCurrentVersion; ++version) {
        const QByteArray archive = OldProjects::archive(std::max(version, 0), 3);
        QByteArray stepwise = archive;
        for (const Project::MigrationStep& step : Project::migrationChain()) {
            if (version > step.lastVersion)
                continue;
            Archive::Document document = Archive::Document::parse(stepwise);
            step.make()->adapt(document);
            stepwise = document.toByteArray(Project::kMigratedIndent);
        }
        QByteArray chained = archive;
        Project::adaptOldVersions(version, chained);
        EXPECT_EQ(chained.toStdString(), stepwise.toStdString()) << "version " << version;
    }
}

// The cast of the smooth part would turn the preset's value into 0 if it
// came after it; the original path is noted before the paths become one
// stabilization.
TEST(MigrationChainTest, StepsThatDependOnEachOtherRunInTheirOrder) {
    const QString xml = MigrationTests::declaredArchive(
        0, QString(),
        "<RootObject type='DirectCrossFade' objectId='4'><BaseOfObject type='Transition::Object' objectId='4'>"
        "<id type='uint32_t' value='14'/><tag type='String' value='DirectCrossFadeUp'/></BaseOfObject>"
        "<direction type='uint32_t' value='2'/><smoothPart type='double' value='1.5' binaryData='" +
            Archive::serializeValue(1.5) +
            "'/></RootObject>"
            "<RootObject type='Timeline::Clip' objectId='5'><file type='ObjectRef' value='6'/>"
            "<sourceDuration type='int64_t' value='900'/>"
            "<pathStabilized type='StringPtr' isNull='0' value='/s.mp4'/></RootObject>"
            "<RootObject type='File' objectId='6'><path type='StringPtr' isNull='0' value='/o.mp4'/></RootObject>");
    Archive::Document document = MigrationTests::parse(xml);
    Project::runChain(Project::migrationChain(), 0, document);
    const Archive::Element archive = Archive::singleArchive(document);
    const Archive::Element fade = archive.firstDescendant(QStringLiteral("RootObject"))
                                 .nextSiblingElement(QStringLiteral("RootObject"));
    EXPECT_EQ(fade.attribute(QStringLiteral("type")), QStringLiteral("Transition::DirectCrossFade"));
    const Archive::Element smooth = fade.firstChildElement(QStringLiteral("smoothPart"));
    EXPECT_EQ(smooth.attribute(QStringLiteral("type")), QStringLiteral("int32_t"));
    EXPECT_EQ(smooth.attribute(QStringLiteral("value")), QStringLiteral("4"));
    EXPECT_EQ(fade.firstChildElement(QStringLiteral("direction")).attribute(QStringLiteral("type")),
              QStringLiteral("int32_t"));

    Archive::Element stabilization;
    for (const Archive::Element& object : Archive::children(archive, QStringLiteral("RootObject")))
        if (object.attribute(QStringLiteral("type")) == QLatin1String("Stabilization::Object"))
            stabilization = object;
    ASSERT_FALSE(stabilization.isNull());
    EXPECT_EQ(stabilization.firstChildElement(QStringLiteral("pathOriginal")).attribute(QStringLiteral("value")),
              QStringLiteral("/o.mp4"));
    EXPECT_EQ(stabilization.firstChildElement(QStringLiteral("pathStabilized")).attribute(QStringLiteral("value")),
              QStringLiteral("/s.mp4"));
    EXPECT_EQ(Archive::childValue(stabilization, QStringLiteral("sourceDurationOriginal")), 900);
}

}  // namespace
