// Modal message boxes over QMessageBox, with the scripted-responder seam for tests.
#include "platform/prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {
PromptResponder& responder() {
    static PromptResponder r;
    return r;
}

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Caution: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

void setPromptResponder(PromptResponder r) { responder() = std::move(r); }

// A set responder answers before anything else. Without a QApplication no box is shown, and the
// cancel index (or the default when there is none) is returned.
int ask(const Prompt& p) {
    if (responder()) return responder()(p);
    if (!qApp) return p.cancelButton >= 0 ? p.cancelButton : p.defaultButton;

    // An empty title is replaced by the application's display name.
    QMessageBox box(toQt(p.icon), p.title.isEmpty() ? QApplication::applicationDisplayName() : p.title,
                    p.text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setInformativeText(p.explanation);
    QList<QPushButton*> buttons;
    // A prompt with no captions still gets one "OK" button, at index 0.
    const QStringList captions = p.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : p.buttons;
    for (int i = 0; i < captions.size(); ++i) {
        // Only the cancel index gets RejectRole. Every other button accepts, so the chosen index,
        // not the role, carries the answer.
        const auto role = (i == p.cancelButton) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons << box.addButton(captions[i], role);
    }
    // Default and escape indexes outside the button list are ignored rather than set.
    if (p.defaultButton >= 0 && p.defaultButton < buttons.size()) box.setDefaultButton(buttons[p.defaultButton]);
    if (p.cancelButton >= 0 && p.cancelButton < buttons.size()) box.setEscapeButton(buttons[p.cancelButton]);
    box.exec();
    // When no button is recorded as clicked, indexOf gives -1 and the same fallback as the
    // no-application case applies.
    const int chosen = static_cast<int>(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
    if (chosen >= 0) return chosen;
    return p.cancelButton >= 0 ? p.cancelButton : p.defaultButton;
}

void message(const QString& text, Icon icon, const QString& title) {
    Prompt p;
    p.title = title;
    p.text = text;
    p.buttons = {QStringLiteral("OK")};
    p.icon = icon;
    ask(p);
}

// The OK caption is index 0 and the default; Escape answers index 1, so only index 0 gives true.
bool confirm(const QString& text, const QString& okCaption, const QString& cancelCaption, Icon icon,
             const QString& title, const QString& explanation) {
    Prompt p;
    p.title = title;
    p.text = text;
    p.explanation = explanation;
    p.buttons = {okCaption, cancelCaption};
    p.defaultButton = 0;
    p.cancelButton = 1;
    p.icon = icon;
    return ask(p) == 0;
}

}  // namespace platform
