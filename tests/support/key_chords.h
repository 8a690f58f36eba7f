// Key chords pressed in a contact form's text field as an X server delivers them (the
// key, its modifiers and the text it types: Ctrl+C types character 3), and a check that
// Return and Enter move on while the editing chords keep their meaning in the field.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace keychords {

struct Chord {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;         // what the key types
    bool selectFirst;     // the field's whole text is selected before the chord
    bool movesOn;         // the focus goes on to the form's next field
    const char* after;    // the field's text afterwards
    const char* clipboard;
};

// The field starts as "W1AW" (its last letter typed, so there is an edit to undo) and
// the clipboard holds "K9XYZ".
inline const std::vector<Chord>& chords() {
    static const std::vector<Chord> table{
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false, true, "W1AW", "K9XYZ"},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"), false, true, "W1AW", "K9XYZ"},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, QString(QChar(3)), true, false, "W1AW", "W1AW"},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, QString(QChar(24)), true, false, "", "W1AW"},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), true, false, "K9XYZ", "K9XYZ"},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QString(QChar(1)), false, false, "W1AW", "K9XYZ"},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)), false, false, "W1A", "K9XYZ"},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r"), false, false, "W1AW", "K9XYZ"},
        {"Ctrl+I", Qt::Key_I, Qt::ControlModifier, QStringLiteral("\t"), false, false, "W1AW", "K9XYZ"},
    };
    return table;
}

// Presses every chord in `field` and checks where the focus went, the field's text
// and the clipboard; `next` is the field that Return and Enter lead to.
inline void checkChords(QLineEdit* field, QWidget* next) {
    for (const Chord& c : chords()) {
        SCOPED_TRACE(testing::Message() << field->objectName().toStdString() << " " << c.name);
        field->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), field);
        field->setText(QStringLiteral("W1A"));
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_W, QStringLiteral("W"), Qt::ShiftModifier);
        ASSERT_EQ(field->text(), QStringLiteral("W1AW"));
        if (c.selectFirst) field->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("K9XYZ"));

        QTest::sendKeyEvent(QTest::Click, field, c.key, c.text, c.mods);
        QCoreApplication::processEvents();

        EXPECT_EQ(QApplication::focusWidget(), c.movesOn ? next : field);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.clipboard));
        if (c.key == Qt::Key_A) {
            EXPECT_EQ(field->selectedText(), QStringLiteral("W1AW"));
        }
    }
}

}  // namespace keychords
