#include "veru/user/copydesk.h"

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


namespace user
{


   namespace
   {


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


   copydesk::~copydesk() = default;


   void copydesk::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      m_pwindow = pparticleOwner;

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

      if (!_has_image())
      {

         return false;

      }

      auto psystem = ::platform::current_system();

      auto pimagecontext = psystem ? psystem->image_context() : nullptr;

      if (!pimagecontext)
      {

         return false;

      }

      pimage = pimagecontext->new_image();

      if (!pimage || !_get_image(pimage))
      {

         return false;

      }

      ::image::mark_loaded_with_success(pimage);

      return true;

   }


   bool copydesk::set_image(::image::image * pimage)
   {

      return _set_image(pimage);

   }


   bool copydesk::has_image()
   {

      return _has_image();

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
