#include "led_design/layer/image_layer.h"

#include "led_design/format/value_text.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/layer/picture_size.h"
#include "veru/image/image.h"
#include "veru/image/image_options.h"
#include "veru/nano2d/context.h"
#include "veru/property/property_set.h"

#include <cstdio>
#include <cstring>


image_layer::image_layer() = default;


image_layer::~image_layer() = default;


int image_layer::get_width()
{

   return m_iDisplayWidth;

}


int image_layer::get_height()
{

   return m_iDisplayHeight;

}


int image_layer::get_pixel_width()
{

   return get_width();

}


int image_layer::get_pixel_height()
{

   return get_height();

}


int image_layer::get_type()
{

   return e_layer_type_picture;

}


void image_layer::read_key(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue)
{

   if (::string::equals_c_string(scopedstrKey, "AspectRatio"))
   {

      m_bKeepAspectRatio = leading_integer(scopedstrValue) != 0;

      set_changed();

   }
   else if (::string::equals_c_string(scopedstrKey, "Width"))
   {

      m_iDisplayWidth = leading_integer(scopedstrValue);

   }
   else if (::string::equals_c_string(scopedstrKey, "Height"))
   {

      m_iDisplayHeight = leading_integer(scopedstrValue);

   }
   else if (::string::equals_c_string(scopedstrKey, "Data"))
   {

      set_picture_data(scopedstrValue);

   }

}


::property_set image_layer::write_keys()
{

   ::property_set set;

   set.set_property("Width", get_width());

   set.set_property("Height", get_height());

   set.set_property("Data", m_memoryPng.to_hex());

   set.set_property("AspectRatio", m_bKeepAspectRatio ? "1" : "0");

   return set;

}


::pointer < ::subparticle > image_layer::clone()
{

   auto pcopy = ::pointer < ::image_layer >::adopt(new ::image_layer());

   pcopy->initialize(this);

   pcopy->m_pglobal = m_pglobal;

   pcopy->m_pproject = m_pproject;

   pcopy->load_text(as_text());

   return pcopy;

}


void image_layer::set_width(int iWidth)
{

   m_iDisplayWidth = iWidth;

   if (m_bKeepAspectRatio)
   {

      m_iDisplayHeight = (int) ((float) iWidth / m_fAspectRatio);

   }

   set_changed();

}


void image_layer::set_height(int iHeight)
{

   m_iDisplayHeight = iHeight;

   if (m_bKeepAspectRatio)
   {

      m_iDisplayWidth = (int) ((float) iHeight * m_fAspectRatio);

   }

   set_changed();

}


void image_layer::update_picture_size()
{

   int iWidth = 0;

   int iHeight = 0;

   if (m_pimage)
   {

      iWidth = m_pimage->m_size.cx;

      iHeight = m_pimage->m_size.cy;

   }
   else if (!png_picture_size(m_memoryPng, iWidth, iHeight))
   {

      iWidth = 0;

      iHeight = 0;

   }

   set_picture_size(iWidth, iHeight);

}


void image_layer::set_picture_size(int iWidth, int iHeight)
{

   m_iImageWidth = iWidth;

   m_iImageHeight = iHeight;

   m_fAspectRatio = iWidth == 0 || iHeight == 0 ? 1.0f : (float) iWidth / (float) iHeight;

   set_changed();

}


void image_layer::set_picture_data(const ::scoped_string & scopedstrHex)
{

   ::memory memory;

   memory.from_hex(scopedstrHex);

   if (memory.is_empty())
   {

      return;

   }

   int iWidth = 0;

   int iHeight = 0;

   ::pointer < ::image::image > pimage;

   // The header's size is checked before any decoder allocates.
   bool bPicture = png_picture_size(memory, iWidth, iHeight);

   if (bPicture && picture_codec::image_context_of(this))
   {

      pimage = picture_codec::decode(this, memory);

      bPicture = pimage && pimage->m_size.cx == iWidth && pimage->m_size.cy == iHeight;

   }

   if (!bPicture)
   {

      m_pimage.release();

      m_memoryPng.set_size(0);

      m_iImageWidth = 0;

      m_iImageHeight = 0;

      m_iDisplayWidth = 0;

      m_iDisplayHeight = 0;

      return;

   }

   m_pimage = pimage;

   m_memoryPng = static_cast < ::memory && >(memory);

   set_picture_size(iWidth, iHeight);

}


void image_layer::set_picture(::image::image * pimage, const ::memory & memoryPng)
{

   m_pimage = pimage;

   m_memoryPng = memoryPng;

   update_picture_size();

}


::memory image_layer::png_bytes(::particle * pparticle, ::image::image * pimage)
{

   ::memory memory;

   ::image::save_options saveoptions;

   saveoptions.format = 0;

   picture_codec::encode(pparticle, memory, pimage, saveoptions);

   return memory;

}


void image_layer::draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError)
{

   if (!m_pimage || get_width() <= 0 || get_height() <= 0 || m_iImageWidth <= 0 || m_iImageHeight <= 0)
   {

      return;

   }

   // A picture shown at its own size is copied into the offscreen pixel for pixel: what
   // blending it over the cleared offscreen gives.
   const bool bOwnSize = m_pimage->m_size == ::size_type < int > { m_iDisplayWidth, m_iDisplayHeight };

   auto poffscreen = bOwnSize ? reuse_offscreen(get_width(), get_height()) : prepare_offscreen(get_width(), get_height());

   if (!poffscreen)
   {

      std::printf("%d offscreen return nil\n", 361);

      return;

   }

   if (bOwnSize)
   {

      m_pimage->map();

      if (!m_pimage->m_pimage32 || !poffscreen->m_pimage32)
      {

         poffscreen->clear(0);

         return;

      }

      for (int y = 0; y < m_pimage->m_size.cy; y++)
      {

         std::memcpy(poffscreen->pixel_address(0, y), m_pimage->pixel_address(0, y), (size_t) m_pimage->m_size.cx * 4);

      }

      return;

   }

   offscreen_context_scope scope(pcontext, poffscreen);

   auto paint = pcontext->image_pattern_from_image(0.f, 0.f, (float) m_iDisplayWidth, (float) m_iDisplayHeight, 0.f, 1.f, m_pimage);

   pcontext->begin_path();

   pcontext->rect(0.f, 0.f, (float) m_iDisplayWidth, (float) m_iDisplayHeight);

   pcontext->fill_paint(paint);

   pcontext->fill();

}
