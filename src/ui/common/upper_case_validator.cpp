/*
 * Upper-cases each edit in place and accepts every input unconditionally.
 */
#include "ui/common/upper_case_validator.h"

namespace ui {

QValidator::State UpperCaseValidator::validate(QString& input, int&) const {
    input = input.toUpper();
    return Acceptable;
}

}  // namespace ui
