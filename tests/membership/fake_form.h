// A contact form held in plain values, for exercising the field rules and the gate.
#pragma once

#include <map>

#include "membership/qso_form.h"

namespace membership::testing {

class FakeForm : public QsoForm {
public:
    QString fieldText(QsoField f) const override {
        auto it = text.find(f);
        return it == text.end() ? QString() : it->second;
    }
    void setFieldText(QsoField f, const QString& t) override {
        text[f] = t;
        ++writes;
    }
    void setFieldBackground(QsoField f, const QColor& c) override { color[f] = c; }
    void setCommitEnabled(bool e) override { commitEnabled = e; }
    void setCommitDefault(bool d) override { commitDefault = d; }

    bool isRed(QsoField f) const {
        auto it = color.find(f);
        return it != color.end() && it->second == kInvalidFieldColor;
    }
    bool isWhite(QsoField f) const {
        auto it = color.find(f);
        return it != color.end() && it->second == kValidFieldColor;
    }
    bool painted(QsoField f) const { return color.count(f) != 0; }

    std::map<QsoField, QString> text;
    std::map<QsoField, QColor> color;
    bool commitEnabled = false;
    bool commitDefault = false;
    int writes = 0;
};

// Registers a form under a kind for the lifetime of the object.
class Registered {
public:
    Registered(FormKind kind, QsoForm* form) : kind_(kind) { registerQsoForm(kind, form); }
    ~Registered() { registerQsoForm(kind_, nullptr); }

private:
    FormKind kind_;
};

}  // namespace membership::testing
