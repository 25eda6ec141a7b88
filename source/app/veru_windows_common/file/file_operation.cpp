#include "veru/file/file_operation.h"

#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>

#include <string>
#include <vector>


namespace
{


   // Above this many UTF-16 units the plain form no longer reaches the file.
   constexpr long long PLAIN_PATH_LIMIT = 249;


   ::wstring wide_form(const ::scoped_string & scopedstrPath)
   {

      return ::wide_path::from_utf8_normalized(::string(scopedstrPath).c_str());

   }


   // The long form hands the text to the file system as it stands, where "." and ".." are
   // names like any other: in a drive path they are resolved here, as the plain form would
   // resolve them ("C:\.." stays the drive's root). Other paths are left as they are.
   std::wstring without_dot_components(const std::wstring & wstrPath)
   {

      if (wstrPath.size() < 2 || wstrPath[1] != L':')
      {

         return wstrPath;

      }

      std::vector < std::wstring > wstraKept;

      for (size_t iStart = 0;;)
      {

         auto iEnd = wstrPath.find(L'\\', iStart);

         auto wstrPart = wstrPath.substr(iStart, iEnd == std::wstring::npos ? std::wstring::npos : iEnd - iStart);

         if (wstrPart == L"..")
         {

            if (wstraKept.size() > 1)
            {

               wstraKept.pop_back();

            }

         }
         else if (wstrPart != L"." || wstraKept.empty())
         {

            wstraKept.push_back(wstrPart);

         }

         if (iEnd == std::wstring::npos)
         {

            break;

         }

         iStart = iEnd + 1;

      }

      // "C:" alone would name the drive's current folder.
      if (wstraKept.size() == 1)
      {

         wstraKept.push_back({});

      }

      std::wstring wstrKept;

      for (size_t i = 0; i < wstraKept.size(); i++)
      {

         wstrKept += (i ? L"\\" : L"") + wstraKept[i];

      }

      return wstrKept;

   }


   ::wstring operation_long_form(const ::scoped_string & scopedstrPath)
   {

      auto wstrPath = wide_form(scopedstrPath);

      auto wstrResolved = without_dot_components(std::wstring(wstrPath.c_str(), (size_t) wstrPath.length()));

      return ::wide_path::with_long_path_prefix(::wstring(wstrResolved.c_str()));

   }


} // namespace


unsigned int file_attributes(const ::scoped_string & scopedstrPath)
{

   auto wstrPath = wide_form(scopedstrPath);

   if (wstrPath.length() > PLAIN_PATH_LIMIT)
   {

      wstrPath = ::wide_path::with_long_path_prefix(wstrPath);

   }

   return ::GetFileAttributesW(wstrPath.c_str());

}


void set_file_attributes(const ::scoped_string & scopedstrPath, unsigned int uAttributes)
{

   if (!::SetFileAttributesW(operation_long_form(scopedstrPath).c_str(), uAttributes))
   {

      ::throw_windows_last_error({});

   }

}


void delete_file(const ::scoped_string & scopedstrPath)
{

   if (!::DeleteFileW(operation_long_form(scopedstrPath).c_str()))
   {

      ::throw_windows_last_error({});

   }

}


namespace
{


   bool create_new_file_with(const ::scoped_string & scopedstrPath, SECURITY_ATTRIBUTES * psecurityattributes)
   {

      auto handle = ::CreateFileW(operation_long_form(scopedstrPath).c_str(), GENERIC_WRITE, 0, psecurityattributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

      if (handle == INVALID_HANDLE_VALUE)
      {

         auto uError = ::GetLastError();

         if (uError == ERROR_FILE_EXISTS || uError == ERROR_ALREADY_EXISTS)
         {

            return false;

         }

         ::throw_windows_last_error({}, uError);

      }

      ::CloseHandle(handle);

      return true;

   }


} // namespace


bool create_new_file(const ::scoped_string & scopedstrPath)
{

   return create_new_file_with(scopedstrPath, nullptr);

}


bool create_new_private_file(const ::scoped_string & scopedstrPath)
{

   ::veru_windows_common::security_attributes attributes;

   if (!attributes.create_for_current_user(FILE_ALL_ACCESS))
   {

      ::throw_windows_last_error({});

   }

   return create_new_file_with(scopedstrPath, (SECURITY_ATTRIBUTES *) attributes.os_security_attributes());

}


void replace_file(const ::scoped_string & scopedstrTarget, const ::scoped_string & scopedstrSource)
{

   if (!::MoveFileExW(operation_long_form(scopedstrSource).c_str(), operation_long_form(scopedstrTarget).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
   {

      ::throw_windows_last_error({});

   }

}


bool is_existing_file(const ::scoped_string & scopedstrPath)
{

   auto uAttributes = ::GetFileAttributesW(operation_long_form(scopedstrPath).c_str());

   if (uAttributes != INVALID_FILE_ATTRIBUTES)
   {

      return !(uAttributes & FILE_ATTRIBUTE_DIRECTORY);

   }

   auto uError = ::GetLastError();

   if (uError == ERROR_FILE_NOT_FOUND || uError == ERROR_PATH_NOT_FOUND)
   {

      return false;

   }

   // Said with the path: a copy deep in a tree may fail here (a path too long, links in a loop).
   ::throw_windows_last_error("Could not tell whether \"" + ::string(scopedstrPath) + "\" is a file", uError);

}


void create_single_folder(const ::scoped_string & scopedstrPath)
{

   if (::CreateDirectoryW(operation_long_form(scopedstrPath).c_str(), nullptr))
   {

      return;

   }

   auto uError = ::GetLastError();

   if (uError == ERROR_ALREADY_EXISTS)
   {

      return;

   }

   ::string strMessage;

   strMessage.format("Failed to create directory (2) \"%s\"", ::string(scopedstrPath).c_str());

   ::throw_windows_last_error(strMessage, uError);

}


void remove_folder(const ::scoped_string & scopedstrPath)
{

   if (!::RemoveDirectoryW(operation_long_form(scopedstrPath).c_str()))
   {

      ::throw_plain_exception();

   }

}
