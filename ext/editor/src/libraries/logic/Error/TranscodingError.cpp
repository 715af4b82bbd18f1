#include "logic/Error/TranscodingError.h"

#include <appshell/Application.h>
#include <appshell/ILinksManager.h>
#include <appshell/UrlKeys.h>
#include <engine/IFormatCodecAudio.h>
#include <engine/ProcessingError.h>
#include <settings/Customization.h>

#include <QtCore/QCoreApplication>

#include <initializer_list>

namespace Error {

namespace {

const char* const kCommon = "Common";
const char* const kUnknown = "An unknown error has occurred";
const char* const kNoSpace = "No more space left on device";
const char* const kCopyright = "Sorry, this file is copyright protected and cannot be converted.";
const char* const kCannotCreate = "Can not create output file";
const char* const kOutOfMemory = "Out of memory";
const char* const kCorrupted = "The input file is corrupted or missing from the specified location.";
const char* const kUnsupportedCodec = "The chosen codec is not supported.";
const char* const kFrameSize = "The frame size is not supported by selected codec encoding implementation.";
const char* const kUnknownWithSupport = "An unknown error has occurred. %1";

// One row of a context's table: the codes it covers and its text with the
// translation context of that text.
struct Wording {
    std::initializer_list<int> codes;
    const char* text;
    const char* context;
};

// Empty when no support address is configured.
QString supportSentence() {
    if (!Customization::hasSupportMail())
        return QString();
    return QCoreApplication::translate(kCommon, "Please contact us at <a href=\"%1\">%2</a> to get assistance.")
        .arg(Customization::supportMailLink(), Customization::supportMail());
}

// The text of the first row that lists the code, else of `other`.
QString lookUp(std::initializer_list<Wording> table, int code, const Wording& other) {
    const Wording* chosen = &other;
    for (const Wording& row : table) {
        for (int listed : row.codes) {
            if (listed == code && chosen == &other)
                chosen = &row;
        }
    }
    if (!chosen->text)
        return QString();
    const QString text = QCoreApplication::translate(chosen->context, chosen->text);
    return chosen->text == kUnknownWithSupport ? text.arg(supportSentence()).trimmed() : text;
}

QString describeExport(const Korvel::Proc::ProcessingError& error) {
    const int code = error.GetErrorCode();
    if ((code == 10 || code == 11 || code == 14) &&
        error.GetCodecId() == Korvel::Conf::IFormatCodecAudio::CODEC_ID_MP3) {
        QString link;
        if (const auto links = Korvel::App::Application::instance().GetLinksManager())
            link = QString::fromUtf8(links->GetLink(Korvel::URL_GET_LAME).c_str());
        return QCoreApplication::translate("Export",
                                           "The necessary MP3 codec could not be found. Please follow the <a "
                                           "href='%1'>link</a> to download the free MP3 codec.")
            .arg(link);
    }
    return lookUp(
        {
            {{6}, "Conversion error. Invalid preset settings: unsupported codec for specified format.", "QObject"},
            {{8}, kUnknown, kCommon},
            {{10, 11, 14}, kUnsupportedCodec, "Export"},
            {{12},
             "Can't export project because of problem with the Intel graphics chip. Try disabling Intel hardware "
             "acceleration in the Preferences.",
             "Export"},
            {{15}, kFrameSize, "Export"},
            {{22}, kNoSpace, "QObject"},
            {{26}, kCopyright, "QObject"},
            {{33}, kCannotCreate, "Export"},
            {{34, 35}, "Conversion error. Out of memory. Try reducing the width and height for the output file.",
             "QObject"},
            {{36}, kCorrupted, "Export"},
        },
        error.GetErrorCode(), {{}, nullptr, nullptr});
}

}  // namespace

Types::String describeTranscodingError(const Korvel::Proc::ProcessingError& error, Context context) {
    const int code = error.GetErrorCode();
    switch (context) {
    case Export:
        return describeExport(error);
    case Capture:
        return lookUp(
            {
                {{10, 11, 14}, kUnknown, kCommon},
                {{22}, kNoSpace, "Capture"},
                {{33}, kCannotCreate, "Capture"},
                {{34}, kOutOfMemory, "Capture"},
            },
            code, {{}, "An unknown error has occured", "Capture"});
    case Analyze:
        return lookUp(
            {
                {{11}, kUnsupportedCodec, "Analyze"},
                {{22}, kNoSpace, "Analyze"},
                {{26}, kCopyright, "Analyze"},
                {{34, 35}, kOutOfMemory, "Analyze"},
                {{36}, kCorrupted, "Analyze"},
            },
            code, {{}, kUnknownWithSupport, "Analyze"});
    case Stabilization:
        return lookUp(
            {
                {{10, 11, 14}, kUnknown, kCommon},
                {{15}, kFrameSize, "Stabilization"},
                {{22}, kNoSpace, "Stabilization"},
                {{26}, kCopyright, "Stabilization"},
                {{33}, kCannotCreate, "Stabilization"},
                {{34, 35}, kOutOfMemory, "Stabilization"},
                {{36}, kCorrupted, "Stabilization"},
                {{43}, "Path to stabilized files could not be used. Please select a different directory in Preferences.",
                 "Stabilization"},
            },
            code, {{}, kUnknownWithSupport, "Stabilization"});
    case FreezeFrame:
        return lookUp(
            {
                {{10, 11, 14}, kUnknown, kCommon},
                {{22}, kNoSpace, "FreezeFrame"},
                {{33}, kCannotCreate, "FreezeFrame"},
                {{34, 35}, kOutOfMemory, "FreezeFrame"},
            },
            code, {{}, kUnknownWithSupport, "FreezeFrame"});
    }
    return QCoreApplication::translate(kCommon, kUnknown);
}

}  // namespace Error
