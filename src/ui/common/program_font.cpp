/*
 * Applies the operator's chosen font family to one widget, keeping its size and other font
 * attributes.
 */
#include "ui/common/program_font.h"

#include <QFont>
#include <QWidget>

#include "app/globals.h"

namespace ui {

void applyProgramFont(QWidget* widget) {
    const QString& family = Globals::G_Font;
    if (family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) return;
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

}  // namespace ui
