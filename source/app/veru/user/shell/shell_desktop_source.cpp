#include "veru/user/shell/shell.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_drawing.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/string/text_functions.h"
#include "veru/user/shell/shell_icon_reference.h"


namespace user
{


   namespace
   {


      constexpr int DESKTOP_ENTRY_SMALL = 16;
      constexpr int DESKTOP_ENTRY_LARGE = 48;


      ::platform::node * desktop_node()
      {

         auto psystem = ::platform::current_system();

         return psystem ? psystem->node() : nullptr;

      }


      ::array < int > sizes_largest_first(::array < int > iaSize)
      {

         ::array < int > iaLargestFirst;

         for (long long i = iaSize.size() - 1; i >= 0; i--)
         {

            iaLargestFirst.add(iaSize[i]);

         }

         return iaLargestFirst;

      }


      // Redrawn whole at the size with high-quality bicubic interpolation, unless it has it.
      ::pointer < ::image::image > picture_at_size(::image::image * pimage, int iSize)
      {

         if (pimage->m_size.cx == iSize && pimage->m_size.cy == iSize)
         {

            return pimage;

         }

         auto psystem = ::platform::current_system();

         auto pimagecontext = psystem ? psystem->image_context() : nullptr;

         auto pimageSized = pimagecontext ? pimagecontext->create_image({ iSize, iSize }, nullptr, -1, 1) : nullptr;

         if (!pimageSized)
         {

            return {};

         }

         if (auto pgraphics = pimageSized->get_graphics())
         {

            pgraphics->set_interpolation_mode(::draw2d::e_interpolation_mode_high_quality_bicubic);

            pgraphics->draw_drawing(shell_square_drawing(pimage, iSize));

         }

         return pimageSized;

      }


   } // namespace


   ::string shell::read_aura_file(const ::string & strPath)
   {

      auto pfilecontext = m_pcontext ? m_pcontext->get_file_context() : nullptr;

      if (!pfilecontext)
      {

         return {};

      }

      try
      {

         return aura_file_text(pfilecontext->as_string(::payload(strPath)));

      }
      catch (const ::exception &)
      {

         // An unreadable file is one without a prompt.
         return {};

      }

   }


   bool shell::path_exists(const ::file::path & path)
   {

      auto pfilesystem = m_pcontext ? m_pcontext->get_file_system() : nullptr;

      return pfilesystem && pfilesystem->exists(path);

   }


   ::pointer < ::image::image > shell::load_icon_reference(const ::string & strReference, int iSize)
   {

      switch (icon_reference_kind(strReference))
      {
      case e_icon_reference_local_path:
         return load_picture(::file::path(strReference));
      case e_icon_reference_theme_name:
         return load_resource_picture(strReference, iSize);
      default:
         return {};
      }

   }


   bool shell::get_desktop_entry_image(image_request * prequest)
   {

      ::string strLarge;

      ::string strSmall;

      if (case_insensitive_ends(prequest->m_key.m_strPath, ".desktop"))
      {

         auto pfilecontext = m_pcontext ? m_pcontext->get_file_context() : nullptr;

         ::string strIcon;

         ::string strEntry;

         try
         {

            strEntry = pfilecontext ? pfilecontext->as_string(::payload(prequest->m_key.m_strPath)) : ::string();

         }
         catch (const ::exception &)
         {

            // An entry that cannot be read names no icon.
         }

         if (!desktop_entry_icon(strEntry, strIcon))
         {

            prequest->m_iImage = -1;

            return false;

         }

         strLarge = strIcon;

         strSmall = strIcon;

      }
      else if (auto pnode = desktop_node())
      {

         const auto pathFinal = get_request_final_path(prequest);

         strLarge = pnode->get_file_icon_path(pathFinal, DESKTOP_ENTRY_LARGE);

         strSmall = pnode->get_file_icon_path(pathFinal, DESKTOP_ENTRY_SMALL);

      }

      // Outside text chooses these paths: only local files and theme names are ever opened.
      if (icon_reference_kind(strLarge) == e_icon_reference_refused)
      {

         strLarge.clear();

      }

      if (icon_reference_kind(strSmall) == e_icon_reference_refused)
      {

         strSmall.clear();

      }

      if (strLarge.is_empty() && strSmall.is_empty())
      {

         return false;

      }

      if (strLarge.is_empty())
      {

         strLarge = strSmall;

      }
      else if (strSmall.is_empty())
      {

         strSmall = strLarge;

      }

      prequest->m_key.set_path(strSmall, false);

      prequest->m_key.m_iVariant = 0;

      if (!get_or_reserve_image(prequest))
      {

         return true;

      }

      auto pimageSmall = load_icon_reference(strSmall, DESKTOP_ENTRY_SMALL);

      auto pimageLarge = pimageSmall ? load_icon_reference(strLarge, DESKTOP_ENTRY_LARGE) : nullptr;

      if (pimageSmall)
      {

         pimageSmall = picture_at_size(pimageSmall, DESKTOP_ENTRY_SMALL);

      }

      if (pimageLarge)
      {

         pimageLarge = picture_at_size(pimageLarge, DESKTOP_ENTRY_LARGE);

      }

      if (!pimageSmall || !pimageLarge)
      {

         // A reserved index left empty would show every file of the entry blank until a reset.
         forget_image(prequest->m_key);

         prequest->m_iImage = -1;

         return false;

      }

      set_image(prequest->m_iImage, DESKTOP_ENTRY_SMALL, shell_square_drawing(pimageSmall, DESKTOP_ENTRY_SMALL));

      set_image(prequest->m_iImage, DESKTOP_ENTRY_LARGE, shell_square_drawing(pimageLarge, DESKTOP_ENTRY_LARGE));

      return true;

   }


   bool shell::get_file_type_image(image_request * prequest)
   {

      auto pnode = desktop_node();

      const ::string strType = pnode ? pnode->get_file_content_type(get_request_final_path(prequest)) : ::string();

      if (strType.is_empty())
      {

         return false;

      }

      const ::string strPath = prequest->m_key.m_strPath;

      // Every file of one type shares the type's index.
      prequest->m_key.m_strPath.clear();

      prequest->m_key.m_strExtension = strType;

      if (!get_or_reserve_image(prequest))
      {

         return true;

      }

      ::pointer < ::image::image > pimagePrevious;

      for (int iSize : sizes_largest_first(sizes()))
      {

         auto pimage = pnode->get_file_type_image(strType, iSize);

         if (!pimage)
         {

            pimage = pimagePrevious;

         }

         if (!pimage)
         {

            // A reserved index left empty would show every file of the type blank until a reset.
            forget_image(prequest->m_key);

            prequest->m_iImage = -1;

            prequest->m_key.set_path(strPath, false);

            return false;

         }

         set_image(prequest->m_iImage, iSize, shell_square_drawing(pimage, iSize));

         pimagePrevious = pimage;

      }

      return true;

   }


   bool shell::get_path_theme_image(image_request * prequest)
   {

      auto pnode = desktop_node();

      if (!pnode)
      {

         return false;

      }

      const ::file::path pathResolved = m_pcontext ? m_pcontext->resolve_path(::file::path(prequest->m_key.m_strPath)) : ::file::path(prequest->m_key.m_strPath);

      ::array < ::pointer < ::image::image > > imagea;

      const auto iaSize = sizes_largest_first(sizes());

      for (int iSize : iaSize)
      {

         auto pimage = pnode->get_path_image(pathResolved, iSize);

         if (!pimage)
         {

            if (imagea.is_empty())
            {

               return false;

            }

            pimage = imagea.last();

         }

         imagea.add(pimage);

      }

      if (imagea.is_empty())
      {

         return false;

      }

      prequest->m_iImage = reserve_image(prequest->m_key);

      for (long long i = 0; i < iaSize.size(); i++)
      {

         set_image(prequest->m_iImage, iaSize[i], shell_square_drawing(imagea[i], iaSize[i]));

      }

      return true;

   }


   namespace
   {


      // The forms call each other through a conversion; a second entry means neither is
      // implemented.
      thread_local bool t_bImageByPathConversion = false;


      class image_by_path_conversion
      {
      public:

         image_by_path_conversion() { t_bImageByPathConversion = true; }

         ~image_by_path_conversion() { t_bImageByPathConversion = false; }

      };


   } // namespace


   int shell::get_image_by_path(int iKind, const ::string & strPath)
   {

      if (t_bImageByPathConversion)
      {

         return -1;

      }

      image_by_path_conversion conversion;

      return get_image_by_path(iKind, ::wstring(strPath.c_str(), strPath.length()));

   }


   int shell::get_image_by_path(int iKind, const ::wstring & wstrPath)
   {

      if (t_bImageByPathConversion)
      {

         return -1;

      }

      image_by_path_conversion conversion;

      return get_image_by_path(iKind, ::string(wstrPath.c_str(), wstrPath.length()));

   }


} // namespace user
