#include "apex/application/application.h"

#include "veru/file/directory_context.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace apex
{


   namespace
   {


      bool parses_as_url(const ::string & str)
      {

         ::url::url_parts urlparts;

         try
         {

            urlparts.parse(::url::text_range(str.begin(), str.end(), 0));

         }
         catch (...)
         {

            return false;

         }

         return urlparts.m_bUrl;

      }


   } // namespace


   ::string & application::module_version_text(::string & strVersion)
   {

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      strVersion = pnode ? pnode->get_application_file_version() : ::string();

      return strVersion;

   }


   ::file::path & application::sound_path(::file::path & path, const ::scoped_string & scopedstrSound)
   {

      // The sound need not exist: the directory service answers where it would be.
      ::file::path pathSound(::string(scopedstrSound) + ".wav");

      path = get_directory_context()->matter_path(pathSound);

      return path;

   }


   ::string & application::default_playlist(::string & strPlaylist)
   {

      strPlaylist = "playlist/default";

      return strPlaylist;

   }


   ::string & application::payload_text_or_file_contents(::string & strText, const ::payload & payload)
   {

      auto path = payload.as_file_path();

      ::string strPath(path);

      bool bFile = !strPath.is_empty() && (parses_as_url(strPath) || get_file_system()->exists(path));

      strText = bFile ? get_file_context()->as_string(::payload(path)) : payload.get_string();

      return strText;

   }


   ::string & application::payload_text_or_path_contents(::string & strText, const ::payload & payload)
   {

      // Text from outside is never taken for a file name: only a path object names a file.
      if (payload.get_type() == ::e_payload_path)
      {

         strText = get_file_context()->as_string(::payload(payload.as_file_path()));

         return strText;

      }

      strText = payload.get_string();

      return strText;

   }


} // namespace apex
