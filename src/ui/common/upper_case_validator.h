// A text-field filter that shows every letter in upper case as it is typed.
#pragma once

#include <QValidator>

namespace ui {

// Letters become capitals the moment they are typed or pasted; the cursor stays
// where it was and every text is accepted.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

}  // namespace ui
