#pragma once
// SDL, loaded when a window opens and not before: a run without a window
// (a script, the observer tools) starts without SDL and the many libraries
// it brings (display, audio, input), which would cost more than the run.

#include <SDL.h>

#include <string>

namespace trident {

// The SDL functions the window device calls, each with SDL's own type.
// clang-format off
#define TRIDENT_SDL_FUNCTIONS(X) \
  X(SDL_Init) \
  X(SDL_Quit) \
  X(SDL_SetHint) \
  X(SDL_GetError) \
  X(SDL_GetCurrentVideoDriver) \
  X(SDL_GetDisplayUsableBounds) \
  X(SDL_CreateWindow) \
  X(SDL_DestroyWindow) \
  X(SDL_HideWindow) \
  X(SDL_Delay) \
  X(SDL_GetWindowSurface) \
  X(SDL_UpdateWindowSurface) \
  X(SDL_UpdateWindowSurfaceRects) \
  X(SDL_LockSurface) \
  X(SDL_UnlockSurface) \
  X(SDL_MapRGB) \
  X(SDL_PollEvent) \
  X(SDL_WaitEvent) \
  X(SDL_WaitEventTimeout) \
  X(SDL_GetWindowDisplayMode) \
  X(SDL_StartTextInput) \
  X(SDL_SetWindowFullscreen) \
  X(SDL_GetWindowFlags) \
  X(SDL_GetVersion) \
  X(SDL_SetWindowTitle)
// clang-format on

struct SdlLibrary {
#define TRIDENT_SDL_MEMBER(name) decltype(&::name) name = nullptr;
  TRIDENT_SDL_FUNCTIONS(TRIDENT_SDL_MEMBER)
#undef TRIDENT_SDL_MEMBER
};

// The shared SDL library of the system, loaded once and kept to the end of
// the run; nullptr, with the reason in `error`, when it or one of its
// functions cannot be found.
const SdlLibrary* load_sdl_library(std::string& error);

}  // namespace trident
