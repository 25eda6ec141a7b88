#include "apex/context/context.h"

#include "apex/application/application.h"
#include "apex/filesystem/fs/raw_folder_protocol.h"
#include "veru/component/component.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/file/path_system.h"

#include <cstring>


namespace apex
{


   namespace
   {


      using folder_function = ::file::path (*)(::apex::context *);


      struct virtual_folder
      {

         const char * m_pszPrefix;
         folder_function m_pfunctionFolder;

      };


      ::directory_context * directory_context_of(::apex::context * pcontext)
      {

         return pcontext->get_directory_context();

      }


      // In the order they are tried; the OneDrive row only while the node has OneDrive.
      const virtual_folder g_virtualfoldera[] =
      {
         { "music:/", [](::apex::context * p) { return directory_context_of(p)->music_folder(); } },
         { "video:/", [](::apex::context * p) { return directory_context_of(p)->video_folder(); } },
         { "image:/", [](::apex::context * p) { return directory_context_of(p)->image_folder(); } },
         { "document:/", [](::apex::context * p) { return directory_context_of(p)->document_folder(); } },
         { "onedrive:/", [](::apex::context * p) { return p->onedrive_folder(); } },
         { "appconfig:/", [](::apex::context * p)
            {
               auto papplication = dynamic_cast < ::apex::application * >(p);
               return papplication ? papplication->application_config_folder() : ::file::path();
            } },
         { "download:/", [](::apex::context * p) { return directory_context_of(p)->download_folder(); } },
         { "usersystem:/", [](::apex::context * p) { return p->get_directory_system()->user(); } },
         { "desktop:/", [](::apex::context * p) { return directory_context_of(p)->desktop_folder(); } },
         { "bookmark:/", [](::apex::context * p) { return directory_context_of(p)->bookmark(); } },
      };


      struct scheme_folder
      {

         const char * m_pszScheme;
         const char * m_pszTitle;
         ::file::path (::directory_context::* m_pfunctionFolder)();

      };


      // Real to virtual, and the titles, in the order they are tested.
      const scheme_folder g_schemefoldera[] =
      {
         { "image://", "Image", &::directory_context::image_folder },
         { "music://", "Music", &::directory_context::music_folder },
         { "video://", "Video", &::directory_context::video_folder },
         { "document://", "Document", &::directory_context::document_folder },
         { "download://", "Download", &::directory_context::download_folder },
         { nullptr, "Desktop", &::directory_context::desktop_folder },
         { nullptr, "Bookmark", &::directory_context::bookmark },
      };


      bool ascii_equal_ci(char ch1, char ch2)
      {

         auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch; };

         return lower(ch1) == lower(ch2);

      }


      bool begins_ascii_ci(const char * psz, long long iLength, const char * pszPrefix, long long iPrefixLength)
      {

         if (iLength < iPrefixLength)
         {

            return false;

         }

         for (long long i = 0; i < iPrefixLength; i++)
         {

            if (!ascii_equal_ci(psz[i], pszPrefix[i]))
            {

               return false;

            }

         }

         return true;

      }


   } // namespace


   ::string context::file_title(const ::scoped_string & scopedstrPath)
   {

      ::string strPath(scopedstrPath);

      auto psz = strPath.c_str();

      for (auto pszScan = psz; *pszScan; pszScan++)
      {

         if (*pszScan == '/' || *pszScan == '\\')
         {

            psz = pszScan + 1;

         }

      }

      auto pszDot = ::strchr(psz, '.');

      return pszDot ? ::string(psz, pszDot - psz) : ::string(psz);

   }


   bool context::begins_eat_protocol(::string & strPath, const ::scoped_string & scopedstrPrefix)
   {

      ::string strPrefix(scopedstrPrefix);

      auto iPrefix = (long long) strPrefix.length();

      auto iPath = (long long) strPath.length();

      if (begins_ascii_ci(strPath.c_str(), iPath, strPrefix.c_str(), iPrefix))
      {

         strPath = ::string(strPath.c_str() + iPrefix, iPath - iPrefix);

         return true;

      }

      // Only a path that is the front of the prefix itself: "musical" is a file, not "music:/".
      auto iShortest = iPrefix > 3 ? iPrefix - 3 : (iPrefix == 2 ? 2 : 0);

      if (iPath <= iPrefix && iPath >= iShortest && begins_ascii_ci(strPrefix.c_str(), iPrefix, strPath.c_str(), iPath))
      {

         strPath.clear();

         return true;

      }

      return false;

   }


   bool context::defer_resolve_virtual_folder(::file::path & path)
   {

      for (auto & virtualfolder : g_virtualfoldera)
      {

         if (!::strcmp(virtualfolder.m_pszPrefix, "onedrive:/") && !is_onedrive_available())
         {

            continue;

         }

         ::string strRest(path);

         if (begins_eat_protocol(strRest, virtualfolder.m_pszPrefix))
         {

            path = virtualfolder.m_pfunctionFolder(this) / strRest;

            return true;

         }

      }

      return false;

   }


   ::file::path context::virtual_folder_path(const ::file::path & path)
   {

      if (path.is_empty())
      {

         return {};

      }

      auto pdirectorycontext = get_directory_context();

      auto ppathsystem = get_path_system();

      for (auto & schemefolder : g_schemefoldera)
      {

         if (!schemefolder.m_pszScheme)
         {

            continue;

         }

         auto pathFolder = (pdirectorycontext->*schemefolder.m_pfunctionFolder)();

         if (pathFolder.is_empty())
         {

            continue;

         }

         ::string strRest(path);

         // A folder the path service cannot compare with the path holds nothing of it.
         try
         {

            if (ppathsystem->relative_to_folder(strRest, pathFolder))
            {

               return ::file::path(schemefolder.m_pszScheme) / strRest;

            }

         }
         catch (...)
         {

         }

      }

      return path;

   }


   ::string context::folder_title(const ::file::path & path)
   {

      if (path.is_empty())
      {

         return {};

      }

      ::string strPath(path);

      int etype = ::file::path::detect_type(strPath);

      ::file::path::normalize(strPath, etype);

      auto pdirectorycontext = get_directory_context();

      for (auto & schemefolder : g_schemefoldera)
      {

         ::string strFolder((pdirectorycontext->*schemefolder.m_pfunctionFolder)());

         if (!strFolder.is_empty() && strFolder.length() == strPath.length()
            && begins_ascii_ci(strPath.c_str(), strPath.length(), strFolder.c_str(), strFolder.length()))
         {

            return schemefolder.m_pszTitle;

         }

      }

      if (!pdirectorycontext->bookmark().is_empty() && strPath == "/")
      {

         return "File System";

      }

      return file_title(strPath);

   }


   bool context::is_onedrive_available()
   {

      return false;

   }


   ::file::path context::onedrive_folder()
   {

      return {};

   }


   ::pointer < ::component > context::raw_folder_protocol_component()
   {

      return {};

   }


   void context::defer_load_raw_folder_protocols()
   {

      auto papplication = dynamic_cast < ::apex::application * >(this);

      if (!papplication || !papplication->m_bRawFolderProtocols || !m_bRawFolderProtocolsPending)
      {

         return;

      }

      // Tried once, whatever the lookup does.
      m_bRawFolderProtocolsPending = false;

      auto pcomponent = raw_folder_protocol_component();

      if (!pcomponent)
      {

         return;

      }

      pcomponent->refresh();

      auto straName = pcomponent->m_straAllImplementations;

      for (auto & strName : straName)
      {

         try
         {

            auto pprotocol = dynamic_cast < ::fs::raw_folder_protocol * >(pcomponent->get_implementation(strName));

            if (!pprotocol || !pprotocol->is_protocol_available())
            {

               continue;

            }

            auto strProtocol = pprotocol->protocol_name();

            if (!strProtocol.is_empty())
            {

               m_mapRawFolderProtocol.set_at(strProtocol, pprotocol);

            }

         }
         catch (...)
         {

         }

      }

   }


   bool context::resolve_raw_folder_protocol(::file::path & path)
   {

      defer_load_raw_folder_protocols();

      for (auto & pair : m_mapRawFolderProtocol)
      {

         auto & pprotocol = pair.m_value;

         if (!pprotocol || !pprotocol->is_protocol_available())
         {

            continue;

         }

         ::string strRest(path);

         if (begins_eat_protocol(strRest, pair.m_key + ":/"))
         {

            path = pprotocol->protocol_path(strRest);

            return true;

         }

         if (begins_eat_protocol(strRest, pair.m_key + "-app:/"))
         {

            auto papplication = dynamic_cast < ::platform::application * >(this);

            auto strAppId = papplication ? papplication->m_strAppId : ::string();

            // An id that would leave "application" names no folder of this application's.
            if (!strAppId.is_empty() && !::apex::application::is_relative_folder_path(strAppId))
            {

               return false;

            }

            ::file::path pathProtocol("application");

            pathProtocol /= strAppId;

            pathProtocol /= strRest;

            path = pprotocol->protocol_path(pathProtocol);

            return true;

         }

      }

      return false;

   }


   bool context::is_raw_folder_protocol(const ::scoped_string & scopedstrName)
   {

      defer_load_raw_folder_protocols();

      ::string strName(scopedstrName);

      for (auto & pair : m_mapRawFolderProtocol)
      {

         if (pair.m_key == strName && pair.m_value && pair.m_value->is_protocol_available())
         {

            return true;

         }

      }

      return false;

   }


} // namespace apex
