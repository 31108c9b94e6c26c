#pragma once
// The main window's four file dialogs.

#include "app/qt/dialog_provider.h"

namespace pw {

inline constexpr FileDialogSpec kODlg{
    "ODlg", "Select Source File",
    "Form Files|*.dfm|Source Files|*.pas|Delphi Files|*.dfm;*.pas|All Files |*.*",
    "dfm", "", FileDialogSpec::Mode::OpenExisting};

inline constexpr FileDialogSpec kPODlg{"PODlg", "Select Project...",
                                       "Panelwright Projects|*.pwp|All Files|*.*", "pwp", ".",
                                       FileDialogSpec::Mode::OpenAny};

inline constexpr FileDialogSpec kPSDlg{"PSDlg", "Save Component Project...",
                                       "Panelwright Projects|*.pwp|All Files|*.*", "pwp", ".",
                                       FileDialogSpec::Mode::Save};

inline constexpr FileDialogSpec kSVC{"SVC", "Saving Generated Code as...",
                                     "Delphi Units|*.pas|All Files|*.*", ".pas", "",
                                     FileDialogSpec::Mode::Save};

}  // namespace pw
