#pragma once


#include "veru/file/path.h"

#include <windows.h>


namespace veru_windows
{


   // SHGetKnownFolderPath; a failing result raises hresult_exception with it.
   ::file::path known_folder_path(const GUID & knownfolderid);

   // SHGetSpecialFolderPathW; the empty path and false when the call fails.
   bool special_folder_path(::file::path & path, int iCsidl, bool bCreate);


} // namespace veru_windows
