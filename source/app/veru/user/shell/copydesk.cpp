#include "veru/user/shell/copydesk.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_family.h"

#include "veru/base64/base64.h"
#include "veru/exception/interface_only.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_options.h"
#include "veru/memory/memory.h"
#include "veru/platform/system.h"
#include "veru/string_array/path_array.h"
#include "veru/string_array/string_array.h"

#include <cmath>


namespace user
{


   namespace
   {


      // The stock sans-serif family of the text service.
      constexpr int COPYDESK_FONT_FAMILY_SANS = 3;

      // Left and bottom: a fraction of a pixel from the rounding stays above the text.
      constexpr int COPYDESK_TEXT_ALIGN = 5;

      constexpr double COPYDESK_TEXT_IMAGE_MAXIMUM_SIDE = 32767.0;

      constexpr double COPYDESK_TEXT_IMAGE_MAXIMUM_PIXELS = 16.0 * 1024.0 * 1024.0;


      bool begins_ci(const ::string & str, const char * pszPrefix)
      {

         const char * psz = str.c_str();

         for (; *pszPrefix; pszPrefix++, psz++)
         {

            auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? (char) (ch - 'A' + 'a') : ch; };

            if (lower(*psz) != lower(*pszPrefix))
            {

               return false;

            }

         }

         return true;

      }


      bool is_internet_address(const ::string & strLine)
      {

         for (auto pszScheme : { "http://", "https://", "ftp://", "ftps://" })
         {

            if (begins_ci(strLine, pszScheme))
            {

               return true;

            }

         }

         return false;

      }


      // Only local drive paths touch the disk: clipboard text must not make the program
      // reach a network share (which would hand over the user's credentials) or a device.
      bool names_existing_local_path(const ::string & strLine)
      {

         if (!::user::copydesk::is_local_drive_path(strLine))
         {

            return false;

         }

         auto psystem = ::platform::current_system();

         if (!psystem)
         {

            return false;

         }

         ::file::path path(strLine);

         if (auto pdirectorysystem = psystem->directory_system())
         {

            if (pdirectorysystem->kind(path) & 2)
            {

               return true;

            }

         }

         auto pfilesystem = psystem->file_system();

         return pfilesystem && pfilesystem->exists(path);

      }


   } // namespace


   copydesk::copydesk() = default;


   copydesk::~copydesk()
   {

      m_pfont.release();

   }


   void copydesk::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      m_pwindow = pparticleOwner;

      auto pfactory = factory_map();

      if (!pfactory || !::factory::has_item(pfactory->get_item(::factory::key_of < ::write_text::font >())))
      {

         return;

      }

      ::factory::__øconstruct(this, pfactory, m_pfont);

      m_pfont->m_pfontfamily = ::pointer < ::write_text::font_family >::adopt(new ::write_text::font_family(COPYDESK_FONT_FAMILY_SANS));

      m_pfont->set_size(14.0, ::write_text::e_unit_point);

      m_pfont->set_weight(400);

   }


   bool copydesk::is_local_drive_path(const ::string & strLine)
   {

      const auto iLength = strLine.length();

      const char * psz = strLine.c_str();

      auto is_separator = [](char ch) { return ch == '\\' || ch == '/'; };

      if (iLength >= 3 && ((psz[0] >= 'A' && psz[0] <= 'Z') || (psz[0] >= 'a' && psz[0] <= 'z')) && psz[1] == ':' && is_separator(psz[2]))
      {

         return true;

      }

      // One leading slash: a POSIX absolute path; two are a share or a device.
      return iLength >= 2 && psz[0] == '/' && !is_separator(psz[1]);

   }


   bool copydesk::text_to_file_list(::file::path_array * ppatha, const ::string & strText)
   {

      ::string_array straLine;

      straLine.add_lines(strText, false);

      for (auto & strLine : straLine)
      {

         if (strLine.c_str()[0] == '\0')
         {

            continue;

         }

         const bool bRetained = begins_ci(strLine, "data:") || is_internet_address(strLine) || names_existing_local_path(strLine);

         if (!bRetained)
         {

            continue;

         }

         if (!ppatha)
         {

            return true;

         }

         ppatha->add(::file::path(strLine));

      }

      return ppatha && ppatha->get_count() > 0;

   }


   bool copydesk::set_file_list(const ::file::path_array & patha)
   {

      return _set_file_list(patha);

   }


   bool copydesk::get_file_list(::file::path_array & patha, int * piOperation)
   {

      if (_get_file_list(patha, piOperation))
      {

         return true;

      }

      ::string strText;

      if (!_get_plain_text(strText))
      {

         return false;

      }

      return text_to_file_list(&patha, strText);

   }


   bool copydesk::has_file_list()
   {

      if (_has_file_list())
      {

         return true;

      }

      if (!_has_plain_text())
      {

         return false;

      }

      ::string strText;

      return _get_plain_text(strText) && text_to_file_list(nullptr, strText);

   }


   bool copydesk::set_plain_text(const ::string & str, bool bForce)
   {

      const bool bEmpty = str.c_str()[0] == '\0';

      if (bEmpty && !bForce)
      {

         return false;

      }

      return _set_plain_text(str);

   }


   bool copydesk::get_plain_text(::string & str, bool bTextOnly)
   {

      str.clear();

      if (!bTextOnly && _has_image())
      {

         ::pointer < ::image::image > pimage;

         if (get_image(pimage) && pimage)
         {

            auto strDataUrl = image_data_url(pimage);

            // An encoder that produced nothing is no image text: the next form is tried.
            if (!strDataUrl.is_empty())
            {

               str = strDataUrl;

               return true;

            }

         }

      }

      if (_has_file_list())
      {

         ::file::path_array patha;

         if (get_file_list(patha, nullptr))
         {

            str = patha.join("\r\n");

            return true;

         }

      }

      if (_get_plain_text(str))
      {

         return true;

      }

      str.clear();

      return false;

   }


   bool copydesk::has_plain_text()
   {

      return _has_plain_text() || _has_file_list();

   }


   bool copydesk::get_image(::pointer < ::image::image > & pimage)
   {

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      if (!pimagecontext)
      {

         return false;

      }

      if (_has_image())
      {

         pimage = pimagecontext->new_image();

         if (pimage && _get_image(pimage))
         {

            ::image::mark_loaded_with_success(pimage);

            return true;

         }

      }

      // A picture that cannot be read gives way to the text beside it.
      if (!has_plain_text())
      {

         return false;

      }

      ::string strText;

      if (!get_plain_text(strText, true))
      {

         return false;

      }

      return draw_text_image(pimage, strText);

   }


   bool copydesk::draw_text_image(::pointer < ::image::image > & pimage, const ::string & strText)
   {

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      if (!pimagecontext || !m_pfont)
      {

         return false;

      }

      pimage = pimagecontext->new_image();

      if (!pimage || !pimage->create({ 1, 1 }))
      {

         return false;

      }

      auto pgraphicsMeasure = pimage->get_graphics();

      pgraphicsMeasure->set(m_pfont.get());

      const auto size = pgraphicsMeasure->get_text_extent(strText);

      if (!(size.cx > 0.0 && size.cy > 0.0 && size.cx * size.cy > 0.0))
      {

         return false;

      }

      // A line of megabytes would ask for gigabytes of pixels.
      const double cx = std::ceil(size.cx);

      const double cy = std::ceil(size.cy);

      if (cx > COPYDESK_TEXT_IMAGE_MAXIMUM_SIDE || cy > COPYDESK_TEXT_IMAGE_MAXIMUM_SIDE || cx * cy > COPYDESK_TEXT_IMAGE_MAXIMUM_PIXELS)
      {

         return false;

      }

      pimage = pimagecontext->new_image();

      if (!pimage || !pimage->create({ (int) cx, (int) cy }))
      {

         return false;

      }

      pimage->clear(0);

      auto pgraphics = pimage->get_graphics();

      pgraphics->set(m_pfont.get());

      pgraphics->set_solid_brush(::color::color(0, 0, 0, 255));

      ::rectangle_type < double > rectangle{ 0.0, 0.0, cx, cy };

      pgraphics->draw_text(strText, rectangle, (::enum_align) COPYDESK_TEXT_ALIGN, (::enum_draw_text) 0);

      return true;

   }


   bool copydesk::set_image(::image::image * pimage)
   {

      return _set_image(pimage);

   }


   bool copydesk::has_image()
   {

      // Text is drawn into an image on request.
      return _has_image() || has_plain_text();

   }


   ::string copydesk::image_data_url(::image::image * pimage)
   {

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      if (!pimagecontext)
      {

         return {};

      }

      const bool bAnimated = pimage->frame_count() >= 2;

      ::image::save_options saveoptions;

      saveoptions.format = bAnimated ? e_image_format_gif : e_image_format_png;

      ::memory memory;

      pimagecontext->encode_image(memory, pimage, saveoptions);

      if (memory.size() <= 0)
      {

         return {};

      }

      ::base64 base64;

      ::string strPrefix = bAnimated ? "data:image/gif;base64," : "data:image/png;base64,";

      return strPrefix + base64.encode_to_string(::block(memory.data(), memory.size()));

   }


   bool copydesk::_set_file_list(const ::file::path_array &)
   {

      throw ::interface_only();

   }


   bool copydesk::_get_file_list(::file::path_array &, int *)
   {

      throw ::interface_only();

   }


   bool copydesk::_has_file_list()
   {

      throw ::interface_only();

   }


   bool copydesk::_set_plain_text(const ::string &)
   {

      throw ::interface_only();

   }


   bool copydesk::_get_plain_text(::string &)
   {

      throw ::interface_only();

   }


   bool copydesk::_has_plain_text()
   {

      throw ::interface_only();

   }


   bool copydesk::_get_image(::image::image *)
   {

      throw ::interface_only();

   }


   bool copydesk::_set_image(::image::image *)
   {

      throw ::interface_only();

   }


   bool copydesk::_has_image()
   {

      throw ::interface_only();

   }


} // namespace user
