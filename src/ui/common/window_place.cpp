#include "ui/common/window_place.h"

namespace ui {

std::optional<QRect> rememberedPlace(const Globals::TLHW& box) {
    if (!Globals::G_RememberWindowPositions || box.size() < 4 || box[2] < 1) return std::nullopt;
    return QRect(static_cast<int>(box[1]), static_cast<int>(box[0]), static_cast<int>(box[3]),
                 static_cast<int>(box[2]));
}

}  // namespace ui
