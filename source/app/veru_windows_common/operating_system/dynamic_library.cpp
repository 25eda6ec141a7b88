#include "veru_windows_common/operating_system/dynamic_library.h"

#include "veru/exception/exception.h"
#include "veru/exception/last_error.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/exception/throw_exception.h"
#include "veru/file/path.h"
#include "veru/operating_system/folder.h"
#include "veru/operating_system/library_file_name.h"
#include "veru/platform/library_name.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"

#include <windows.h>


namespace
{


   constexpr DWORD MODULE_PATH_LIMIT = 0x1000000;


   // The program's folder for the library, the system folder for what it imports.
   constexpr DWORD LIBRARY_SEARCH_FLAGS = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;


   bool file_exists(const ::scoped_string & scopedstrPath)
   {

      auto wstrPath = ::wide_path::from_utf8_normalized(::string(scopedstrPath).c_str());

      return ::GetFileAttributesW(wstrPath.c_str()) != INVALID_FILE_ATTRIBUTES;

   }


   // A final path component without a '.' names a ".dll".
   ::string module_file_name(const ::scoped_string & scopedstrName)
   {

      ::file::path path(scopedstrName);

      auto strLast = path.name();

      for (auto p = strLast.c_str(); *p; p++)
      {

         if (*p == '.')
         {

            return path;

         }

      }

      return path + ".dll";

   }


   HMODULE load_library(const ::wstring & wstrPath, unsigned int & uError)
   {

      auto hmodule = ::LoadLibraryExW(wstrPath.c_str(), nullptr, LIBRARY_SEARCH_FLAGS);

      uError = hmodule ? 0 : (unsigned int) ::GetLastError();

      return hmodule;

   }


   // One try of the path, plainly or with the long-path prefix; strTried names what was tried.
   // A fault while converting the path or inside the try is a failed try.
   HMODULE try_load_library(const ::file::path & path, bool bLongPath, ::string & strTried, unsigned int & uError)
   {

      strTried = bLongPath ? "\\\\?\\" + path : ::string(path);

      try
      {

         auto wstrPath = ::wide_path::from_utf8_normalized(path.c_str());

         if (bLongPath)
         {

            wstrPath = ::veru_windows_common::long_path_within_system_length(wstrPath);

            if (wstrPath.is_empty())
            {

               uError = ERROR_FILENAME_EXCED_RANGE;

               return nullptr;

            }

            strTried = ::string(wstrPath.c_str());

         }

         return load_library(wstrPath, uError);

      }
      catch (...)
      {

         uError = (unsigned int) ::GetLastError();

         return nullptr;

      }

   }


} // namespace


namespace operating_system
{


   ::operating_system::dynamic_library * new_dynamic_library()
   {

      return new ::windows::dynamic_library();

   }


} // namespace operating_system


namespace windows
{


   ::file::path dynamic_library::module_path(void * hmodule)
   {

      for (DWORD dwSize = 128; dwSize < MODULE_PATH_LIMIT; dwSize *= 2)
      {

         ::wstring wstr;

         auto pwsz = wstr.get_buffer(dwSize);

         auto dwLength = ::GetModuleFileNameW((HMODULE) hmodule, pwsz, dwSize);

         if (dwLength == 0)
         {

            ::throw_windows_last_error({}, 0);

         }

         if (dwLength < dwSize)
         {

            // The native text as the system gives it.
            return ::file::path(::string(pwsz, (long long) dwLength), ::file::e_path_file, ::file::e_flag_none, false, -1);

         }

      }

      throw ::exception();

   }


   void * dynamic_library::module_handle(const ::scoped_string & scopedstrName)
   {

      if (::operating_system::is_refused_library_extension(scopedstrName))
      {

         return nullptr;

      }

      ::wstring wstrName(module_file_name(scopedstrName).c_str());

      return ::GetModuleHandleW(wstrName.c_str());

   }


   void * dynamic_library::module_handle_long_path(const ::scoped_string & scopedstrName)
   {

      if (::operating_system::is_refused_library_extension(scopedstrName))
      {

         return nullptr;

      }

      auto wstrPath = ::veru_windows_common::long_path_within_system_length(::wide_path::from_utf8_normalized(module_file_name(scopedstrName).c_str()));

      // Past the system's length a wrapped name would answer for the module its beginning names.
      if (wstrPath.is_empty())
      {

         return nullptr;

      }

      return ::GetModuleHandleW(wstrPath.c_str());

   }


   ::file::path dynamic_library::program_folder()
   {

      return ::operating_system::program_folder();

   }


   ::string dynamic_library::library_file_name(const ::scoped_string & scopedstrName)
   {

      return ::operating_system::library_file_name(scopedstrName, ".dll", file_exists(program_folder() / scopedstrName));

   }


   void * dynamic_library::open(const ::scoped_string & scopedstrName, ::string & strMessage)
   {

      strMessage.clear();

      check_library_name(scopedstrName);

      auto strFile = library_file_name(scopedstrName);

      // Tries 1 and 2 of the plain name would go through the search order (working folder
      // included): only the program-folder tries, 3 and 4, are made.
      auto pathFolderFile = program_folder() / strFile;

      ::string strLoaded;

      unsigned int uError = 0;

      auto hmodule = try_load_library(pathFolderFile, false, strLoaded, uError);

      if (!hmodule)
      {

         hmodule = try_load_library(pathFolderFile, true, strLoaded, uError);

      }

      if (hmodule)
      {

         strMessage = "node_library_open Success opening " + strLoaded;

         trace_information_format("%s", strMessage.c_str());

         return hmodule;

      }

      strMessage = "node_library_open Failed opening " + strFile;

      ::string strDetails;

      strDetails.format("\n (4) LoadLibraryW %s failed with (%u) %s", strLoaded.c_str(), uError, ::operating_system::last_error_message(uError).c_str());

      throw ::library_not_loaded(strMessage, strDetails);

   }


   void * dynamic_library::open_single(const ::scoped_string & scopedstrName, ::string & strMessage)
   {

      ::string strName(scopedstrName);

      HMODULE hmodule = nullptr;

      unsigned int uError = ERROR_MOD_NOT_FOUND;

      // The one try is made from the program's folder too, never through the search order.
      if (::operating_system::is_bare_library_name(strName))
      {

         hmodule = load_library(::wide_path::from_utf8_normalized((program_folder() / strName).c_str()), uError);

      }

      if (hmodule)
      {

         strMessage = "Loaded Library (2) " + strName;

      }
      else
      {

         strMessage.format("Failed to Load Library (2) %s with error (%u)%s", strName.c_str(), uError, ::operating_system::last_error_message(uError).c_str());

      }

      trace_information_format("\n%s\n\n", strMessage.c_str());

      return hmodule;

   }


   bool dynamic_library::close(void * plibrary)
   {

      if (!plibrary)
      {

         return false;

      }

      return ::FreeLibrary((HMODULE) plibrary) != FALSE;

   }


   void * dynamic_library::raw_get(void * plibrary, const ::scoped_string & scopedstrSymbol)
   {

      if (!plibrary)
      {

         return nullptr;

      }

      ::string strSymbol(scopedstrSymbol);

      return (void *) ::GetProcAddress((HMODULE) plibrary, strSymbol.c_str());

   }


} // namespace windows


void * module_procedure_address(const ::scoped_string & scopedstrModule, const ::scoped_string & scopedstrProcedure)
{

   auto wstrModule = ::veru_windows_common::long_path_within_system_length(::wide_path::from_utf8_normalized(::string(scopedstrModule).c_str()));

   auto hmodule = wstrModule.is_empty() ? nullptr : ::GetModuleHandleW(wstrModule.c_str());

   if (!hmodule)
   {

      return nullptr;

   }

   ::string strProcedure(scopedstrProcedure);

   return (void *) ::GetProcAddress(hmodule, strProcedure.c_str());

}
