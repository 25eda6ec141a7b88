#include "led_design/layer/image_layer.h"

#include "led_design/format/read_finding.h"
#include "led_design/format/value_text.h"
#include "led_design/layer/offscreen_context_scope.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/layer/picture_size.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_options.h"
#include "veru/memory/hex.h"
#include "veru/nano2d/context.h"
#include "veru/property/property_set.h"
#include "veru/string/number_text.h"
#include "veru/string/text_functions.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>


namespace
{


   // The side the picture's ratio gives, held at the ends of an int: a long side past them
   // wrapped round to one below zero, and the picture vanished.
   int side_in_ratio(float fSide)
   {

      return (int) std::clamp((double) fSide, (double) INT_MIN, (double) INT_MAX);

   }


} // namespace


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


bool image_layer::read_key(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue)
{

   if (::string::equals_c_string(scopedstrKey, "AspectRatio"))
   {

      m_bKeepAspectRatio = leading_integer(scopedstrValue) != 0;

      set_changed();

   }
   else if (::string::equals_c_string(scopedstrKey, "Width"))
   {

      m_iDisplayWidth = leading_integer(scopedstrValue);

      m_strReadWidth = leading_integer_text(scopedstrValue);

   }
   else if (::string::equals_c_string(scopedstrKey, "Height"))
   {

      m_iDisplayHeight = leading_integer(scopedstrValue);

      m_strReadHeight = leading_integer_text(scopedstrValue);

   }
   else if (::string::equals_c_string(scopedstrKey, "Data"))
   {

      set_picture_data(scopedstrValue);

   }
   else if (::string::equals_c_string(scopedstrKey, "Logo"))
   {

      m_bLogo = leading_integer(scopedstrValue) != 0;

   }
   else
   {

      return false;

   }

   return true;

}


void image_layer::after_load()
{

   bound_display_size();

   m_strReadWidth.clear();

   m_strReadHeight.clear();

}


void image_layer::bound_display_size()
{

   if (m_iImageWidth <= 0 || m_iImageHeight <= 0)
   {

      return;

   }

   long long iWidth = m_iDisplayWidth;

   long long iHeight = m_iDisplayHeight;

   // 0 is a size that draws nothing, as a new layer has it; a negative one is none at all.
   if (iWidth < 0 || iHeight < 0)
   {

      iWidth = m_iImageWidth;

      iHeight = m_iImageHeight;

   }

   // Scaled down as a whole until an offscreen of that size can be made.
   const double dScale = std::min({ 1.0, (double) ::image::image_context::s_iMaxSide / (double) iWidth, (double) ::image::image_context::s_iMaxSide / (double) iHeight,
      std::sqrt((double) ::image::image_context::s_iMaxPixels / ((double) iWidth * (double) iHeight)) });

   if (dScale < 1.0)
   {

      iWidth = std::max(1LL, (long long) std::floor((double) iWidth * dScale));

      iHeight = std::max(1LL, (long long) std::floor((double) iHeight * dScale));

   }

   if (iWidth == m_iDisplayWidth && iHeight == m_iDisplayHeight)
   {

      return;

   }

   if (auto pstraFindings = read_findings())
   {

      auto as_read = [](const ::string & strRead, int iValue) { return strRead.is_empty() ? ::number_text(iValue) : number_as_read(strRead); };

      pstraFindings->add("its display size " + as_read(m_strReadWidth, m_iDisplayWidth) + " x " + as_read(m_strReadHeight, m_iDisplayHeight)
         + ::formatf(" cannot be drawn and was set to %lld x %lld.", iWidth, iHeight));

   }

   m_iDisplayWidth = (int) iWidth;

   m_iDisplayHeight = (int) iHeight;

}


::property_set image_layer::write_keys()
{

   ::property_set set;

   set.set_property("Width", get_width());

   set.set_property("Height", get_height());

   set.set_property("Data", m_strUnreadData.is_empty() ? m_memoryPng.to_hex() : m_strUnreadData);

   set.set_property("AspectRatio", m_bKeepAspectRatio ? "1" : "0");

   // Older files have no such line: their logo reads back as a picture named "Logo".
   if (m_bLogo)
   {

      set.set_property("Logo", "1");

   }

   return set;

}


::pointer < ::subparticle > image_layer::clone()
{

   auto pcopy = ::pointer < ::image_layer >::adopt(new ::image_layer());

   pcopy->initialize(this);

   pcopy->m_pglobal = m_pglobal;

   pcopy->m_pproject = m_pproject;

   pcopy->load_text(as_text());

   // A copy of the logo is a picture named "Logo", not a second logo.
   pcopy->m_bLogo = false;

   return pcopy;

}


void image_layer::set_width(int iWidth)
{

   m_iDisplayWidth = iWidth;

   if (m_bKeepAspectRatio)
   {

      m_iDisplayHeight = side_in_ratio((float) iWidth / m_fAspectRatio);

   }

   set_changed();

}


void image_layer::set_height(int iHeight)
{

   m_iDisplayHeight = iHeight;

   if (m_bKeepAspectRatio)
   {

      m_iDisplayWidth = side_in_ratio((float) iHeight * m_fAspectRatio);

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

   // Decoded, a character that is no digit or a digit left over would become other bytes.
   if (!::hex::is_byte_text(scopedstrHex.m_begin, scopedstrHex.length()))
   {

      m_memoryPng.set_size(0);

      m_strUnreadData = scopedstrHex;

      refuse_picture();

      return;

   }

   ::memory memory;

   memory.from_hex(scopedstrHex);

   if (memory.is_empty())
   {

      return;

   }

   m_strUnreadData.clear();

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

   // Bytes that are no picture here are kept as read, and so is the display size: saving
   // writes them back instead of losing the picture, and the user is told.
   if (!bPicture)
   {

      m_memoryPng = static_cast < ::memory && >(memory);

      refuse_picture();

      return;

   }

   m_pimage = pimage;

   m_memoryPng = static_cast < ::memory && >(memory);

   set_picture_size(iWidth, iHeight);

}


void image_layer::refuse_picture()
{

   m_pimage.release();

   set_picture_size(0, 0);

   if (auto pstraFindings = read_findings())
   {

      pstraFindings->add("its picture cannot be read; it is not shown, and its data is kept as it was.");

   }

}


void image_layer::set_picture(::image::image * pimage, const ::memory & memoryPng)
{

   m_strUnreadData.clear();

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
