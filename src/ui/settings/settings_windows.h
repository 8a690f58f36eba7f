// How the rest of the program opens the settings and membership windows. Each
// window exists at most once; its accessor, named like its class, returns the
// open one or creates it. As with Main(), write `class ProgramOptions&` for the
// type outside the class and ProgramOptions() for the window.
#pragma once

class ProgramOptions;
class UpdateMembershipData;
class SetGMTCorrectionFactor;
class URL_Editor;
class About;

// The open window, or a new one (which runs its Open handlers, and for the
// program options window and the about box also shows itself).
class ProgramOptions& ProgramOptions();
class UpdateMembershipData& UpdateMembershipData();
class SetGMTCorrectionFactor& SetGMTCorrectionFactor();
class URL_Editor& URL_Editor();
class About& About();

namespace settings {

// "Set Program Options" (Options menu): sets G_Program_Options_Window_Open,
// finds the program options window or creates it, shows it and brings it to
// the front. A window already open keeps the snapshot it took when it opened.
void showProgramOptions();

// Main window shut-down: closes the program options window when it is open (its
// Close handler stores its box in G_ProgramOptions_TLHW and clears
// G_Program_Options_Window_Open); does nothing otherwise.
void closeProgramOptions();

// "Update Membership Data" (Options menu), a press on Main_Label_MemberCount,
// and the options window's "Update Membership Data" button.
void showUpdateMembershipData();

// "Set GMT Correction Factor" (Tools menu).
void showGMTCorrection();

// "URL Editor" (Tools menu).
void showURLEditor();

// "About TRELK Brindlewatch" (Help menu).
void showAbout();

}  // namespace settings
