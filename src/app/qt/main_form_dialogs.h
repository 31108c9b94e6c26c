#pragma once
// The main window's four file dialogs.

#include "app/qt/dialog_provider.h"

namespace pw {

inline constexpr FileDialogSetup kODlg{
    "ODlg",
    "Select Source File",
    "Form Files|*.dfm|Source Files|*.pas|Delphi Files|*.dfm;*.pas|All Files |*.*",
    "dfm",
    "",
    FileDialogSetup::Mode::OpenExisting};

inline constexpr FileDialogSetup kPODlg{
    "PODlg", "Select Project...",           "Panelwright Projects|*.pwp|All Files|*.*", "pwp",
    ".",     FileDialogSetup::Mode::OpenAny};

inline constexpr FileDialogSetup kPSDlg{
    "PSDlg", "Save Component Project...", "Panelwright Projects|*.pwp|All Files|*.*", "pwp",
    ".",     FileDialogSetup::Mode::Save};

inline constexpr FileDialogSetup kSVC{
    "SVC", "Saving Generated Code as...", "Delphi Units|*.pas|All Files|*.*", ".pas",
    "",    FileDialogSetup::Mode::Save};

}  // namespace pw
