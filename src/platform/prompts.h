// Message boxes and questions: every text the program shows the user in a modal
// box goes through here, so tests can script the answers and record the texts.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

enum class Icon { None, Information, Caution, Stop, Question };

// One box as the program asked for it.
struct Prompt {
    QString title;        // window title; may be empty
    QString text;         // the main message
    QString explanation;  // secondary text under it; may be empty
    QStringList buttons;  // captions, left to right as the program lists them
    int defaultButton = 0;
    int cancelButton = -1;  // index answered by Escape or closing the box; -1 = none
    Icon icon = Icon::None;
};

// Shows a modal box with a single "OK" button.
void message(const QString& text, Icon icon = Icon::None, const QString& title = {});

// Shows a modal box with the given buttons; returns the index of the chosen one
// (the cancel button's index when the box is closed without a choice).
int ask(const Prompt& prompt);

// Convenience for the common OK/Cancel and Yes/No questions: true for OK / Yes.
bool confirm(const QString& text, const QString& okCaption = QStringLiteral("OK"),
             const QString& cancelCaption = QStringLiteral("Cancel"),
             Icon icon = Icon::Caution, const QString& title = {},
             const QString& explanation = {});

// Test seam: while set, every box goes to the responder instead of the screen;
// message() boxes reach it with buttons {"OK"} and their answer is ignored.
using PromptResponder = std::function<int(const Prompt&)>;
void setPromptResponder(PromptResponder responder);

}  // namespace platform
