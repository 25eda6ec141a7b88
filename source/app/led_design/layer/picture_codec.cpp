#include "led_design/layer/picture_codec.h"

#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/memory/memory.h"
#include "veru/platform/system.h"

#include <exception>


::pointer < ::image::image_context > picture_codec::image_context_of(::particle * pparticle)
{

   auto psystem = ::platform::current_system();

   if (!psystem)
   {

      return {};

   }

   try
   {

      return psystem->image_context();

   }
   catch (const ::exception &)
   {

      return {};

   }

}


::pointer < ::image::image > picture_codec::create_image(::particle * pparticle, const ::size_type < int > & size)
{

   if (!::image::image_context::is_acceptable_size(size.cx, size.cy))
   {

      return {};

   }

   ::pointer < ::image::image > pimage;

   try
   {

      ::factory::__øconstruct(pparticle, pparticle->factory_map(), pimage);

      if (!pimage->create(size))
      {

         return {};

      }

   }
   catch (const ::exception &)
   {

      return {};

   }
   catch (const std::exception &)
   {

      return {};

   }

   return pimage;

}


::pointer < ::image::image > picture_codec::decode(::particle * pparticle, const ::memory & memory)
{

   if (memory.is_empty())
   {

      return {};

   }

   auto pcontext = image_context_of(pparticle);

   if (!pcontext)
   {

      return {};

   }

   ::operating_system::initialize_single_threaded_apartment();

   try
   {

      auto pimage = pcontext->new_image();

      ::memory memoryCopy(memory);

      pcontext->_decode_image(pimage, memoryCopy);

      if (!pimage->is_ok() || pimage->m_size.cx < 1 || pimage->m_size.cy < 1)
      {

         return {};

      }

      pimage->map();

      return pimage;

   }
   catch (const ::exception &)
   {

      return {};

   }
   catch (const std::exception &)
   {

      return {};

   }

}


void picture_codec::encode(::particle * pparticle, ::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions)
{

   auto pcontext = image_context_of(pparticle);

   if (!pcontext || !pimage)
   {

      throw ::exception(::error_failed, "No image services to encode the picture.");

   }

   ::operating_system::initialize_single_threaded_apartment();

   pimage->map();

   pcontext->encode_image(memory, pimage, saveoptions);

   if (memory.is_empty())
   {

      throw ::exception(::error_failed, "The picture encoder gave no bytes.");

   }

}
