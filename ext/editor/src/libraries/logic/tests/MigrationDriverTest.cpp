// The migration driver: which steps a version runs and in which order, each
// adaptor gone before the next is made; what it refuses, leaving the bytes
// as they were; the document written back an element a line, unindented.
#include "MigrationTestSupport.h"
#include "OldProjects.h"

#include <logic/Project/AbstractAdaptor.h>
#include <logic/Project/AdaptOldVersions.h>

#include <interface/Serialize/ArchiveError.h>

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Wraps a step's adaptor and writes down when it is made, run and destroyed.
class Recorder : public Project::AbstractAdaptor {
public:
    Recorder(std::string name, std::unique_ptr<Project::AbstractAdaptor> inner, std::vector<std::string>& log)
        : name_(std::move(name)), inner_(std::move(inner)), log_(log) {
        log_.push_back("+" + name_);
    }
    ~Recorder() override {
        inner_.reset();
        log_.push_back("-" + name_);
    }
    void adapt(Archive::Document& document) override {
        log_.push_back(name_);
        inner_->adapt(document);
    }

private:
    std::string name_;
    std::unique_ptr<Project::AbstractAdaptor> inner_;
    std::vector<std::string>& log_;
};

// The real chain, each step recorded.
std::vector<Project::MigrationStep> recorded(std::vector<std::string>& log) {
    std::vector<Project::MigrationStep> chain = Project::migrationChain();
    for (Project::MigrationStep& step : chain) {
        auto make = step.make;
        const std::string name = step.name;
        step.make = [make, name, &log] {
            return std::unique_ptr<Project::AbstractAdaptor>(std::make_unique<Recorder>(name, make(), log));
        };
    }
    return chain;
}

// The names as they run: made, run, destroyed, then the next.
std::vector<std::string> lifecycles(const std::vector<std::string>& names) {
    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.insert(expected.end(), {"+" + name, name, "-" + name});
    return expected;
}

const std::vector<std::string> kChain = {"Project::TransposeEffectAdaptor",
                                         "Project::EffectNamespaceAdaptor",
                                         "Project::TrackValueAdapter",
                                         "Project::EnumcastAdaptor",
                                         "Project::PresetSettingsAdapter",
                                         "Project::PenEnableAdaptor",
                                         "Project::ChromaKeyPiPAdaptor",
                                         "Project::StabilizationAdaptor",
                                         "Project::PopArtPresetAdapter",
                                         "Project::ClipPreviewAdaptor",
                                         "Project::PictureInPictureAdaptor",
                                         "Project::CropEffectAdaptor",
                                         "Project::TwoPassStabilizationAdaptor",
                                         "Project::SvgRetainFeatureAdaptor",
                                         "Project::PanZoomAdaptor",
                                         "Project::TitleAdaptorSunLabel",
                                         "Project::AudioEffectToFilterAdaptor",
                                         "Project::NoiseRemovalAdaptor",
                                         "Project::HighlightConcealAdaptor",
                                         "PresetTypeAdaptor",
                                         "Project::KeepAspectAdaptor",
                                         "Project::TransitionsAdapter",
                                         "Project::EffectTransitionIdToStringAdaptor"};

std::vector<std::string> from(const std::string& first) {
    auto at = std::find(kChain.begin(), kChain.end(), first);
    return {at, kChain.end()};
}

TEST(MigrationDriverTest, EachVersionRunsItsStepsInChainOrder) {
    struct Row {
        int version;
        std::vector<std::string> steps;
    };
    const Row rows[] = {
        {-1, kChain},
        {std::numeric_limits<int>::min(), kChain},
        {0, kChain},
        {3, kChain},
        {4, from("Project::EnumcastAdaptor")},
        {5, from("Project::PenEnableAdaptor")},
        {6, from("Project::PenEnableAdaptor")},
        {7, from("Project::ChromaKeyPiPAdaptor")},
        {8, from("Project::StabilizationAdaptor")},
        {9, from("Project::PopArtPresetAdapter")},
        {10, from("Project::PopArtPresetAdapter")},
        {11, from("Project::ClipPreviewAdaptor")},
        {12, from("Project::PictureInPictureAdaptor")},
        {13, from("Project::CropEffectAdaptor")},
        {14, from("Project::TwoPassStabilizationAdaptor")},
        {15, from("Project::PanZoomAdaptor")},
        {16, from("Project::TitleAdaptorSunLabel")},
        {17, from("Project::AudioEffectToFilterAdaptor")},
        {18, from("Project::HighlightConcealAdaptor")},
        {19, from("Project::HighlightConcealAdaptor")},
        {20, from("PresetTypeAdaptor")},
        {21, from("Project::TransitionsAdapter")},
        {22, from("Project::EffectTransitionIdToStringAdaptor")},
        {23, {}},
        {24, {}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> log;
        Archive::Document document = MigrationTests::parse(QStringLiteral("<Archive/>"));
        Project::runChain(recorded(log), row.version, document);
        EXPECT_EQ(log, lifecycles(row.steps)) << "version " << row.version;
    }
}

TEST(MigrationDriverTest, AMigratedDocumentIsWrittenBackAnElementALineUnindentedAndACurrentOneLeftAlone) {
    const QByteArray given("<Archive><RootObject type=\"A\" objectId=\"1\"><f type=\"int32_t\" value=\"3\"/>"
                           "</RootObject></Archive>");
    QByteArray current = given;
    Project::adaptOldVersions(Project::kCurrentVersion, current);
    EXPECT_EQ(current, given);

    QByteArray xml = given;
    const std::string before = MigrationTests::tree(MigrationTests::parse(QString::fromUtf8(xml)));
    Project::adaptOldVersions(Project::kCurrentVersion - 1, xml);
    EXPECT_EQ(xml.toStdString(), "<Archive>\n<RootObject type=\"A\" objectId=\"1\">\n<f type=\"int32_t\" value=\"3\"/>\n"
                                 "</RootObject>\n</Archive>\n");
    EXPECT_EQ(MigrationTests::tree(MigrationTests::parse(QString::fromUtf8(xml))), before);
}

TEST(MigrationDriverTest, WhatCanNotBeMigratedIsRefusedAndLeftAsItWas) {
    struct Row {
        const char* name;
        int version;
        QByteArray xml;
        const char* reason;
    };
    const QByteArray archive("<Archive><RootObject type=\"A\" objectId=\"1\"/></Archive>");
    // Indented back, this would take the square of its depth.
    const int depth = 2000;
    const QByteArray deep = "<Archive>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) +
                            "</Archive>";
    const QByteArray largestId("<Archive><RootObject type=\"A\" objectId=\"9223372036854775807\"/></Archive>");
    const QByteArray nearlyLargestId(
        "<Archive><RootObject type=\"A\" objectId=\"1\"><f type=\"X\" objectId=\"9223372032559808512\"/>"
        "</RootObject></Archive>");
    // Elements and texts whose nodes would take many times their bytes.
    const QByteArray crowded = OldProjects::withDeepChains(22, 8000, 250);
    const QByteArray wordy = "<Archive>" + QByteArray("<a/>x").repeated(1 << 19) + "</Archive>";
    // A zip's signature, a NUL and bytes that are no UTF-8.
    static const char zipLike[] = "PK\x03\x04\x00\xff\xfe garbage";
    const Row rows[] = {
        {"newer", 24, archive, "version 24"},
        {"far newer", 1 << 30, archive, "version 1073741824"},
        {"truncated", 22, archive.left(archive.size() - 4), "not well-formed"},
        {"empty", 22, QByteArray(), "no root element"},
        {"not XML", 22, QByteArray(zipLike, sizeof zipLike - 1), "not well-formed"},
        {"document type", 22,
         "<!DOCTYPE Archive [<!ENTITY a \"aaaaaaaaaa\">]><Archive><RootObject type=\"&a;\"/></Archive>",
         "document type declaration"},
        {"no archive", 22, "<Other><RootObject/></Other>", "\"Archive\""},
        {"two archives", 22, "<Other><Archive/><Archive/></Other>", "\"Archive\""},
        {"too deep", 0, deep, "nest more than 256 levels deep"},
        {"crowded", 22, crowded, "elements and texts are too many"},
        {"wordy", 22, wordy, "1048577 elements and texts are too many"},
        {"largest id", 0, largestId, "the object id 9223372036854775807 leaves no room"},
        {"id with too little room", 17, nearlyLargestId, "leaves no room"},
    };
    for (const Row& row : rows) {
        QByteArray xml = row.xml;
        try {
            Project::adaptOldVersions(row.version, xml);
            ADD_FAILURE() << row.name << " was accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(row.reason), std::string::npos) << row.name << ": " << error.what();
        }
        EXPECT_EQ(xml, row.xml) << row.name;
    }
}

TEST(MigrationDriverTest, AnArchiveAtTheBoundsIsMigrated) {
    const int depth = Archive::Document::kMaxDepth;
    QByteArray xml = "<Archive>" + QByteArray("<a>").repeated(depth - 1) + QByteArray("</a>").repeated(depth - 1) +
                     "<RootObject type=\"A\" objectId=\"9223372032559808511\"/></Archive>";
    Project::adaptOldVersions(0, xml);
    EXPECT_EQ(xml.count("<a>"), depth - 2);
    EXPECT_TRUE(xml.contains("\n<a/>\n"));
    EXPECT_TRUE(xml.contains("objectId=\"9223372032559808511\""));
}

// Chains nested nearly as deep as may be: written back with no more than
// a line break a tag, and read back as the indented document would be.
TEST(MigrationDriverTest, DeepChainsAreWrittenBackWithoutIndentation) {
    const int chains = 20;
    const int depth = int(Archive::Document::kMaxDepth) - 6;
    const QByteArray given = OldProjects::withDeepChains(22, chains, depth);
    Archive::Document document = Archive::Document::parse(given);
    Project::runChain(Project::migrationChain(), 22, document);
    const std::string indented = MigrationTests::tree(MigrationTests::parse(document.toString(4)));

    QByteArray xml = given;
    Project::adaptOldVersions(22, xml);
    QByteArray project = OldProjects::archive(22);
    Project::adaptOldVersions(22, project);
    // Each "<a>" and "</a>" on a line of its own.
    EXPECT_LE(xml.size(), project.size() + chains * depth * (7 + 2));
    EXPECT_EQ(xml.count("<a>"), chains * (depth - 1));
    EXPECT_EQ(MigrationTests::tree(MigrationTests::parse(QString::fromUtf8(xml))), indented);
}

}  // namespace
