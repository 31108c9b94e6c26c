#pragma once
// File names: the form's base name, absolute paths, and where bare INI file names live.

#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/file_system.h"

namespace pw {

// The path cut before the first "." of its file name (after the last "/" or "\"); the whole
// path when the file name holds no ".". A point in a folder name does not count.
std::string CutAtFirstPoint(std::string_view path);
// The first of base+suffix that exists in files, trying the suffixes in order; base+suffixes[0]
// when none does.
std::string FirstExisting(const FileSystem& files, const std::string& base,
                          const std::vector<std::string>& suffixes);
bool HasDirectoryPart(std::string_view fileName);
std::string MakeAbsolute(std::string_view path);  // against the current directory
std::string DirectoryOf(std::string_view path);   // without the trailing separator
std::string JoinPath(std::string_view dir, std::string_view name);
// Compares as the file system compares names (case-sensitive here, ignoring case on Windows),
// after making both absolute.
bool SameFile(std::string_view a, std::string_view b);

// Where a bare INI file name is: the first of env's INI folders that holds it, else the first
// folder (where a write would create it). A name with a directory part is made absolute and
// taken as it is.
std::string LocateIniFile(const Environment& env, std::string_view fileName);
// The usual INI folders, in order. On Windows the Windows directory; elsewhere
// $XDG_CONFIG_HOME/panelwright (default ~/.config/panelwright) and, when the file is not there,
// the shipped data folders.
std::vector<std::string> IniSearchFolders();
// The user's own configuration folder, where the desktop program keeps what it remembers:
// $XDG_CONFIG_HOME/panelwright (default ~/.config/panelwright), %APPDATA%\Panelwright on
// Windows; empty when neither can be told.
std::string UserConfigFolder();

// The folders of the shipped data, in order: data/ beside the executable (a build), then
// share/panelwright of the installation the executable belongs to, found from the executable's
// own place so that a staged or moved installation finds its own. None on Windows.
std::vector<std::string> ShippedDataFolders();
// The first of env's shipped data folders that holds a file of that name; empty when none does.
std::string LocateShippedFile(const Environment& env, std::string_view fileName);

}  // namespace pw
