// The named colours every screen shares. A colour used by one screen only is
// written as numbers where that screen draws it.
#pragma once

namespace game {

struct Colour {
  float r, g, b, a;
};

// Where a colour has no fixed opacity the drawer gives its own; text is
// always drawn opaque.
constexpr Colour ClearColour{0.02f, 0.025f, 0.05f, 1.0f};
constexpr Colour Veil{0.01f, 0.02f, 0.05f, 0.78f};
constexpr Colour Gold{0.96f, 0.72f, 0.25f, 1.0f};
constexpr Colour GoldOutline{1.0f, 0.79f, 0.26f, 1.0f};
constexpr Colour NightPanel{0.02f, 0.06f, 0.10f, 0.98f};
constexpr Colour PanelTeal{0.04f, 0.20f, 0.27f, 1.0f};
constexpr Colour Teal{0.40f, 0.94f, 0.90f, 1.0f};
constexpr Colour CardFill{0.03f, 0.10f, 0.15f, 0.96f};
constexpr Colour CardFillLit{0.03f, 0.20f, 0.27f, 0.96f};
constexpr Colour CardEdge{0.34f, 0.48f, 0.54f, 1.0f};
constexpr Colour Crimson{0.56f, 0.12f, 0.28f, 1.0f};
constexpr Colour Cream{0.98f, 0.90f, 0.72f, 1.0f};
constexpr Colour TitleCream{0.96f, 0.90f, 0.72f, 1.0f};
constexpr Colour InkBrown{0.29f, 0.19f, 0.16f, 1.0f};
constexpr Colour Warm{0.98f, 0.82f, 0.56f, 1.0f};
constexpr Colour Mint{0.70f, 0.96f, 0.92f, 1.0f};
constexpr Colour PaleMint{0.72f, 0.96f, 0.93f, 1.0f};
constexpr Colour Frost{0.88f, 0.95f, 0.96f, 1.0f};
constexpr Colour LockedGrey{0.52f, 0.62f, 0.68f, 1.0f};
constexpr Colour Alert{0.98f, 0.42f, 0.30f, 1.0f};
constexpr Colour Sky{0.35f, 0.82f, 1.0f, 1.0f};

}  // namespace game
