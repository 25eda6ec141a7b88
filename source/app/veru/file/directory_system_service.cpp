#include "veru/file/directory_system.h"

#include "veru/exception/interface_only.h"
#include "veru/file/file_system.h"
#include "veru/file/listing.h"
#include "veru/string_array/string_array.h"


namespace
{


   // The system's file-system service, or one of this call's own when none was linked yet.
   template < typename FUNCTION >
   void with_file_system(::file_system * pfilesystem, FUNCTION function)
   {

      if (pfilesystem)
      {

         function(pfilesystem);

         return;

      }

      auto pfilesystemOwn = ::pointer < ::file_system >::adopt(new ::file_system());

      function(pfilesystemOwn.m_p);

   }


} // namespace


void directory_system::initialize(::particle * pparticleOwner)
{

   ::particle::initialize(pparticleOwner);

   m_pathInstallFolder = default_install();

   m_pathStartupCurrent = current();

}


void directory_system::init_system()
{

   m_pathInstall = install();

   m_pathAppMatter = roaming_base() / "appmatter";

   m_pathAppMatterCache = roaming_base() / "cache/appmatter";

   create(bookmark());

   trace_information_format("directory_system::init_system strAppId : %s", app_id().c_str());

   m_pathDefaultAppData = default_app_data();

   m_pathDefaultAppData /= "";

   auto pathCandidate = app_folder_property();

   m_pathAppData = pathCandidate.is_empty() ? m_pathDefaultAppData : pathCandidate;

   trace_information_format("m_pathAppData : %s", m_pathAppData.c_str());

}


::file::path directory_system::app_folder_property()
{

   return {};

}


bool directory_system::node_folder_query(::file::listing & listing)
{

   return false;

}


void directory_system::cloud_placeholder()
{

   throw ::interface_only();

}


void directory_system::media_placeholder()
{

   throw ::interface_only();

}


void directory_system::noop_hook()
{

}


::pair_map < ::string, ::string > directory_system::folder_contents_map(const ::file::path & pathFolder)
{

   ::pair_map < ::string, ::string > map;

   ::file::listing listing;

   listing.set_listing(pathFolder, 0, ::file::e_listing_kind_files);

   enumerate(listing);

   with_file_system(m_pfilesystem, [&](::file_system * pfilesystem)
   {

      for (auto & path : listing)
      {

         map[::string(path)] = pfilesystem->safe_as_string(path);

      }

   });

   return map;

}


::string_array directory_system::folder_contents(const ::file::path & pathFolder)
{

   ::string_array stra;

   ::file::listing listing;

   listing.set_listing(pathFolder, 0, ::file::e_listing_kind_files);

   enumerate(listing);

   with_file_system(m_pfilesystem, [&](::file_system * pfilesystem)
   {

      for (auto & path : listing)
      {

         stra.add(pfilesystem->safe_as_string(path));

      }

   });

   return stra;

}
