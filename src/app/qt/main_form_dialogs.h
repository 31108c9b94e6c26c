#pragma once
// The main window's four file dialogs.

#include "app/qt/dialog_provider.h"

namespace pw {

inline constexpr FileDialogSetup kODlg{
    "ODlg",
    "Select Source File",
    // Lazarus's forms and text forms open as Delphi's binary ones do.
    "Form Files|*.dfm;*.lfm|Source Files|*.pas|Delphi Files|*.dfm;*.pas|Lazarus Files|*.lfm;*.pas|"
    "All Files |*.*",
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
