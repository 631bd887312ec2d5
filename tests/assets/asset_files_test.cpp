// Checks the shipped asset files the way the game's SDL backend opens them:
// sprites through SDL_image at the raster size the game asks for, sounds
// through SDL_mixer (dummy audio device), fonts through SDL_ttf.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = CORVELLAMONT_ASSETS_DIR;

struct SpriteCase {
  const char* path;
  int width;
  int height;
};

// Every sprite the game loads, with the raster size it requests.
const SpriteCase kSprites[] = {
    {"svg/bg_briefing_hybrid.svg", 360, 720},
    {"svg/bg_tier_selection.svg", 360, 720},
    {"ui/opening_command_chamber_v1/master.png", 360, 720},
    {"svg/logo_brevanth.svg", 256, 256},
    {"svg/ui_tier_card.svg", 88, 88},
    {"svg/ui_briefing_panel.svg", 304, 350},
    {"svg/ui_route_arrow.svg", 32, 32},
    {"characters/presentation_scamp_v1/master.png", 120, 120},
    {"characters/presentation_runner_v1/master.png", 86, 86},
    {"svg/ui_primary_button.svg", 304, 50},
    {"svg/ui_secondary_button.svg", 208, 100},
    {"characters/base_painted_v1/masters/piece_knight.png", 72, 72},
    {"svg/icon_move.svg", 96, 96},
    {"svg/fx_destination_dot.svg", 64, 64},
    {"characters/base_painted_v1/masters/creep_scamp.png", 64, 64},
    {"characters/base_painted_v1/masters/creep_runner.png", 64, 64},
    {"svg/fx_action_charge.svg", 96, 96},
    {"characters/base_painted_v1/masters/piece_king.png", 82, 82},
    {"svg/fx_guard_aura.svg", 136, 136},
    {"svg/fx_goal_aura.svg", 124, 124},
    {"svg/fx_move_trail.svg", 405, 27},
    {"characters/base_painted_v1/masters/piece_pawn.png", 64, 64},
    {"characters/base_painted_v1/masters/piece_bishop.png", 64, 64},
    {"characters/base_painted_v1/masters/piece_rook.png", 64, 64},
    {"characters/base_painted_v1/masters/piece_queen.png", 64, 64},
    {"characters/base_painted_v1/masters/creep_brute.png", 64, 64},
    {"characters/base_painted_v1/masters/creep_shield.png", 64, 64},
    {"characters/base_painted_v1/masters/creep_wisp.png", 64, 64},
    {"characters/base_painted_v1/masters/creep_boss_gambit.png", 112, 112},
    {"svg/icon_core_health.svg", 96, 96},
    {"svg/icon_settings.svg", 96, 96},
    {"svg/icon_speed.svg", 96, 96},
    {"svg/fx_selection_ring.svg", 128, 128},
    {"svg/bg_gameplay_hybrid.svg", 360, 720},
    {"svg/icon_cooldown_stopwatch.svg", 64, 64},
    {"svg/ui_bar_track.svg", 128, 16},
    {"svg/ui_bar_health.svg", 128, 16},
    {"svg/ui_bar_cooldown.svg", 128, 16},
    {"svg/ui_bar_energy.svg", 128, 16},
    {"svg/fx_powered_aura.svg", 148, 148},
    {"svg/fx_impact_preview.svg", 64, 64},
    {"svg/fx_attack_beam.svg", 360, 20},
    {"svg/fx_impact_burst.svg", 64, 64},
    {"svg/fx_target_reticle.svg", 124, 124},
    {"svg/ui_command_confirm.svg", 668, 192},
    {"svg/ui_gambit_overlay.svg", 348, 224},
    {"svg/ui_victory_overlay.svg", 334, 212},
    {"svg/ui_defeat_overlay.svg", 334, 212},
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Loads a sprite as the backend does: SVG rasterised at the size, PNG as stored,
// both converted to ARGB8888 so pixels can be read uniformly.
SurfacePtr load_sprite(const fs::path& file, int w, int h) {
  SDL_Surface* raw = nullptr;
  if (ends_with(file.string(), ".svg")) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (rw) {
      raw = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else {
    raw = IMG_Load(file.c_str());
  }
  if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return SurfacePtr(conv, SDL_FreeSurface);
}

struct Rgba {
  int r, g, b, a;
};

Rgba pixel(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), int(v >> 24)};
}

double luminance(const Rgba& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

int colour_distance(const Rgba& a, const Rgba& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SdlImage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0) << IMG_GetError();
  }
  static void TearDownTestSuite() {
    IMG_Quit();
    SDL_Quit();
  }
};

TEST_F(SdlImage, EverySpriteLoadsAtItsRasterSize) {
  ASSERT_EQ(std::size(kSprites), 48u);
  for (const auto& c : kSprites) {
    SCOPED_TRACE(c.path);
    const fs::path file = kAssets / c.path;
    ASSERT_TRUE(fs::exists(file));
    SurfacePtr s = load_sprite(file, c.width, c.height);
    ASSERT_TRUE(s) << IMG_GetError();
    if (ends_with(c.path, ".svg")) {
      EXPECT_EQ(s->w, c.width);
      EXPECT_EQ(s->h, c.height);
    } else {
      // painted sprites are rendered at their raster size or larger, same shape
      EXPECT_GE(s->w, c.width);
      EXPECT_GE(s->h, c.height);
      EXPECT_EQ(int64_t(s->w) * c.height, int64_t(s->h) * c.width);
    }
  }
}

// The SVG loader silently drops what it cannot draw; an image that comes out
// (nearly) empty is the usual sign of an unsupported construct.
TEST_F(SdlImage, EverySpriteDrawsSomethingVisible) {
  for (const auto& c : kSprites) {
    SCOPED_TRACE(c.path);
    SurfacePtr s = load_sprite(kAssets / c.path, c.width, c.height);
    ASSERT_TRUE(s);
    int64_t covered = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) covered += pixel(s.get(), x, y).a > 24;
    EXPECT_GT(covered, int64_t(s->w) * s->h / 20);
  }
}

TEST(SvgSources, StayWithinWhatTheGameLoaderDraws) {
  const char* forbidden[] = {"<text", "<filter",        "filter=", "class=",    "<style",   "<image", "<use",
                             "href=", "<foreignObject", "<mask",   "<clipPath", "<pattern", "@import"};
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kAssets / "svg")) {
    if (entry.path().extension() != ".svg") continue;
    ++count;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string text = read_text(entry.path());
    for (const char* f : forbidden) EXPECT_EQ(text.find(f), std::string::npos) << f;
  }
  EXPECT_EQ(count, 33);
}

TEST_F(SdlImage, OpaqueBackgroundsHaveNoHoles) {
  for (const char* path : {"svg/bg_gameplay_hybrid.svg", "ui/opening_command_chamber_v1/master.png"}) {
    SCOPED_TRACE(path);
    SurfacePtr s = load_sprite(kAssets / path, 360, 720);
    ASSERT_TRUE(s);
    int min_alpha = 255;
    for (int y = 0; y < s->h; y += 3)
      for (int x = 0; x < s->w; x += 3) min_alpha = std::min(min_alpha, pixel(s.get(), x, y).a);
    EXPECT_EQ(min_alpha, 255);
  }
}

// The match screen draws its board only through this image, so its squares
// must sit exactly on the cells the game uses: 42 units from (12, 112).
// The stopwatch lies over a resting piece for half a minute: its face stays
// open so the piece shows through, and only a dark plate behind the seconds
// (which the game centres on raster (32, 36)) is solid.
TEST_F(SdlImage, TheStopwatchFaceLetsThePieceShowAroundItsPlate) {
  SurfacePtr s = load_sprite(kAssets / "svg/icon_cooldown_stopwatch.svg", 64, 64);
  ASSERT_TRUE(s);
  int face = 0, solid_face = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double r = std::hypot(x + 0.5 - 32, y + 0.5 - 36);
      const bool plate = std::abs(x + 0.5 - 32) < 16 && std::abs(y + 0.5 - 36) < 9;
      if (r > 18 || plate) continue;
      ++face;
      solid_face += pixel(s.get(), x, y).a > 160;
    }
  }
  ASSERT_GT(face, 0);
  // Ticks and hands, not a filled dial.
  EXPECT_LT(solid_face, face / 4) << solid_face << " of " << face;
  // The seconds' plate is dark and solid enough for light digits on any square.
  for (const auto& [x, y] : {std::pair{25, 36}, {32, 36}, {39, 36}, {32, 32}, {32, 40}}) {
    const Rgba c = pixel(s.get(), x, y);
    EXPECT_GT(c.a, 160) << x << "," << y;
    EXPECT_LT(luminance(c), 60) << x << "," << y;
  }
}

TEST_F(SdlImage, GameplayBackgroundBoardMatchesTheCellGrid) {
  SurfacePtr s = load_sprite(kAssets / "svg/bg_gameplay_hybrid.svg", 360, 720);
  ASSERT_TRUE(s);
  const Rgba light = pixel(s.get(), 33, 133);
  const Rgba dark = pixel(s.get(), 33 + 42, 133);
  EXPECT_GT(luminance(light) - luminance(dark), 60.0);
  for (int r = 0; r < 8; ++r) {
    for (int f = 0; f < 8; ++f) {
      SCOPED_TRACE(::testing::Message() << "file " << f << " rank " << r);
      const bool is_light = (f + r) % 2 == 0;
      const Rgba want = is_light ? light : dark;
      // the whole middle of the cell, not only the centre point
      for (int dy = -12; dy <= 12; dy += 12)
        for (int dx = -12; dx <= 12; dx += 12)
          EXPECT_LE(colour_distance(pixel(s.get(), 33 + 42 * f + dx, 133 + 42 * r + dy), want), 12);
    }
  }
  // Two units either side of each 42-unit line the squares differ, so the
  // pattern changes on the line and not a pixel or two off it.
  for (int k = 1; k < 8; ++k) {
    SCOPED_TRACE(k);
    const int edge = 12 + 42 * k;
    const double left = luminance(pixel(s.get(), edge - 2, 133));
    const double right = luminance(pixel(s.get(), edge + 2, 133));
    const double above = luminance(pixel(s.get(), 33, edge - 2 + 100));
    const double below = luminance(pixel(s.get(), 33, edge + 2 + 100));
    EXPECT_GT(std::abs(left - right), 40.0);
    EXPECT_GT(std::abs(above - below), 40.0);
  }
  // Outside the cells the frame's mat is darker than either square.
  EXPECT_LT(luminance(pixel(s.get(), 8, 280)), luminance(dark));
  // Parchment bar at the top and the light HUD area under the board, darker strip at the foot.
  EXPECT_GT(luminance(pixel(s.get(), 180, 40)), 170.0);
  EXPECT_GT(luminance(pixel(s.get(), 180, 560)), 170.0);
  EXPECT_LT(luminance(pixel(s.get(), 180, 700)), 40.0);
}

// ---- Audio ----

struct SoundCase {
  const char* file;
  double min_seconds;
  double max_seconds;
};

const char* const kMusic = "audio/prepared_v1/corvellamont_command_chamber.mp3";

const SoundCase kSounds[] = {
    {"audio/prepared_v1/command_move.mp3", 0.1, 0.5}, {"audio/prepared_v1/enemy_ko.mp3", 0.1, 0.5},
    {"audio/prepared_v1/piece_lost.mp3", 0.3, 1.5},   {"audio/prepared_v1/pilgrim_powered.mp3", 0.7, 1.3},
    {"audio/prepared_v1/boss_arrival.mp3", 1.0, 2.0}, {"audio/prepared_v1/assault_resolved.mp3", 1.0, 3.5},
};

const char* const kBriefings[] = {
    "campaign_01_hold_the_king",     "campaign_02_forked_gate",     "campaign_03_pilgrim_road",
    "campaign_04_thin_line",         "campaign_05_command_rush",    "campaign_06_breach_doctrine",
    "campaign_07_gatebreaker",       "campaign_08_crosswinds",      "campaign_09_royal_march",
    "campaign_10_warded_squares",    "campaign_11_last_reserves",   "campaign_12_divided_purpose",
    "campaign_13_gambit_market",     "campaign_14_twin_engines",    "campaign_15_royal_relay",
    "campaign_16_command_famine",    "campaign_17_shifting_edge",   "campaign_18_fog_signals",
    "campaign_19_captured_strength", "campaign_20_checkmate_study", "campaign_21_grand_gambit",
};

// Sample rate from the first MPEG audio frame header (after any ID3v2 tag).
int mp3_sample_rate(const fs::path& file) {
  const std::string d = read_text(file);
  size_t i = 0;
  if (d.size() > 10 && d.compare(0, 3, "ID3") == 0) {
    const auto b = [&](size_t k) { return size_t(uint8_t(d[k])); };
    i = 10 + ((b(6) << 21) | (b(7) << 14) | (b(8) << 7) | b(9));
  }
  for (; i + 4 <= d.size(); ++i) {
    const uint8_t b0 = uint8_t(d[i]), b1 = uint8_t(d[i + 1]), b2 = uint8_t(d[i + 2]);
    if (b0 != 0xFF || (b1 & 0xE0) != 0xE0) continue;
    const int version = (b1 >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (b1 >> 1) & 3;
    const int rate_index = (b2 >> 2) & 3;
    if (version == 1 || layer == 0 || rate_index == 3 || (b2 >> 4) == 0xF) continue;
    static const int base[3] = {44100, 48000, 32000};
    return version == 3 ? base[rate_index] : version == 2 ? base[rate_index] / 2 : base[rate_index] / 4;
  }
  return 0;
}

// The mixer's device format: decoded chunks come out as interleaved S16 stereo at 48 kHz.
struct Decoded {
  std::vector<int16_t> samples;
  double seconds() const { return samples.size() / 2.0 / 48000.0; }
  int peak() const {
    int p = 0;
    for (int16_t v : samples) p = std::max(p, std::abs(int(v)));
    return p;
  }
  double rms(size_t first_frame, size_t frames) const {
    double acc = 0;
    for (size_t i = 2 * first_frame; i < 2 * (first_frame + frames); ++i)
      acc += double(samples[i]) * samples[i];
    return std::sqrt(acc / (2.0 * frames)) / 32768.0;
  }
};

class SdlMixer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 2048), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(rate, 48000);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(format, AUDIO_S16SYS);
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  static Decoded decode(const fs::path& file) {
    Decoded out;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return out;
    const auto* p = reinterpret_cast<const int16_t*>(chunk->abuf);
    out.samples.assign(p, p + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return out;
  }
};

TEST_F(SdlMixer, MusicStreamsAndLoopsWithoutAClick) {
  const fs::path file = kAssets / kMusic;
  Mix_Music* music = Mix_LoadMUS(file.c_str());
  ASSERT_NE(music, nullptr) << Mix_GetError();
  EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
  Mix_HaltMusic();
  Mix_FreeMusic(music);

  EXPECT_EQ(mp3_sample_rate(file), 48000);
  const Decoded d = decode(file);
  ASSERT_FALSE(d.samples.empty()) << Mix_GetError();
  EXPECT_GE(d.seconds(), 90.0);
  EXPECT_LE(d.seconds(), 180.0);
  EXPECT_LT(d.peak(), 32600) << "clipped";

  // The join: the last and first 10 ms are of like loudness, and the last
  // sample leads into the first without a jump.
  const size_t ten_ms = 480;
  const size_t frames = d.samples.size() / 2;
  const double head = d.rms(0, ten_ms);
  const double tail = d.rms(frames - ten_ms, ten_ms);
  EXPECT_LT(std::abs(head - tail), 0.02) << "head " << head << " tail " << tail;
  for (int ch = 0; ch < 2; ++ch) {
    const int jump = std::abs(int(d.samples[ch]) - int(d.samples[2 * (frames - 1) + ch]));
    EXPECT_LT(jump, 1600) << "channel " << ch;
  }
  // Audible, and well short of a wall of sound.
  const double whole = d.rms(0, frames);
  EXPECT_GT(whole, 0.02);
  EXPECT_LT(whole, 0.25);
}

TEST_F(SdlMixer, EventSoundsLoadAndKeepToTheirLengths) {
  for (const auto& c : kSounds) {
    SCOPED_TRACE(c.file);
    const fs::path file = kAssets / c.file;
    EXPECT_EQ(mp3_sample_rate(file), 48000);
    const Decoded d = decode(file);
    ASSERT_FALSE(d.samples.empty()) << Mix_GetError();
    EXPECT_GE(d.seconds(), c.min_seconds);
    EXPECT_LE(d.seconds(), c.max_seconds);
    EXPECT_LT(d.peak(), 32600) << "clipped";
    EXPECT_GT(d.peak(), 6000) << "too quiet to hear over the music";
  }
}

TEST_F(SdlMixer, BriefingsLoadAndLastEightToThirtySeconds) {
  for (const char* name : kBriefings) {
    SCOPED_TRACE(name);
    const fs::path file = kAssets / "audio/prepared_v1" / (std::string(name) + ".mp3");
    EXPECT_EQ(mp3_sample_rate(file), 48000);
    const Decoded d = decode(file);
    ASSERT_FALSE(d.samples.empty()) << Mix_GetError();
    EXPECT_GE(d.seconds(), 8.0);
    EXPECT_LE(d.seconds(), 30.0);
    EXPECT_LT(d.peak(), 32600) << "clipped";
    EXPECT_GT(d.rms(0, d.samples.size() / 2), 0.03) << "speech too quiet";
  }
}

// ---- Fonts (fetched by scripts/setup, not committed) ----

TEST(Fonts, BothFontsOpenAtTheSizesTheGameUses) {
  const fs::path bold = kAssets / "fonts/Nunito-Bold.ttf";
  const fs::path black = kAssets / "fonts/Nunito-Black.ttf";
  if (!fs::exists(bold) || !fs::exists(black)) GTEST_SKIP() << "fonts not fetched; run scripts/setup";
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::pair<fs::path, int> opens[] = {{bold, 13}, {bold, 16}, {bold, 18}, {black, 24}};
  for (const auto& [file, size] : opens) {
    SCOPED_TRACE(file.filename().string() + " " + std::to_string(size));
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, "CORVELLAMONT 0123456789", &w, &h), 0);
    EXPECT_GT(w, 0);
    EXPECT_GE(h, size);
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

// ---- Size ----

TEST(AssetTree, StaysUnderTwentyMegabytesWithoutTheFonts) {
  uintmax_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), kAssets);
    if (*rel.begin() == "fonts") continue;
    total += entry.file_size();
  }
  EXPECT_LT(total, uintmax_t(20) * 1000 * 1000);
}

}  // namespace
