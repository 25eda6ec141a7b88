#include "node_windows/file/known_folder.h"

#include "veru/exception/hresult_exception.h"

#include <shlobj.h>


namespace
{


   // Folder queries read this many UTF-16 units, the NUL included.
   constexpr int KNOWN_FOLDER_TEXT_UNITS = 2080;


} // namespace


namespace veru_windows
{


   ::file::path known_folder_path(const GUID & knownfolderid)
   {

      PWSTR pwsz = nullptr;

      auto hresult = ::SHGetKnownFolderPath(knownfolderid, 0, nullptr, &pwsz);

      if (FAILED(hresult))
      {

         ::CoTaskMemFree(pwsz);

         throw ::hresult_exception((int) hresult);

      }

      ::string str(pwsz);

      ::CoTaskMemFree(pwsz);

      return ::file::path(str);

   }


   bool special_folder_path(::file::path & path, int iCsidl, bool bCreate)
   {

      wchar_t wsz[KNOWN_FOLDER_TEXT_UNITS] = {};

      if (!::SHGetSpecialFolderPathW(nullptr, wsz, iCsidl, bCreate ? TRUE : FALSE))
      {

         path = ::file::path();

         return false;

      }

      path = ::file::path(::string(wsz));

      return true;

   }


} // namespace veru_windows
