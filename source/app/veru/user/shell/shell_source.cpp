#include "veru/user/shell/shell.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_context.h"
#include "veru/image/icon.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_options.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/string/text_functions.h"
#include "veru/trace/trace_statement.h"


namespace user
{


   namespace
   {


      struct shell_scheme_icon
      {

         const char * m_pszPrefix;
         const char * m_pszIconFile;

      };


      constexpr shell_scheme_icon SHELL_REMOTE_SCHEMES[] =
      {
         { "uifs:", "cloud.ico" },
         { "fs:", "remote.ico" },
         { "ftp:", "ftp.ico" },
      };


      constexpr const char * SHELL_SCHEME_REGISTRATIONS[][2] =
      {
         { "bookmark://", "icon://quickaccess" },
         { "dropbox://", "icon://dropbox" },
         { "duzivuz-ivo://", "icon://dropbox" },
      };


      constexpr const char * SHELL_IMAGE_EXTENSIONS[] = { ".jpg", ".jpeg", ".png", ".gif", ".bmp", ".svg" };


      bool shell_begins_ci(const ::string & str, const char * pszPrefix)
      {

         return ::string::begins_ci(str, ::string(pszPrefix));

      }


      bool is_url_with_host(const ::file::path & path)
      {

         if (path.is_empty())
         {

            return false;

         }

         ::url::parsed_url parsedurl((::string) path);

         return !parsedurl.m_urlparts.m_rangeScheme.is_empty() && !parsedurl.m_urlparts.m_rangeHost.is_empty();

      }


      ::image::image_context * shell_image_context()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->image_context() : nullptr;

      }


   } // namespace


   ::file::path shell::get_request_path(image_request * prequest)
   {

      if (!prequest->m_pathResolved.is_empty())
      {

         return prequest->m_pathResolved;

      }

      ::file::path path(prequest->m_key.m_strPath);

      prequest->m_pathResolved = m_pcontext ? m_pcontext->resolve_path(path) : path;

      return prequest->m_pathResolved;

   }


   ::file::path shell::get_request_final_path(image_request * prequest)
   {

      if (prequest->m_pathFinal.is_empty())
      {

         prequest->m_pathFinal = get_request_path(prequest);

      }

      return prequest->m_pathFinal;

   }


   bool shell::is_image_file(image_request * prequest)
   {

      const ::string strFinal = (::string) get_request_final_path(prequest);

      for (auto pszExtension : SHELL_IMAGE_EXTENSIONS)
      {

         if (case_insensitive_ends(strFinal, pszExtension))
         {

            return true;

         }

      }

      return false;

   }


   void shell::add_scheme_icons(image_request * prequest)
   {

      for (auto & registration : SHELL_SCHEME_REGISTRATIONS)
      {

         for (int iVariant : { 0, 1 })
         {

            set_icon(registration[0], 2, iVariant, registration[1], prequest);

         }

      }

   }


   int shell::get_generic_file_image(image_request * prequest)
   {

      auto key = prequest->m_key;

      key.m_strPath = "foo";

      key.m_strIconTheme = m_strIconTheme;

      key.m_iIcon = 0;

      return get_image(key);

   }


   int shell::set_icon(const ::string & strPath, int iKind, int iVariant, const ::string & strIconPath, image_request * prequest)
   {

      const ::string strResolved = m_pcontext ? (::string) m_pcontext->resolve_path(::file::path(strPath)) : strPath;

      if (!::string::equals_ci_c_string(strResolved, strPath.c_str()))
      {

         set_icon_direct(strResolved, iKind, iVariant, strIconPath, prequest);

      }

      return set_icon_direct(strPath, iKind, iVariant, strIconPath, prequest);

   }


   int shell::set_icon_direct(const ::string & strPath, int iKind, int iVariant, const ::string & strIconPath, image_request * prequest)
   {

      prequest->m_key.set_path(strIconPath, false);

      prequest->m_key.m_strIconTheme = m_strIconTheme;

      prequest->m_key.m_iKind = iKind;

      prequest->m_key.m_iVariant = iVariant;

      const bool bReserved = get_or_reserve_image(prequest);

      prequest->m_key.set_path(strPath, false);

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         m_mapimage.set_at(prequest->m_key, prequest->m_iImage);

      }

      if (!bReserved)
      {

         return prequest->m_iImage;

      }

      if (shell_begins_ci(strIconPath, "icon://"))
      {

         load_resource_icon(prequest->m_iImage, ::string(strIconPath.c_str() + 7));

      }
      else
      {

         load_icon_file(prequest->m_iImage, ::file::path(strIconPath));

      }

      return prequest->m_iImage;

   }


   ::image::image_drawing shell_square_drawing(::image::image_source_interface * pimagesource, int iSize)
   {

      ::image::image_drawing imagedrawing;

      imagedrawing.m_pimagesource = pimagesource;

      imagedrawing.m_rectangleTarget = { 0.0, 0.0, (double) iSize, (double) iSize };

      return imagedrawing;

   }


   ::array < int > resource_icon_sizes(int iSize)
   {

      ::array < int > iaSize;

      iaSize.add(iSize);

      for (int iOther : { 1024, 512, 256, 128, 64, 48, 32, 24, 16 })
      {

         if (iOther != iSize)
         {

            iaSize.add(iOther);

         }

      }

      return iaSize;

   }


   ::file::path shell::resource_icon_folder()
   {

      auto pdirectorycontext = m_pcontext ? m_pcontext->get_directory_context() : nullptr;

      return pdirectorycontext ? pdirectorycontext->install() / "matter" / "icon" : ::file::path();

   }


   ::pointer < ::image::image > shell::load_picture(const ::file::path & path)
   {

      auto pimagecontext = shell_image_context();

      if (!pimagecontext)
      {

         return {};

      }

      try
      {

         ::image::load_options loadoptions;

         auto pimage = pimagecontext->get_image(::string(path), loadoptions);

         return pimage && pimage->is_ok() ? pimage : nullptr;

      }
      catch (const ::exception &)
      {

         // A missing or unreadable picture counts as not loaded.
         return {};

      }

   }


   ::pointer < ::image::image > shell::load_resource_picture(const ::string & strName, int iSize)
   {

      const auto pathFolder = resource_icon_folder();

      if (pathFolder.is_empty())
      {

         return {};

      }

      for (int iTried : resource_icon_sizes(iSize))
      {

         ::string strSize;

         strSize.format("%d", iTried);

         // The name is always given the extension, even one that has it already.
         auto pimage = load_picture(pathFolder / strSize / (strName + ".png"));

         if (pimage)
         {

            return pimage;

         }

      }

      return {};

   }


   void shell::load_resource_icon(int iImage, const ::string & strName)
   {

      for (int iSize : sizes())
      {

         auto pimage = load_resource_picture(strName, iSize);

         if (pimage)
         {

            set_image(iImage, iSize, shell_square_drawing(pimage, iSize));

         }

      }

   }


   bool shell::get_url_image(image_request *)
   {

      return false;

   }


   bool shell::fetch_image(image_request * prequest)
   {

      prequest->m_iImage = IMAGE_NOT_YET;

      if (fetch_remote_scheme_image(prequest))
      {

         return true;

      }

      if (case_insensitive_ends(prequest->m_key.m_strPath, ".aura"))
      {

         // Read for its prompt, but such files get no icon.
         read_aura_file(prequest->m_key.m_strPath);

         return true;

      }

      if (is_url_with_host(get_request_final_path(prequest)) && get_url_image(prequest))
      {

         return true;

      }

      if (is_image_file(prequest) && load_image_file_icon(prequest))
      {

         return true;

      }

      if ((m_edesktopicon & e_desktop_icon_entry) && get_desktop_entry_image(prequest))
      {

         return true;

      }

      if (m_edesktopicon & e_desktop_icon_file_type)
      {

         const bool bPathFirst = (m_edesktopicon & e_desktop_icon_path) && path_exists(::file::path(prequest->m_key.m_strPath));

         if (!bPathFirst && get_file_type_image(prequest))
         {

            return true;

         }

      }

      if (m_edesktopicon & e_desktop_icon_path)
      {

         return get_path_theme_image(prequest);

      }

      return false;

   }


   bool shell::fetch_remote_scheme_image(image_request * prequest)
   {

      for (auto & scheme : SHELL_REMOTE_SCHEMES)
      {

         if (!shell_begins_ci(prequest->m_key.m_strPath, scheme.m_pszPrefix))
         {

            continue;

         }

         if (get_or_reserve_image(prequest))
         {

            load_icon_file(prequest->m_iImage, ::file::path(::string("matter://") + scheme.m_pszIconFile));

         }

         return true;

      }

      return false;

   }


   bool shell::load_image_file_icon(image_request * prequest)
   {

      auto pimage = load_picture(::file::path(prequest->m_key.m_strPath));

      if (!pimage)
      {

         return false;

      }

      prequest->m_iImage = reserve_image(prequest->m_key);

      if (prequest->m_iImage < 0)
      {

         return true;

      }

      for (int iSize : sizes())
      {

         set_image(prequest->m_iImage, iSize, shell_square_drawing(pimage, iSize));

      }

      return true;

   }


   void shell::load_icon_file(int iImage, const ::file::path & path)
   {

      auto iaSize = sizes();

      auto pimagecontext = shell_image_context();

      const ::file::path pathProcessed = m_pcontext ? m_pcontext->defer_process_path(path) : path;

      auto picon = pimagecontext ? pimagecontext->get_icon(pathProcessed.c_str()) : nullptr;

      for (int iSize : iaSize)
      {

         auto pimage = picon ? picon->image_at_size({ iSize, iSize }) : nullptr;

         if (!pimage)
         {

            trace_information() << "error loading image: \"" << path.c_str() << "\"\n";

            set_image(iImage, iSize, ::image::image_drawing());

            continue;

         }

         set_image(iImage, iSize, shell_square_drawing(pimage, iSize));

      }

   }


} // namespace user
