#pragma once

namespace Korvel::Social {
class YoutubeProtocol;
}

namespace SocialIntegration {

// The process's video-hosting protocol, made on first use (and again after
// it was destroyed) with the customization's client settings and
// addresses, the application object as parent and a token store of its
// own. Callers keep it in a guarded pointer and never delete it. GUI
// thread only.
Korvel::Social::YoutubeProtocol* yotubeProtocol();

}  // namespace SocialIntegration
