#pragma once
// What the core reaches outside itself through, handed in by the front ends: the files, the
// folders in which a bare INI file name is looked up, and those of the shipped data. Tests hand
// in files in memory and folders of their own.

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pw {

struct Environment {
  FileSystem* files = nullptr;  // never null in use
  std::vector<std::string> iniFolders = {};
  std::vector<std::string> shippedFolders = {};
};

// The real file system and the usual folders (IniSearchFolders, ShippedDataFolders).
Environment RealEnvironment();

}  // namespace pw
