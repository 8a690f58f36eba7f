// Modal dialogs through QDialog::exec, with the test seam.
#include "platform/modal.h"

#include <QDialog>

namespace platform {
namespace {
ModalRunner& modalRunner() {
    static ModalRunner r;
    return r;
}
}  // namespace

void setModalRunner(ModalRunner runner) { modalRunner() = std::move(runner); }

void runModal(QDialog& dialog) {
    if (modalRunner()) modalRunner()(dialog);
    else dialog.exec();
}

}  // namespace platform
