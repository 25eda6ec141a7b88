#include "veru/file/file_operation.h"

#include "veru/exception/exception.h"
#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"
#include "veru/text/wide_path.h"
#include "veru_windows_common/file/full_path_name.h"
#include "veru_windows_common/synchronization/security_attributes.h"

#include <windows.h>


namespace
{


   // Above this many UTF-16 units the plain form no longer reaches the file.
   constexpr long long PLAIN_PATH_LIMIT = 249;


   ::wstring wide_form(const ::scoped_string & scopedstrPath)
   {

      return ::wide_path::from_utf8_normalized(::string(scopedstrPath).c_str());

   }


   // The long form hands its text to the file system as it stands: "." and ".." would be names,
   // "CON" or "a." folders that no plain path reaches (the attributes, an open, the shell). The
   // text is made whole as an open makes it first, so every operation names the file it opens.
   ::wstring operation_long_form(const ::scoped_string & scopedstrPath)
   {

      return ::veru_windows_common::absolute_long_path(scopedstrPath);

   }


   bool names_a_folder(const ::scoped_string & scopedstrPath)
   {

      auto uAttributes = file_attributes(scopedstrPath);

      return uAttributes != e_file_attribute_invalid && (uAttributes & e_file_attribute_directory);

   }


} // namespace


unsigned int file_attributes(const ::scoped_string & scopedstrPath)
{

   auto wstrPath = wide_form(scopedstrPath);

   if (wstrPath.length() > PLAIN_PATH_LIMIT)
   {

      wstrPath = ::veru_windows_common::long_path_within_system_length(wstrPath);

      if (wstrPath.is_empty())
      {

         return e_file_attribute_invalid;

      }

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

   auto bMade = ::CreateDirectoryW(operation_long_form(scopedstrPath).c_str(), nullptr) != FALSE;

   auto uError = bMade ? (unsigned int) ERROR_SUCCESS : (unsigned int) ::GetLastError();

   // A file or a device by that name answers "already exists"; Wine's null device even reports
   // the folder made.
   if ((bMade || uError == ERROR_ALREADY_EXISTS) && names_a_folder(scopedstrPath))
   {

      return;

   }

   ::string strMessage;

   strMessage.format("Failed to create directory (2) \"%s\"", ::string(scopedstrPath).c_str());

   ::throw_windows_last_error(strMessage, bMade ? (unsigned int) ERROR_INVALID_NAME : uError);

}


void remove_folder(const ::scoped_string & scopedstrPath)
{

   if (!::RemoveDirectoryW(operation_long_form(scopedstrPath).c_str()))
   {

      ::throw_plain_exception();

   }

}
