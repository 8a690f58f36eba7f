// Where a window opens when the operator has the program remember window positions.
#pragma once

#include <QRect>
#include <optional>

#include "app/globals.h"

namespace ui {

// The window's remembered place (left, top, width, height from its stored
// top-left-height-width box) when G_RememberWindowPositions is on and the box
// holds a height; nothing otherwise, and the window keeps its first place.
std::optional<QRect> rememberedPlace(const Globals::TLHW& box);

}  // namespace ui
