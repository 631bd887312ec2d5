// The least an SDL program does to show the game's window: SDL's video, a
// 360x720 window with the same renderer, one cleared frame presented, exit.
// With --headless, the same frame into a software target the size of the
// window, as a headless run paints. The yardstick for the game's start-up to
// its first presented frame.
#include <SDL.h>

#include <cstring>

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(headless ? 0 : SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = nullptr;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    target = SDL_CreateRGBSurfaceWithFormat(0, 360, 720, 32, SDL_PIXELFORMAT_RGB888);
    if (target != nullptr) renderer = SDL_CreateSoftwareRenderer(target);
  } else {
    window = SDL_CreateWindow("Corvellamont", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 360, 720,
                              SDL_WINDOW_ALLOW_HIGHDPI);
    if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
  }
  if (renderer == nullptr) return 1;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  if (target != nullptr) SDL_FreeSurface(target);
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
