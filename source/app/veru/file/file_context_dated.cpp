#include "veru/file/file_context.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file.h"
#include "veru/file/file_operation.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"

#include <cctype>
#include <cstring>
#include <mutex>


namespace
{


   // Every dated file of the process is chosen under this one lock.
   std::mutex g_mutexTimeSquare;


   bool begins_with_two_digits(const char * psz)
   {

      return ::isdigit((unsigned char) psz[0]) && ::isdigit((unsigned char) psz[1]);

   }


   // Created exclusively, so the name is the caller's alone; a name that cannot be created
   // (a bad name, access denied) gives the empty path.
   ::file::path reserved_file_path(const ::file::path & path)
   {

      try
      {

         return ::create_new_file(path) ? path : ::file::path();

      }
      catch (const ::exception &)
      {

         return {};

      }

   }


   ::string two_digits(int i)
   {

      ::string str;

      str.format("%02d", i);

      return str;

   }


} // namespace


::directory_system * file_context::directory_service()
{

   if (m_pdirectorysystem)
   {

      return m_pdirectorysystem;

   }

   if (!m_pdirectorysystemDefault)
   {

      m_pdirectorysystemDefault = ::pointer < ::directory_system >::adopt(new ::directory_system());

   }

   return m_pdirectorysystemDefault;

}


::file::path file_context::time_folder()
{

   return directory_service()->application_time();

}


::file::path file_context::time_path(const ::scoped_string & scopedstrName)
{

   return time_folder() / scopedstrName;

}


int file_context::highest_numbered_name(const ::scoped_string & scopedstrPrefix, ::file::path_array & patha)
{

   ::string strPrefix(scopedstrPrefix);

   int iHighest = -1;

   for (::collection::index i = 0; i < patha.get_count();)
   {

      auto strName = patha[i].name();

      if (!::string::begins_ci(strName, ::scoped_string(strPrefix)))
      {

         i++;

         continue;

      }

      auto pszRest = strName.c_str() + strPrefix.length();

      if (!begins_with_two_digits(pszRest))
      {

         patha.erase(i, 1);

         continue;

      }

      int iNumber = 0;

      for (auto p = pszRest; ::isdigit((unsigned char) *p) && iNumber < 100000000; p++)
      {

         iNumber = iNumber * 10 + (*p - '0');

      }

      if (iNumber > iHighest)
      {

         iHighest = iNumber;

      }

      i++;

   }

   return iHighest;

}


::file::path file_context::time_square_path(const ::file::path & pathRoot, const ::scoped_string & scopedstrTitle, const ::scoped_string & scopedstrExtension)
{

   std::lock_guard lock(g_mutexTimeSquare);

   auto pdirectorysystem = directory_service();

   // The level whose number is advanced; each new descent advances a higher level, so the
   // search ends: a full top level gives the empty path instead of descending for ever.
   int iAdvance = 0;

   while (true)
   {

      ::file::path path = pathRoot;

      bool bRestart = false;

      for (int iLevel = 1; iLevel <= TIME_SQUARE_LEVELS + 1 && !bRestart; iLevel++)
      {

         // A failed creation is told by what stands there afterwards.
         try
         {

            pdirectorysystem->create(path);

         }
         catch (const ::exception &)
         {

         }

         if ((pdirectorysystem->kind(path) & ::file::e_type_directory) != ::file::e_type_directory)
         {

            throw ::exception(::error_failed, "time square dir does not exist");

         }

         ::file::listing listing;

         listing.m_pathFolder = path;

         pdirectorysystem->enumerate(listing);

         bool bLeaf = iLevel > TIME_SQUARE_LEVELS;

         int iHighest = highest_numbered_name(bLeaf ? scopedstrTitle : ::scoped_string(""), listing);

         if (iHighest == 99)
         {

            if (iLevel == 1)
            {

               return {};

            }

            iAdvance = iLevel - 1;

            bRestart = true;

            continue;

         }

         int iNumber = iHighest < 0 ? 0 : iLevel == iAdvance || bLeaf ? iHighest + 1 : iHighest;

         if (!bLeaf)
         {

            path = path / two_digits(iNumber);

            continue;

         }

         ::string strName(scopedstrTitle);

         strName += two_digits(iNumber);

         strName += ::string(scopedstrExtension);

         return reserved_file_path(path / strName);

      }

   }

}


::file::path file_context::dated_file_path(const ::scoped_string & scopedstrTitle, const ::scoped_string & scopedstrExtension)
{

   // The directory context's tree, not the service's time folder: the "name-n" files that
   // unique_time_path leaves there would be read as numbered level folders.
   return time_square_path(directory_context_or_throw()->time_folder(), scopedstrTitle, scopedstrExtension);

}


::pointer < ::file::file > file_context::create_writable_file(const ::file::path & path)
{

   directory_service()->create(path.folder());

   return open_file(::payload(path), ::file::e_open_write | ::file::e_open_create | ::file::e_open_binary);

}


::pointer < ::file::file > file_context::create_dated_file(const ::scoped_string & scopedstrTitle, const ::scoped_string & scopedstrExtension)
{

   return create_writable_file(dated_file_path(scopedstrTitle, scopedstrExtension));

}


::file::path file_context::defer_local_copy(const ::file::path & path)
{

   // Only a plain path can name a local file: a web address or a "data:" text is no question
   // for the file system (Windows refuses such names outright).
   if (path.m_etype == ::file::e_path_file && ::is_existing_file(path))
   {

      return path;

   }

   auto strName = path.name();

   auto pszDot = ::strchr(strName.c_str(), '.');

   ::string strTitle = pszDot ? ::string(strName.c_str(), pszDot - strName.c_str()) : strName;

   ::string strExtension = pszDot ? ::string(pszDot) : ::string();

   auto pathCopy = dated_file_path(strTitle, strExtension);

   if (pathCopy.is_empty())
   {

      return {};

   }

   // A source that cannot be read raises; the name reserved for it goes again.
   try
   {

      copy(::payload(pathCopy), ::payload(path), false, 1);

   }
   catch (...)
   {

      try
      {

         ::delete_file(pathCopy);

      }
      catch (const ::exception &)
      {

      }

      throw;

   }

   return pathCopy;

}


::file::path file_context::unique_time_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrExtension)
{

   auto pathFolder = time_folder();

   directory_service()->create(pathFolder);

   for (int i = 0; i < UNIQUE_TIME_PATH_LIMIT; i++)
   {

      ::string strName;

      strName.format("%s-%d.%s", ::string(scopedstrName).c_str(), i, ::string(scopedstrExtension).c_str());

      auto path = pathFolder / strName;

      // Taken by creating it: testing first and creating later would let two callers
      // (or someone planting a link) get the same name.
      if (::create_new_file(path))
      {

         return path;

      }

   }

   return {};

}
