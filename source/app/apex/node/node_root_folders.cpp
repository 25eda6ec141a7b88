#include "apex/node/node.h"

#include "apex/context/context.h"
#include "apex/system/system.h"
#include "veru/exception/interface_only.h"
#include "veru/file/directory_context.h"
#include "veru/file/listing.h"
#include "veru/filesystem/file_system_options.h"
#include "veru/platform/application.h"


namespace apex
{


   namespace
   {


      // Entries of the root list: kind 3 in the low bits, the top bit clear.
      constexpr unsigned int ROOT_ENTRY_KIND_MASK = 0x7u;
      constexpr unsigned int ROOT_ENTRY_KIND = 0x3u;
      constexpr unsigned int ROOT_ENTRY_TOP_BIT = 0x80000000u;


      struct root_entry
      {

         ::file::path m_path;
         ::string m_strTitle;

      };


      ::file::path root_entry_path(const char * pszScheme)
      {

         ::file::path path(pszScheme);

         path.m_eflag = (path.m_eflag & ~(ROOT_ENTRY_KIND_MASK | ROOT_ENTRY_TOP_BIT)) | ROOT_ENTRY_KIND;

         return path;

      }


      // A cloud folder is listed when its scheme reaches an existing folder.
      bool cloud_folder_exists(::apex::context * pcontext, const char * pszScheme)
      {

         ::file::path path(pszScheme);

         if (!pcontext->resolve_raw_folder_protocol(path) && !pcontext->defer_resolve_virtual_folder(path))
         {

            return false;

         }

         return !path.is_empty() && pcontext->get_directory_context()->path_type(path) == ::file::e_type_directory;

      }


   } // namespace


   ::file::path node::empty_path(int etype)
   {

      ::file::path path;

      path.m_etype = etype;

      return path;

   }


   void node::forward_system_layer_call(long long iA, long long iB, long long iC)
   {

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      if (psystem)
      {

         psystem->on_node_layer_call(iA, iB, iC);

      }

   }


   void node::get_firefox_installation(::string &, ::string &)
   {

      throw ::interface_only();

   }


   void node::create_shortcut(const ::file::path &, const ::file::path &, const ::scoped_string &, const ::file::path &, int)
   {

      throw ::interface_only();

   }


   bool node::get_shortcut_target(::file::path &, const ::file::path &)
   {

      throw ::interface_only();

   }


   bool node::get_shortcut_icon(::file::path &, int &, const ::file::path &)
   {

      throw ::interface_only();

   }


   void node::show_wait_cursor(bool)
   {

      throw ::interface_only();

   }


   void node::list_root_folders(::file::listing & listing)
   {

      auto pcontext = dynamic_cast < ::apex::context * >(m_pcontext);

      if (!pcontext || !m_pcontext->m_pfilesystemoptions)
      {

         return;

      }

      auto & options = *m_pcontext->m_pfilesystemoptions;

      if (options.m_bFileSystemRoots)
      {

         pcontext->get_directory_context()->list_drives(listing);

      }

      // Top to bottom: the well-known folders, then the cloud folders, then what is listed.
      ::array < root_entry > entrya;

      const struct { bool m_bListed; const char * m_pszScheme; const char * m_pszTitle; } knowna[] =
      {
         { options.m_bDesktop, "desktop://", "Desktop" },
         { options.m_bDocument, "document://", "Document" },
         { options.m_bDownload, "download://", "Download" },
         { options.m_bMusic, "music://", "Music" },
         { options.m_bImage, "image://", "Image" },
         { options.m_bVideo, "video://", "Video" },
      };

      for (auto & known : knowna)
      {

         if (known.m_bListed)
         {

            entrya.add({ root_entry_path(known.m_pszScheme), known.m_pszTitle });

         }

      }

      const struct { bool m_bListed; const char * m_pszScheme; const char * m_pszTitle; } clouda[] =
      {
         { options.m_bDropbox && options.m_bOneDrive, "onedrive://", "OneDrive" },
         { options.m_bDropbox, "duzivuz-ivo://", "Dropbox-App" },
         { options.m_bDropbox, "dropbox://", "Dropbox" },
      };

      for (auto & cloud : clouda)
      {

         if (cloud.m_bListed && cloud_folder_exists(pcontext, cloud.m_pszScheme))
         {

            entrya.add({ root_entry_path(cloud.m_pszScheme), cloud.m_pszTitle });

         }

      }

      ::file::path_array pathaListed(listing);

      ::string_array straTitleListed(listing.m_straTitle);

      listing.clear();

      listing.m_straTitle.clear();

      for (auto & entry : entrya)
      {

         listing.add(entry.m_path);

         listing.m_straTitle.add(entry.m_strTitle);

      }

      for (::collection::index i = 0; i < pathaListed.size(); i++)
      {

         listing.add(pathaListed[i]);

         listing.m_straTitle.add(i < straTitleListed.size() ? straTitleListed[i] : ::string());

      }

   }


} // namespace apex
