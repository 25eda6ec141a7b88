#include "veru/file/directory_system.h"

#include "veru/file/listing.h"
#include "veru/operating_system/folder.h"

#include <cstdlib>


directory_system::directory_system()
{

}


directory_system::~directory_system()
{

}


::file::path directory_system::program_folder()
{

   return ::operating_system::program_folder();

}


::file::path directory_system::home()
{

   // The environment names the profile folder on both platforms (Windows sets it per logon).
#if defined(_WIN32)
   auto pszHome = ::std::getenv("USERPROFILE");
#else
   auto pszHome = ::std::getenv("HOME");
#endif

   return ::is_set(pszHome) ? ::file::path(pszHome) : ::file::path();

}


bool directory_system::enumerate(::file::listing & listing)
{

   if (listing.m_pathCurrentFolder.is_empty())
   {

      listing.m_pathCurrentFolder = listing.m_pathFolder;

      if (!listing.set_enumerator(this))
      {

         return false;

      }

   }

   for (auto & path : ::operating_system::folder_entries(listing.m_pathCurrentFolder))
   {

      listing.add_enumerated_path(path);

   }

   return true;

}
