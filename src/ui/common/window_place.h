// Where a window opens and what it remembers of its place: the one reading and the
// one writing of the stored window boxes, and the centring of a new window.
#pragma once

#include <QList>
#include <QPoint>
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
// A box that would leave the title bar out of reach (above the screen, as the
// boxes of older builds put it, or on a screen no longer there) is moved the least
// that brings the title bar back; the stored box itself is left as it is.
// Applies the remembered place, when there is one, and says whether it did.
bool applyRememberedBox(QWidget* window, const Globals::TLHW& box, BoxUse use);
// The window's box as it stands now.
Globals::TLHW windowBox(const QWidget* window);

// Centres a new top-level window as the operator sees it, frame and title bar
// included, over the frame of `parent` (over the screen when there is none),
// never past the screen's edges.
void centreOver(QWidget* window, const QWidget* parent);
// The same over the window in front.
void centreOverFrontWindow(QWidget* window);

// How much of a title bar's width must lie on a screen for the operator to take
// hold of it (all of it when the bar is narrower).
inline constexpr int kTitleBarGrip = 64;
// The top-left corner for a window frame that puts its title bar (the frame's top
// barHeight rows) in reach: the whole bar height and kTitleBarGrip of its width on
// one of the screen areas. The corner moves the least that does it (fewest pixels
// across and down), and stays when the bar is in reach already or there is no area.
QPoint titleBarInReach(const QRect& frame, int barHeight, const QList<QRect>& areas);

}  // namespace ui
