// Registry of the open entry and edit forms, by kind.
#include "membership/qso_form.h"

namespace membership {

namespace {
QsoForm* g_entryForm = nullptr;
QsoForm* g_editForm = nullptr;
}  // namespace

void registerQsoForm(FormKind kind, QsoForm* form) {
    (kind == FormKind::LogEntry ? g_entryForm : g_editForm) = form;
}

QsoForm* registeredQsoForm(FormKind kind) { return kind == FormKind::LogEntry ? g_entryForm : g_editForm; }

FormKind formKindForFreq(const QString& formName) {
    return formName.compare(QLatin1String("LogEntry"), Qt::CaseInsensitive) == 0 ? FormKind::LogEntry
                                                                                  : FormKind::LogEdit;
}

}  // namespace membership
