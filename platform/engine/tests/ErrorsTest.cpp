#include <engine/ChannelLayout.h>
#include <engine/ProcException.h>
#include <engine/ProcessingError.h>
#include <engine/ff/FFError.h>

#include <boost/exception/diagnostic_information.hpp>

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>
#include <new>
#include <stdexcept>

namespace {

using Korvel::Proc::ProcessingError;

ProcessingError errorOf(const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        return ProcessingError::MakeProcessingErrorFromException(std::current_exception());
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

TEST(ProcessingErrorTest, MadeFromEachKindOfException) {
    const struct {
        const char* name;
        std::function<void()> raise;
        int code;
        std::string description;
        std::string codec = {};
    } cases[] = {
        {"engine exception",
         [] { KORVEL_THROW_PROC(Korvel::Proc::ProcException(), Korvel::Proc::TE_INPUT_CORRUPTED, "bad header"); }, 36,
         "bad header"},
        {"codec failure",
         [] {
             KORVEL_THROW_PROC(Korvel::Proc::ProcException() << Korvel::Proc::TagCodecId("mp3"),
                               Korvel::Proc::TE_INPUT_CORRUPTED, "no encoder");
         },
         36, "no encoder", "mp3"},
        {"engine exception without code",
         [] { KORVEL_THROW(Korvel::Proc::FilterException(), "Method not implemented"); }, 8, "Method not implemented"},
        {"standard exception through boost", [] { BOOST_THROW_EXCEPTION(std::domain_error("no version")); }, 8,
         "no version"},
        {"standard exception", [] { throw std::runtime_error("plain"); }, 8, "plain"},
        {"out of memory", [] { throw std::bad_alloc(); }, 34, std::bad_alloc().what()},
        {"anything else", [] { throw 5; }, 8, "Unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessingError error = errorOf(c.raise);
        EXPECT_EQ(error.GetErrorCode(), c.code);
        EXPECT_EQ(error.GetErrorDescription(), c.description);
        EXPECT_EQ(error.GetCodecId(), c.codec);
    }
}

TEST(ExceptionTest, CarriesDescriptionCallStackAndPlace) {
    try {
        KORVEL_THROW(Korvel::Exception(), "Can not create ZIP archive x");
    } catch (const Korvel::Exception& e) {
        EXPECT_STREQ(e.what(), "Can not create ZIP archive x");
        const std::string* stack = boost::get_error_info<Korvel::TagCallStack>(e);
        ASSERT_TRUE(stack);
        EXPECT_FALSE(stack->empty());
        const std::string diagnostic = boost::diagnostic_information(e);
        EXPECT_NE(diagnostic.find("ErrorsTest.cpp"), std::string::npos) << diagnostic;
    }
    const auto added = Korvel::AddStack<std::invalid_argument>("FrameStretch");
    EXPECT_EQ(std::string(added.what()).rfind("FrameStretch\n", 0), 0u);
}

// A file that can not be read is refused by its description alone; other
// FFmpeg failures keep the call stack.
TEST(ExceptionTest, FFmpegFailuresCarryTheCallStackButForFilesThatCanNotBeRead) {
    const struct {
        int averror;
        Korvel::Proc::TranscodingErrors code;
        bool stack;
    } cases[] = {
        {AVERROR_INVALIDDATA, Korvel::Proc::TE_INPUT_CORRUPTED, false},
        {AVERROR(ENOENT), Korvel::Proc::TE_INPUT_CORRUPTED, false},
        {AVERROR(ENOMEM), Korvel::Proc::TE_OUT_OF_MEMORY, true},
        {AVERROR_DECODER_NOT_FOUND, Korvel::Proc::TE_CODEC_NOT_SUPPORTED, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.averror);
        try {
            Korvel::FF::ThrowError(c.averror, "Can not read x");
        } catch (const Korvel::Proc::ProcException& e) {
            EXPECT_EQ(std::string(e.what()), "Can not read x: " + Korvel::FF::ErrorText(c.averror));
            const auto* code = boost::get_error_info<Korvel::Proc::TagErrorCode>(e);
            ASSERT_TRUE(code);
            EXPECT_EQ(*code, c.code);
            EXPECT_EQ(boost::get_error_info<Korvel::TagCallStack>(e) != nullptr, c.stack);
            EXPECT_NE(boost::diagnostic_information(e).find("FFError.cpp"), std::string::npos);
        }
    }
}

// The codes are stored in projects and must never change.
TEST(ChannelLayoutTest, StoredCodesAndTheirSpeakers) {
    const struct {
        Korvel::Conf::ChannelLayout code;
        int number;
        const char* name;
        int channels;
    } cases[] = {{Korvel::Conf::CL_MONO, 1, "mono", 1},
                 {Korvel::Conf::CL_STEREO, 2, "stereo", 2},
                 {Korvel::Conf::CL_5POINT1_BACK, 12, "5.1", 6},
                 {Korvel::Conf::CL_5POINT1, 13, "5.1(side)", 6},
                 {Korvel::Conf::CL_7POINT1, 22, "7.1", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.code), c.number);
        const Korvel::Conf::LayoutRecord* record = Korvel::Conf::LayoutRecord::Find(c.code);
        ASSERT_TRUE(record);
        EXPECT_STREQ(record->name, c.name);
        EXPECT_EQ(record->channels, c.channels);
        EXPECT_EQ(Korvel::Conf::LayoutRecord::FindByMask(record->mask), record);
    }
    EXPECT_FALSE(Korvel::Conf::LayoutRecord::Find(Korvel::Conf::CL_UNKNOWN));
    EXPECT_FALSE(Korvel::Conf::LayoutRecord::Find(static_cast<Korvel::Conf::ChannelLayout>(99)));
}

}  // namespace
