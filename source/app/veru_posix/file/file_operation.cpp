#include "veru/file/file_operation.h"

#include "veru/exception/throw_exception.h"
#include "veru/string/string.h"

#include <cerrno>
#include <fcntl.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>


namespace
{


   // The Windows error the caller expects for the errno values that mean "not there".
   unsigned int windows_error_of(int iErrno)
   {

      if (iErrno == ENOENT)
      {

         return 2;

      }

      if (iErrno == ENOTDIR)
      {

         return 3;

      }

      return 0x80000000u | (unsigned int) iErrno;

   }


} // namespace


// As on Windows, a symbolic link is reported itself (the link bit 0x400), with the
// directory bit of what it points at.
unsigned int file_attributes(const ::scoped_string & scopedstrPath)
{

   struct stat statPath {};

   ::string strPath(scopedstrPath);

   if (::lstat(strPath.c_str(), &statPath) != 0)
   {

      return e_file_attribute_invalid;

   }

   unsigned int uLink = 0;

   if (S_ISLNK(statPath.st_mode))
   {

      uLink = e_file_attribute_reparse_point;

      struct stat statTarget {};

      if (::stat(strPath.c_str(), &statTarget) == 0)
      {

         statPath = statTarget;

      }

   }

   unsigned int uAttributes = uLink | (S_ISDIR(statPath.st_mode) ? e_file_attribute_directory : e_file_attribute_normal);

   if (!(statPath.st_mode & S_IWUSR))
   {

      uAttributes |= e_file_attribute_read_only;

   }

   return uAttributes;

}


void set_file_attributes(const ::scoped_string & scopedstrPath, unsigned int uAttributes)
{

   struct stat statPath {};

   ::string strPath(scopedstrPath);

   if (::stat(strPath.c_str(), &statPath) != 0)
   {

      ::throw_windows_last_error({}, windows_error_of(errno));

   }

   auto mode = (uAttributes & e_file_attribute_read_only) ? (statPath.st_mode & ~(mode_t) 0222) : (statPath.st_mode | S_IWUSR);

   if (::chmod(strPath.c_str(), mode & 07777) != 0)
   {

      ::throw_windows_last_error({}, windows_error_of(errno));

   }

}


void delete_file(const ::scoped_string & scopedstrPath)
{

   if (::unlink(::string(scopedstrPath).c_str()) != 0)
   {

      ::throw_windows_last_error({}, windows_error_of(errno));

   }

}


bool create_new_file(const ::scoped_string & scopedstrPath)
{

   int iDescriptor = ::open(::string(scopedstrPath).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);

   if (iDescriptor < 0)
   {

      if (errno == EEXIST)
      {

         return false;

      }

      ::throw_windows_last_error({}, windows_error_of(errno));

   }

   ::close(iDescriptor);

   return true;

}


// The mode already keeps everyone but the owner out.
bool create_new_private_file(const ::scoped_string & scopedstrPath)
{

   return create_new_file(scopedstrPath);

}


void replace_file(const ::scoped_string & scopedstrTarget, const ::scoped_string & scopedstrSource)
{

   if (::rename(::string(scopedstrSource).c_str(), ::string(scopedstrTarget).c_str()) != 0)
   {

      ::throw_windows_last_error({}, windows_error_of(errno));

   }

}


bool is_existing_file(const ::scoped_string & scopedstrPath)
{

   struct stat statPath {};

   if (::stat(::string(scopedstrPath).c_str(), &statPath) == 0)
   {

      return !S_ISDIR(statPath.st_mode);

   }

   auto uError = windows_error_of(errno);

   if (uError == 2 || uError == 3)
   {

      return false;

   }

   // Said with the path: a copy deep in a tree may fail here (a path too long, links in a loop).
   ::throw_windows_last_error("Could not tell whether \"" + ::string(scopedstrPath) + "\" is a file", uError);

}


void create_single_folder(const ::scoped_string & scopedstrPath)
{

   ::string strPath(scopedstrPath);

   if (::mkdir(strPath.c_str(), 0777) == 0)
   {

      return;

   }

   auto uError = windows_error_of(errno);

   struct stat statPath {};

   // A file by that name answers the same.
   if (errno == EEXIST && ::stat(strPath.c_str(), &statPath) == 0 && S_ISDIR(statPath.st_mode))
   {

      return;

   }

   ::string strMessage;

   strMessage.format("Failed to create directory (2) \"%s\"", strPath.c_str());

   ::throw_windows_last_error(strMessage, uError);

}


// A link to a folder goes as a link, as RemoveDirectoryW removes one on Windows.
void remove_folder(const ::scoped_string & scopedstrPath)
{

   ::string strPath(scopedstrPath);

   struct stat statPath {};

   if (::lstat(strPath.c_str(), &statPath) == 0 && S_ISLNK(statPath.st_mode))
   {

      if (::unlink(strPath.c_str()) != 0)
      {

         ::throw_plain_exception();

      }

      return;

   }

   if (::rmdir(strPath.c_str()) != 0)
   {

      ::throw_plain_exception();

   }

}
