#include "Streams.h"

#include <engine/ICodecFactory.h>
#include <engine/OpenSource.h>
#include <engine/core/CoreManager.h>

#include <basekit/ioPath.h>

#include <MediaFixtures.h>

#include <algorithm>

namespace EngineTest {

boost::intrusive_ptr<Korvel::ClientAPI::IMediaSource> OpenFixture(const std::string& fixture) {
    return Korvel::ClientAPI::OpenSource(Korvel::ioPath(Korvel::Test::Fixture(fixture)));
}

boost::intrusive_ptr<Korvel::Proc::IStreamVideo> VideoDecoder(const std::string& fixture, int stream) {
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateVideoDecoder(
        OpenFixture(fixture)->GetStream(stream));
}

boost::intrusive_ptr<Korvel::Proc::IStreamAudio> AudioDecoder(const std::string& fixture, int stream) {
    return Korvel::Core::CoreManager::Instance().GetCodecFactory()->CreateAudioDecoder(
        OpenFixture(fixture)->GetStream(stream));
}

std::string TestName(std::string fixture) {
    std::replace(fixture.begin(), fixture.end(), '.', '_');
    return fixture;
}

}  // namespace EngineTest
