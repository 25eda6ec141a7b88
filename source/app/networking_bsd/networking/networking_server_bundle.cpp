#include <winsock2.h>

#include "networking_bsd/networking/networking.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/platform/context.h"
#include "veru/string/string.h"


namespace networking_bsd
{


   namespace
   {


      // Only a plain file name: a setting must not reach outside its folder.
      bool is_bundle_name(const ::string & str)
      {

         if (str.is_empty() || str == "." || str == "..")
         {

            return false;

         }

         for (auto p = str.c_str(); *p; p++)
         {

            if (*p == '/' || *p == '\\' || *p == ':')
            {

               return false;

            }

         }

         return true;

      }


      ::string without_line_ends(::string str)
      {

         auto iLength = str.length();

         while (iLength > 0 && (str.c_str()[iLength - 1] == '\n' || str.c_str()[iLength - 1] == '\r' || str.c_str()[iLength - 1] == ' '))
         {

            iLength--;

         }

         str.set_length(iLength);

         return str;

      }


   } // namespace


   ::file::path networking::server_bundle_setting_path(const ::scoped_string & scopedstrName)
   {

      ::string strName(scopedstrName);

      if (!is_bundle_name(strName))
      {

         throw ::exception(::error_bad_argument, "networking: a certificate name is a plain file name");

      }

      auto pathSettings = m_pathSettings;

      if (pathSettings.is_empty() && m_pcontext && m_pcontext->get_directory_system())
      {

         pathSettings = m_pcontext->get_directory_system()->config();

      }

      if (pathSettings.is_empty())
      {

         throw ::exception(::error_wrong_state, "networking: no settings folder");

      }

      return pathSettings / "certificate" / (strName + ".txt");

   }


   ::string networking::server_bundle(const ::scoped_string & scopedstrName)
   {

      ::string strDefault = "matter://certificate/" + ::string(scopedstrName) + ".cat";

      auto pfilesystem = m_pcontext ? m_pcontext->get_file_system() : nullptr;

      if (!pfilesystem)
      {

         return strDefault;

      }

      auto path = server_bundle_setting_path(scopedstrName);

      auto strBundle = without_line_ends(pfilesystem->as_memory(path, -1, true).get_string());

      return strBundle.is_empty() ? strDefault : strBundle;

   }


   void networking::set_server_bundle(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrBundle)
   {

      auto pfilesystem = m_pcontext ? m_pcontext->get_file_system() : nullptr;

      if (!pfilesystem)
      {

         throw ::exception(::error_wrong_state, "networking: no file system for the setting");

      }

      auto path = server_bundle_setting_path(scopedstrName);

      ::string strBundle(scopedstrBundle);

      pfilesystem->put_private_contents(path, ::block(strBundle.c_str(), (memsize) strBundle.length()));

   }


} // namespace networking_bsd
