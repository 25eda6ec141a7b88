#include "led_design/layer/app_layer.h"

#include "led_design/document/Global.h"
#include "led_design/document/frame_lock.h"
#include "led_design/format/line_reader.h"
#include "led_design/format/read_finding.h"
#include "led_design/format/value_text.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/project/project.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/nano2d/context.h"
#include "veru/property/property_set.h"
#include "veru/scan/code_point_walk.h"
#include "veru/string/utf_conversion.h"
#include "veru/string_array/string_array.h"
#include "veru/text/utf8_validity.h"

#include <cmath>
#include <string>
#include <unordered_set>


namespace
{


   // Every byte sequence that is not a character becomes U+FFFD: a name goes into XML and
   // other programs' files, which refuse such bytes. Gathered where appending doubles: a
   // file's name may be megabytes, and a text copied whole at each character is quadratic.
   ::string valid_utf8_text(const ::scoped_string & scopedstr)
   {

      std::string str;

      const char * p = scopedstr.m_begin;

      const char * pEnd = p + scopedstr.length();

      while (p < pEnd)
      {

         auto step = step_utf8_code_point(p, pEnd);

         char sz[4];

         str.append(sz, (size_t) unicode_to_utf8(sz, step.m_uCodePoint));

         p += step.m_iUnits;

      }

      return ::string(str.c_str(), (long long) str.length());

   }


} // namespace


app_layer::app_layer() = default;


app_layer::~app_layer() = default;


void app_layer::set_default_colors()
{

}


void app_layer::set_defaults()
{

}


::string app_layer::get_custom_path()
{

   return {};

}


void app_layer::set_custom_path(const ::scoped_string & scopedstr)
{

}


::string app_layer::get_power_custom_path()
{

   return {};

}


void app_layer::set_power_custom_path(const ::scoped_string & scopedstr)
{

}


void app_layer::after_load()
{

}


int app_layer::get_width()
{

   return 0;

}


int app_layer::get_height()
{

   return 0;

}


::polygon_f32 app_layer::get_outline()
{

   float w = (float) get_width();

   float h = (float) get_height();

   // At the rotation's own precision: a quarter turn stored as a float then turns a side
   // exactly, where double sines of the float angle truncate 100 to 99.
   double c = std::cos(m_fRotation);

   double s = std::sin(m_fRotation);

   ::polygon_f32 polygon;

   for (auto point : { ::point_type < float >{ 0.0f, 0.0f }, { w, 0.0f }, { w, h }, { 0.0f, h } })
   {

      double x = point.x;

      double y = point.y;

      polygon.add({ (float) std::trunc(x * c - y * s), (float) std::trunc(y * c + x * s) });

   }

   return polygon;

}


::polygon_f32 app_layer::get_outline_at(float x, float y)
{

   auto polygon = get_outline();

   for (auto & point : polygon)
   {

      point.x += x;

      point.y += y;

   }

   return polygon;

}


::string app_layer::get_display_name() const
{

   return m_bLogo ? ::string("Logo") : m_strName;

}


::property_set app_layer::get_header_properties()
{

   ::property_set set;

   set.set_property("OffsetX", m_iOffsetX);

   set.set_property("OffsetY", m_iOffsetY);

   set.set_property("Name", single_line(get_display_name()));

   set.set_property("Hidden", m_bHidden ? "1" : "0");

   set.set_property("CustomPath", get_custom_path());

   set.set_property("PowerCustomPath", get_power_custom_path());

   return set;

}


::string app_layer::as_text()
{

   auto set = get_header_properties();

   auto setLayer = write_keys();

   for (::collection::index i = 0; i < setLayer.get_count(); i++)
   {

      auto & property = setLayer.property_at(i);

      set.set_property(property.m_atom, property);

   }

   return set.implode(":", "\n");

}


void app_layer::load_text(const ::scoped_string & scopedstr)
{

   ::line_reader reader(scopedstr);

   ::scoped_string scopedstrLine;

   ::string_array straUnknownKeys;

   // Each told once: a block may hold a million keys.
   std::unordered_set < std::string > setUnknownKeys;

   ::string_array straKeylessLines;

   while (reader.next_line(scopedstrLine))
   {

      const char * pBegin = scopedstrLine.m_begin;

      const char * pEnd = pBegin + scopedstrLine.length();

      const char * pColon = pBegin;

      while (pColon < pEnd && *pColon != ':')
      {

         pColon++;

      }

      // A lone carriage return inside a value ends its line: what follows it has no key.
      if (pColon == pEnd)
      {

         if (skip_white_space(pBegin, pEnd) != pEnd)
         {

            straKeylessLines.add(quoted_value(scopedstrLine));

         }

         continue;

      }

      ::scoped_string scopedstrKey(pBegin, pColon - pBegin);

      ::scoped_string scopedstrValue(pColon + 1, pEnd - pColon - 1);

      if (::string::equals_c_string(scopedstrKey, "CustomPath"))
      {

         set_custom_path(scopedstrValue);

      }
      else if (::string::equals_c_string(scopedstrKey, "PowerCustomPath"))
      {

         set_power_custom_path(scopedstrValue);

      }
      else if (::string::equals_c_string(scopedstrKey, "OffsetX"))
      {

         m_iOffsetX = bounded_value(read_findings(), "its x position", scopedstrValue, -MAXIMUM_POSITION, MAXIMUM_POSITION);

      }
      else if (::string::equals_c_string(scopedstrKey, "OffsetY"))
      {

         m_iOffsetY = bounded_value(read_findings(), "its y position", scopedstrValue, -MAXIMUM_POSITION, MAXIMUM_POSITION);

      }
      else if (::string::equals_c_string(scopedstrKey, "Name"))
      {

         read_name(scopedstrValue);

      }
      else if (::string::equals_c_string(scopedstrKey, "Hidden"))
      {

         m_bHidden = leading_integer(scopedstrValue) != 0;

      }
      else if (!read_key(scopedstrKey, scopedstrValue) && setUnknownKeys.insert(std::string(scopedstrKey.m_begin, (size_t) scopedstrKey.length())).second)
      {

         straUnknownKeys.add(::string(scopedstrKey));

      }

   }

   tell_unread_lines(straUnknownKeys, straKeylessLines);

   after_load();

}


void app_layer::read_name(const ::scoped_string & scopedstr)
{

   if (is_valid_utf8(scopedstr))
   {

      m_strName = scopedstr;

      return;

   }

   m_strName = valid_utf8_text(scopedstr);

   if (auto pstraFindings = read_findings())
   {

      pstraFindings->add("its name is not valid UTF-8 text; the bytes that are not were replaced.");

   }

}


void app_layer::tell_unread_lines(const ::string_array & straUnknownKeys, const ::string_array & straKeylessLines)
{

   auto pstraFindings = read_findings();

   if (!pstraFindings)
   {

      return;

   }

   auto list = [](const ::string_array & stra)
   {

      std::string str;

      for (auto & strItem : stra)
      {

         str.append(str.empty() ? "" : ", ").append(strItem.c_str(), (size_t) strItem.length());

      }

      return ::string(str.c_str(), (long long) str.length());

   };

   if (straUnknownKeys.has_element())
   {

      pstraFindings->add("keys it does not know were not read: " + list(straUnknownKeys) + ".");

   }

   if (straKeylessLines.has_element())
   {

      pstraFindings->add("lines without a key were not read: " + list(straKeylessLines) + ".");

   }

}


::string_array * app_layer::read_findings() const
{

   return m_pproject ? &m_pproject->m_straReadFindings : nullptr;

}


void app_layer::set_changed()
{

   m_bChanged = true;

   // A layer of a project being read is drawn when the project is shown.
   if (m_pglobal && (!m_pproject || m_pproject == m_pglobal->m_pproject.get()))
   {

      m_pglobal->redraw_views();

   }

}


::subparticle * app_layer::frame_mutex() const
{

   if (!m_pglobal)
   {

      return nullptr;

   }

   return m_pglobal->m_pmutexFrame.m_p;

}


void app_layer::draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError)
{

}


::pointer < ::image::image > app_layer::prepare_offscreen(int iWidth, int iHeight)
{

   auto poffscreen = reuse_offscreen(iWidth, iHeight);

   if (poffscreen)
   {

      poffscreen->clear(0);

   }

   return poffscreen;

}


::pointer < ::image::image > app_layer::reuse_offscreen(int iWidth, int iHeight)
{

   if (!m_pimageOffscreen || m_pimageOffscreen->m_size != ::size_type < int > { iWidth, iHeight })
   {

      m_pimageOffscreen = create_image({ iWidth, iHeight });

      if (!m_pimageOffscreen)
      {

         return {};

      }

   }

   m_pimageOffscreen->get_graphics()->set_alpha_mode(::draw2d::e_alpha_mode_blend);

   m_pimageOffscreen->map();

   return m_pimageOffscreen;

}


::pointer < ::image::image > app_layer::create_image(const ::size_type < int > & size)
{

   return picture_codec::create_image(this, size);

}


void app_layer::update_image_handle(::context_image & imagehandle, ::nano2d::context * pcontext, ::image::image * pimage)
{

   if (!pcontext || !pimage || pimage->m_size.cx < 1 || pimage->m_size.cy < 1)
   {

      return;

   }

   pimage->map();

   imagehandle.update(pcontext, pimage->m_size.cx, pimage->m_size.cy, pimage->pixel_address(0, 0), pimage->m_iScan);

}
