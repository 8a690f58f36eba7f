// Where a window opens and what it remembers of its place: the one reading and the
// one writing of the stored window boxes, and the centring of a new window.
#pragma once

#include <QRect>
#include <optional>

#include "app/globals.h"

class QWidget;

namespace ui {

// The window's remembered place (left, top, width, height from its stored
// top-left-height-width box) when G_RememberWindowPositions is on and the box
// holds a height; nothing otherwise, and the window keeps its first place.
std::optional<QRect> rememberedPlace(const Globals::TLHW& box);

// How much of its box an opening window takes: the top-left corner only, the
// corner and the height (the width stays the window's own), or all four.
enum class BoxUse { Corner, CornerAndHeight, Whole };

// A box is the window's content area (inside any frame the window manager adds),
// in screen coordinates: what the window stores when it closes and what it is put
// back to when it opens, so a window reopens exactly where it was closed, framed or
// not, shown yet or not. Sizes stay within the window's minimum and maximum.
// Applies the remembered place, when there is one, and says whether it did.
bool applyRememberedBox(QWidget* window, const Globals::TLHW& box, BoxUse use);
// The window's box as it stands now.
Globals::TLHW windowBox(const QWidget* window);

// Centres a new top-level window over the window in front (or the screen when none
// is), never past the screen's edges.
void centreOverFrontWindow(QWidget* window);

}  // namespace ui
