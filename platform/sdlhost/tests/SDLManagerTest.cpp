#include <sdlhost/SDLManager.h>

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

using Korvel::Player::SDLManager;

// SDL's audio runs exactly while a device exists, however many there are.
TEST(SDLManagerTest, KeepsAudioUpWhileAnyDeviceExists) {
    SDLManager* sdl = SDLManager::Get();
    ASSERT_EQ(sdl->AudioDeviceCount(), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    ASSERT_TRUE(sdl->OnAudioDeviceCreate()) << SDL_GetError();
    ASSERT_TRUE(sdl->OnAudioDeviceCreate());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    sdl->OnAudioDeviceDestroy();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "one device is left";
    sdl->OnAudioDeviceDestroy();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    sdl->OnAudioDeviceDestroy();
    EXPECT_EQ(sdl->AudioDeviceCount(), 0) << "an unmatched destroy is ignored";
    EXPECT_TRUE(sdl->OnAudioDeviceCreate()) << "SDL's audio starts again";
    sdl->OnAudioDeviceDestroy();
}

}  // namespace
