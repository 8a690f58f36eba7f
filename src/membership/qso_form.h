// The contact form as the field rules see it: the named fields' text, their
// valid/invalid marking and the commit button, without any widget class.
// The log entry and log edit windows implement QsoForm and register themselves.
#pragma once

#include <QColor>
#include <QString>

namespace membership {

// The fields the form gate and the frequency rule read or write.
enum class QsoField { Call, Date, TimeOff, Time, Freq, Band, TxPwr, RxPwr, GridSquare };

// Background of a field that failed its test, and of one that passed.
inline const QColor kInvalidFieldColor{255, 159, 159};
inline const QColor kValidFieldColor{255, 255, 255};

class QsoForm {
public:
    virtual ~QsoForm() = default;

    virtual QString fieldText(QsoField field) const = 0;
    virtual void setFieldText(QsoField field, const QString& text) = 0;
    // Paints the field's background (kInvalidFieldColor or kValidFieldColor).
    virtual void setFieldBackground(QsoField field, const QColor& color) = 0;
    // Log It in the entry form, Save Changes in the edit form.
    virtual void setCommitEnabled(bool enabled) = 0;
    // Whether the commit button is the window's default button (Enter presses it).
    // The gate calls it for the entry form only; the edit form may ignore it.
    virtual void setCommitDefault(bool isDefault) = 0;
};

enum class FormKind { LogEntry, LogEdit };

// The window of each kind registers its form while it is open (nullptr when it
// closes), so that Globals::OkayToLog("LogEntry") and Globals::Valid_Freq reach
// it by name without ever creating a window.
void registerQsoForm(FormKind kind, QsoForm* form);
QsoForm* registeredQsoForm(FormKind kind);

// "LogEntry" in any letter case names the entry form; every other name the edit form.
FormKind formKindForFreq(const QString& formName);

}  // namespace membership
