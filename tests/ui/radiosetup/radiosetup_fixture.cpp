// Fixture of the radio setup window tests.
#include "radiosetup_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>

#include "platform/modal.h"
#include "radio/radio_link.h"
#include "radio/radio_models.h"
#include "ui/radiosetup/naming_dialogs.h"

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void RadioSetupTest::SetUp() {
    Globals::LoadRadioInfo();
    radio::RadioLink::instance().resetForTests();
    // Stands in for running a dialog modally. Any dialog that is not a NamingDialog is closed at
    // once. A naming dialog is given the queued names one at a time until a save sticks, and is
    // cancelled if the queue empties first. For example, with names {"A", "B"}: if saving "A"
    // leaves saved false, "B" is typed and saved. Names left over stay queued for the next naming
    // dialog.
    platform::setModalRunner([this](QDialog& dialog) {
        auto* naming = qobject_cast<radiosetup::NamingDialog*>(&dialog);
        if (!naming) {
            dialog.close();
            return;
        }
        while (!naming->saved && !names_.empty()) {
            naming->ConfigName->setText(names_.front());
            names_.pop_front();
            naming->SaveName_Action();
        }
        if (!naming->saved) naming->Cancel_Action();
    });
}

void RadioSetupTest::TearDown() {
    // The window is closed and its deletion flushed first, so the modal runner and radio link are
    // reset only after it is gone.
    closeWindow();
    platform::setModalRunner(nullptr);
    radio::RadioLink::instance().resetForTests();
    // The port flag is cleared so the next test does not start with a port marked open.
    Globals::G_Radio_PortOpen = false;
}

radiosetup::RadioSetup* RadioSetupTest::openWindow() {
    // The global open flag is raised before RadioSetup() builds the window. The fixture keeps the
    // returned pointer so that TearDown can close it.
    Globals::G_RadioSetup_Window_Open = true;
    window = RadioSetup();
    return window;
}

void RadioSetupTest::closeWindow() {
    if (window) window->close();
    window = nullptr;
    // The pointer is dropped before flushing, so nothing reaches a window that deleteLater has
    // just destroyed.
    flushDeletes();
}

// Fills in a config with the model's own defaults. The model row comes from findModelRow, and
// protocol, CI-V address and stop bits are read from that row. The baud rate is the first one
// listed for the model.
radiosetup::ConfigValues RadioSetupTest::config(const QString& name, const QString& model, const QString& port) {
    radiosetup::ConfigValues v;
    v.name = name;
    v.connected = "NO";
    v.modelName = model;
    v.modelNumber = radio::findModelRow(model);
    v.protocol = radio::protocolOfRow(v.modelNumber);
    v.commPort = port;
    v.baudRate = radio::modelBaudRates(v.modelNumber).value(0);
    v.civPort = radio::radioInfoCell(v.modelNumber, radio::ColCIV);
    v.parity = "None";
    v.stopBits = radio::radioInfoCell(v.modelNumber, radio::ColStopBits);
    return v;
}

QString RadioSetupTest::iniText() const {
    QFile f(folder.file(Globals::G_Ini_File_Name));
    // An unreadable or absent settings file yields an empty string rather than a failure.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
