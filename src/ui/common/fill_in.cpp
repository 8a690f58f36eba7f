/*
 * Decides how auto-fill treats fields that already hold text, then writes values by that decision.
 * chooseFillMode is asked once over a whole group of target fields, and its answer is passed to
 * fill for each field in the group.
 */
#include "ui/common/fill_in.h"

#include <QLineEdit>

#include "platform/prompts.h"

namespace ui {

FillMode chooseFillMode(const QVector<QLineEdit*>& targets) {
    bool anyText = false;
    for (QLineEdit* t : targets)
        if (!t->text().isEmpty()) anyText = true;
    if (!anyText) return FillMode::Overwrite;
    platform::Prompt p;
    p.title = QStringLiteral("Select Fill-In Option");
    p.icon = platform::Icon::Question;
    p.text = QStringLiteral("Some Auto-Fill Fields are Non-Blank");
    p.explanation = QStringLiteral("You can Overwrite ALL Fields, Fill-In Blank Fields, or Leave ALL As-Is");
    p.buttons = {QStringLiteral("Overwrite All"), QStringLiteral("Fill-In Blanks"), QStringLiteral("Leave As-Is")};
    p.defaultButton = 0;
    p.cancelButton = 2;
    const int chosen = platform::ask(p);
    // Index 0 overwrites and 1 fills blanks; 2, or any other value the prompt returns, leaves
    // every field as it is.
    return chosen == 0 ? FillMode::Overwrite : chosen == 1 ? FillMode::FillIn : FillMode::Leave;
}

void fill(QLineEdit* target, const QString& value, FillMode mode) {
    if (mode == FillMode::Overwrite || (mode == FillMode::FillIn && target->text().isEmpty())) target->setText(value);
}

}  // namespace ui
