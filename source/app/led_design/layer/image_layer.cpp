#include "led_design/layer/image_layer.h"

#include "led_design/format/value_text.h"
#include "led_design/layer/picture_size.h"
#include "veru/property/property_set.h"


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

   if (!png_picture_size(m_memoryPng, iWidth, iHeight))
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

   if (!png_picture_size(memory, iWidth, iHeight))
   {

      m_memoryPng.set_size(0);

      m_iImageWidth = 0;

      m_iImageHeight = 0;

      m_iDisplayWidth = 0;

      m_iDisplayHeight = 0;

      return;

   }

   m_memoryPng = static_cast < ::memory && >(memory);

   set_picture_size(iWidth, iHeight);

}
