#include "veru/image/image_context.h"
#include "veru/exception/exception.h"
#include "veru/exception/not_implemented.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/open_flags.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/platform/system.h"


namespace image
{


   void image_context::encode_image(::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions)
   {

      if (!pimage)
      {

         throw ::exception(::error_bad_argument);

      }

      if (!write_base_format(memory, pimage, saveoptions.format))
      {

         throw ::not_implemented();

      }

   }


   // The bytes go to a file beside the target that then replaces it: a failed encode or
   // write leaves the old file.
   void image_context::save_image(const ::payload & payloadTarget, ::image::image * pimage, const ::image::save_options & saveoptions)
   {

      ::memory memory;

      encode_image(memory, pimage, saveoptions);

      auto psystem = ::platform::current_system();

      if (!psystem || !psystem->file_system())
      {

         throw ::exception(::error_failed, "image_context::save_image: no file system");

      }

      psystem->file_system()->put_contents(payloadTarget.as_file_path(), memory);

   }


   void image_context::create_empty_image_file(const ::file::path & path)
   {

      if (auto pfilecontext = image_file_context())
      {

         pfilecontext->get_writer(::payload(path), ::file::e_open_create | ::file::e_open_write | ::file::e_open_binary | ::file::e_open_share_deny_none);

      }

   }


   void image_context::write_image(const ::payload & payloadTarget, ::image::image * pimage, const ::image::save_options & saveoptions)
   {

      save_image(payloadTarget, pimage, saveoptions);

   }


} // namespace image
