/* Rasterises images the way the game's sprite loader does (SDL_image, at a
 * requested size) and writes them as PNG, so the contact sheet shows what a
 * player sees rather than what another renderer makes of the same file.
 *
 *   sdl_raster IN WIDTH HEIGHT OUT.png [IN WIDTH HEIGHT OUT.png ...]
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static SDL_Surface *load_sized(const char *in, int w, int h) {
    size_t n = strlen(in);
    if (n > 4 && strcmp(in + n - 4, ".svg") == 0) {
        SDL_RWops *rw = SDL_RWFromFile(in, "rb");
        if (!rw) return NULL;
        SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        return s;
    }
    SDL_Surface *src = IMG_Load(in);
    if (!src) return NULL;
    SDL_Surface *conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(src);
    if (!conv) return NULL;
    if (conv->w == w && conv->h == h) return conv;
    SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(conv, NULL, dst, NULL);
    SDL_FreeSurface(conv);
    return dst;
}

int main(int argc, char **argv) {
    if (argc < 5 || (argc - 1) % 4 != 0) {
        fprintf(stderr, "usage: %s IN WIDTH HEIGHT OUT.png ...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (int i = 1; i + 3 < argc; i += 4) {
        int w = atoi(argv[i + 1]), h = atoi(argv[i + 2]);
        SDL_Surface *s = load_sized(argv[i], w, h);
        if (!s) {
            fprintf(stderr, "%s: %s\n", argv[i], IMG_GetError());
            failures++;
            continue;
        }
        if (s->w != w || s->h != h)
            fprintf(stderr, "%s: came out %dx%d, asked %dx%d\n", argv[i], s->w, s->h, w, h);
        if (IMG_SavePNG(s, argv[i + 3]) != 0) {
            fprintf(stderr, "%s: %s\n", argv[i + 3], IMG_GetError());
            failures++;
        }
        SDL_FreeSurface(s);
    }
    return failures ? 1 : 0;
}
