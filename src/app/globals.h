// Globals: the program's one module of process-wide state. Every G_ property is
// declared here with its initial value; each subsystem declares the routines it
// owns in namespace Globals in its own header (settings.h, logdb.h, ...).
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

struct sqlite3;

namespace Globals {

using Integer = std::int64_t;
using TLHW = QVector<Integer>;          // top, left, height, width; height 0 = never placed
using StringArray = QVector<QString>;
using IntegerArray = QVector<Integer>;
using BooleanArray = QVector<bool>;
using StringTable = QVector<QVector<QString>>;  // rows x columns
// File and folder references are held as full native paths; the empty text means none.
using FileRef = QString;
using FolderRef = QString;

inline TLHW emptyBox() { return TLHW{0, 0, 0, 0}; }

// --- Operator and contest settings (persisted) ---
inline QString G_My_Callsign;
inline QString G_My_TRELK_Nr;
inline QString G_Op_Callsign;
inline QString G_Contest_ID;
inline QString G_Default_RST_Rcvd;
inline QString G_Default_RST_Sent;
inline QString G_Default_TX_Pwr;
inline QString G_Key_Type;  // "Straight Key", "Semi-Automatic Bug", "Keyer/Keyboard" or ""

// --- Program options (persisted) ---
inline Integer G_Mbr_File_Reminder = 15;
inline Integer G_Max_Recent_Logs = 5;
inline Integer G_Read_Radio_Freq_Period = 15;
inline double G_GMT_Correction = 0.0;
inline QString G_Font = QStringLiteral("System");
inline bool G_CopyTRELKNrToComment = true;
inline bool G_RefillLogAfterWindowResize = false;
inline bool G_RememberWindowPositions = true;
inline bool G_AutoLog_Option = true;
inline bool G_QSY_Field_Auto_Clear = false;
inline bool G_List_Partial_Call_Matches = false;
inline bool G_Use_PC_Time = true;
inline bool G_TimeEndWhenLogged = false;

// --- Web addresses (persisted; defaults set by LoadGlobals) ---
inline QString G_Emberpoint_URL;
inline QString G_TRELK_ZipFile_URL;
inline QString G_QRZ_DB_URL;
// The built-in addresses: start-up's defaults and the URL editor's Restore Default.
inline const QString Default_Emberpoint_URL = QStringLiteral("http://www.trelk.org/emberpoint.php");
inline const QString Default_TRELK_ZipFile_URL = QStringLiteral("http://www.trelk.org/trelk.zip");
inline const QString Default_QRZ_DB_URL = QStringLiteral("http://www.qrz.com/db/");

// --- Radio configurations: element k of each array is configuration k; element 0 holds none ---
inline StringArray G_Radio_Config_Name{QString()};
inline StringArray G_Radio_Connected{QString()};
inline StringArray G_Radio_Model_Name{QString()};
inline IntegerArray G_Radio_Model_Number{0};
inline IntegerArray G_Radio_Protocol{0};
inline StringArray G_Radio_CommPort{QString()};
inline StringArray G_Radio_BaudRate{QString()};
inline StringArray G_Radio_CIVPort{QString()};
inline StringArray G_Radio_Parity{QString()};
inline StringArray G_Radio_Stop_Bits{QString()};
inline BooleanArray G_Radio_CTS_FC{false};
inline BooleanArray G_Radio_DTR_FC{false};
inline BooleanArray G_Radio_XonXoff{false};
inline BooleanArray G_Radio_DTR_On{false};
inline BooleanArray G_Radio_RTS_On{false};

// --- Radio state (not persisted) ---
inline Integer G_Radio_Setups_Count = 0;
inline Integer G_Radio_Current_Config_Nr = 0;  // 0 = none
inline StringTable G_Radio_Info;               // row 0 column names, rows 1..58 models
inline Integer G_Radio_Info_Count = 0;
inline bool G_Radio_PortOpen = false;
inline QString G_Radio_RecvBuffer;

// --- Window boxes (persisted) ---
inline TLHW G_Main_TLHW = emptyBox();
inline TLHW G_LogEntry_TLHW = emptyBox();
inline TLHW G_LogEdit_TLHW = emptyBox();
inline TLHW G_NotesWindow_TLHW = emptyBox();
inline TLHW G_ProgramOptions_TLHW = emptyBox();
inline TLHW G_RadioSetup_TLHW = emptyBox();
inline TLHW G_SPCDetails_TLHW = emptyBox();
inline TLHW G_QSOTimer_TLHW = emptyBox();

// --- Log list ---
inline StringArray G_LogListColumnLabels;
inline IntegerArray G_LogListColumnDefaultWidths;
inline QString G_LogListColumnWidths;
inline Integer G_Row_Count = 0;

// --- Files, folders and database connections ---
inline FolderRef G_App_Parent;
inline const QString G_Ini_File_Name = QStringLiteral("TRELK Brindlewatch.ini");
inline FileRef G_Log_File;
inline QString G_Log_File_Name;
inline sqlite3* G_Log_DB = nullptr;
inline const QString G_Log_DB_File_Name = QStringLiteral("LogFileDB.rsd");
inline FileRef G_Log_DB_File;
inline FolderRef G_Backup_Dir;
// Whether this run has set up the "Backups" folder (on its first backup
// request): G_Backup_Dir alone cannot tell, as it stays none when a file blocks
// the folder's name and that is said only once.
inline bool G_Backup_Dir_Set_Up = false;
inline const QString G_Mbr_DAT_FileName = QStringLiteral("TRELK.dat");
inline const QString G_TRELKData_DB_FileName = QStringLiteral("TRELKData_DB.sql");
inline sqlite3* G_TRELKData_DB = nullptr;

// --- Open log's counters and flags ---
inline bool G_Log_DB_Changed = false;
inline Integer G_Log_DB_DB_Key = 0;
inline Integer G_Edit_Row_DB_Key = 0;
inline Integer G_Max_Mbr_Nr = 0;
inline double G_Bonus_Mult = 0.0;

// --- Window-open markers and the notes hand-over ---
inline bool G_LogEntry_Window_Open = false;
inline bool G_LogEdit_Window_Open = false;
inline bool G_SPCDetails_Window_Open = false;
inline bool G_RadioSetup_Window_Open = false;
inline bool G_Program_Options_Window_Open = false;
inline QString G_Notes_Window_Open;  // "LogEntry", "LogEdit" or "" when closed
inline QString G_Notes_Callsign;
inline QString G_Notes_TRELK;

// --- Fixed tables and build texts (filled once by LoadGlobals) ---
inline StringArray G_US_SPCs;
inline StringArray G_Can_SPCs;
inline QString G_US_SPC_Str;
inline QString G_Can_SPC_Str;
inline StringArray G_QZ_Calls;
inline QString G_Version;
inline QString G_Build_Date;
inline QString G_Compiler_Version;

// Puts every property back to its initial value (tests start from a clean state).
void ResetToInitialValues();

}  // namespace Globals
