#include "veru/file/file_context.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/listing.h"
#include "veru/string_array/path_array.h"
#include "veru/string/string.h"

#include <string>


namespace
{


   // name-i.ext, or name-i for a name without an extension (a final '.' is no extension).
   ::file::path numbered_name(const ::string & strName, int i)
   {

      std::string str(strName.c_str(), (size_t) strName.length());

      auto iDot = str.rfind('.');

      if (iDot == std::string::npos || iDot == 0 || iDot + 1 == str.size())
      {

         iDot = str.size();

      }

      auto strNumbered = str.substr(0, iDot) + "-" + std::to_string(i) + str.substr(iDot);

      return ::file::path(::string(strNumbered.c_str(), (long long) strNumbered.size()));

   }


   ::string last_component(const ::file::path & path)
   {

      std::string str(path.c_str(), (size_t) path.length());

      auto iSeparator = str.find_last_of("\\/");

      auto strName = iSeparator == std::string::npos ? str : str.substr(iSeparator + 1);

      return ::string(strName.c_str(), (long long) strName.size());

   }


   ::string folder_text(const ::file::path & path)
   {

      std::string str(path.c_str(), (size_t) path.length());

      auto iSeparator = str.find_last_of("\\/");

      auto strFolder = iSeparator == std::string::npos ? std::string() : str.substr(0, iSeparator);

      return ::string(strFolder.c_str(), (long long) strFolder.size());

   }


} // namespace


::directory_context * file_context::directory_context_or_throw()
{

   if (!m_pdirectorycontext)
   {

      throw ::exception(::error_wrong_state, "file_context: no directory context is linked");

   }

   return m_pdirectorycontext;

}


void file_context::move(const ::file::path &, const ::file::path &)
{

   throw ::interface_only();

}


bool file_context::move_if_free(const ::file::path &, const ::file::path &)
{

   throw ::interface_only();

}


void file_context::erase(const ::file::path &)
{

   throw ::interface_only();

}


void file_context::trash(const ::file::path & path)
{

   ::file::path_array patha;

   patha.add(path);

   trash(patha);

}


void file_context::trash(const ::file::path_array & patha)
{

   if (patha.is_empty())
   {

      return;

   }

   auto pathFolder = directory_context_or_throw()->trash_folder(patha.first());

   directory_context_or_throw()->create(pathFolder);

   for (auto & path : patha)
   {

      auto strName = last_component(path);

      bool bMoved = false;

      // The trash folder is named to the second: names met there before are never replaced.
      for (int i = 0; i < FREE_NAME_LIMIT && !bMoved; i++)
      {

         bMoved = move_if_free(pathFolder / (i == 0 ? ::file::path(strName) : numbered_name(strName, i)), path);

      }

      if (!bMoved)
      {

         throw ::exception(::error_already_exists, "trash: no free name for \"" + ::string(path) + "\"");

      }

   }

}


void file_context::replace_in_names(const ::file::path & pathFolder, const ::scoped_string & scopedstrNew, const ::scoped_string & scopedstrOld)
{

   ::file::listing listing;

   listing.m_pathFolder = pathFolder;

   directory_service()->enumerate(listing);

   for (auto & pathEntry : listing)
   {

      auto strName = last_component(pathEntry);

      auto strNew = strName;

      strNew.replace(scopedstrNew, scopedstrOld);

      if (strNew == strName)
      {

         continue;

      }

      if (!move_if_free(pathFolder / strNew, pathFolder / strName))
      {

         trace_information_format("replace_in_names: \"%s\" is taken, \"%s\" keeps its name", strNew.c_str(), strName.c_str());

      }

   }

}


void file_context::rename(const ::file::path & pathNew, const ::file::path & pathOld)
{

   auto strFolderNew = folder_text(pathNew);

   auto strFolderOld = folder_text(pathOld);

   if (strFolderNew.length() != strFolderOld.length() || ::string_order_ci(strFolderNew.c_str(), strFolderOld.c_str(), strFolderNew.length()) != 0)
   {

      throw ::exception(::error_failed);

   }

   move(pathNew, pathOld);

}


void file_context::rename_or_discard(const ::file::path & pathNew, const ::file::path & pathOld)
{

   try
   {

      rename(pathNew, pathOld);

   }
   catch (...)
   {

      trace_information_format("Failed to rename \"downloading\" file from %s to %s", pathOld.c_str(), pathNew.c_str());

      erase(pathOld);

      throw ::exception(::error_failed);

   }

}
