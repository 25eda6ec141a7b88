#include "led_design/screen/boxes_layer.h"

#include "led_design/format/read_finding.h"
#include "led_design/format/value_text.h"
#include "led_design/screen/lighten.h"
#include "veru/exception/exception.h"
#include "veru/memory/hex.h"
#include "veru/property/property_set.h"
#include "veru/string/number_text.h"
#include "veru/string/text_functions.h"
#include "veru/string_array/string_array.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <exception>


namespace
{


   // How a key's value is written and read.
   enum enum_form : int
   {
      e_form_int,
      e_form_count,
      e_form_pixels,
      e_form_size,
      e_form_float,
      e_form_color,
      e_form_colors,
      e_form_keys,
      e_form_half,
      e_form_names,
      e_form_text,
   };


   struct screen_key
   {

      const char * m_pszKey;
      enum_form m_eform;
      void * (* m_pfield)(::boxes_layer & layer);

   };


   // The screen layer's keys in the order in which they are written.
   const screen_key g_screenkeya[] =
   {
      { "BoxColors", e_form_colors, [](::boxes_layer & layer) -> void * { return &layer.m_coloraBox; } },
      { "BoxTintColors", e_form_colors, [](::boxes_layer & layer) -> void * { return &layer.m_coloraBoxTint; } },
      { "PowerVolts", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_iPowerVolts; } },
      { "PowerPhases", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_iPowerPhases; } },
      { "PowerWatts", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_iPowerWatts; } },
      { "PhysW", e_form_float, [](::boxes_layer & layer) -> void * { return &layer.m_fPhysW; } },
      { "PhysH", e_form_float, [](::boxes_layer & layer) -> void * { return &layer.m_fPhysH; } },
      { "ShowMM", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bShowMM; } },
      { "ShowFT", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bShowFT; } },
      { "DrawBoxesNames", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawBoxesNames; } },
      { "DrawPower", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawPower; } },
      { "DrawSnake", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawSnake; } },
      { "SkipBlankBoxes", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bSkipBlankBoxes; } },
      { "CustomDataPath", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionData.m_bCustomPath; } },
      { "DataDiagramType", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_iDataDiagramType; } },
      { "DrawGrid", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawGrid; } },
      { "DrawCircle", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawCircle; } },
      { "DrawInfoLine", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawInfoLine; } },
      { "DrawBoxes", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawBoxes; } },
      { "DrawScreenSize", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawScreenSize; } },
      { "DrawLayerName", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawLayerName; } },
      { "GridWidth", e_form_pixels, [](::boxes_layer & layer) -> void * { return &layer.m_iGridWidth; } },
      { "SnakeLimit", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionData.m_iLimit; } },
      { "SnakeMode", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionData.m_iMode; } },
      { "BoxesNamesColor", e_form_color, [](::boxes_layer & layer) -> void * { return &layer.m_colorBoxesNames; } },
      { "BoxesNamesReverse", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bBoxesNamesReverse; } },
      { "BoxBorderColor", e_form_color, [](::boxes_layer & layer) -> void * { return &layer.m_colorBoxBorder; } },
      { "CircleColor", e_form_color, [](::boxes_layer & layer) -> void * { return &layer.m_colorCircle; } },
      { "SnakeColor", e_form_color, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionData.m_color; } },
      { "SnakeWidth", e_form_pixels, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionData.m_iWidth; } },
      { "UseRandomSnakeColor", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionData.m_bRandomColor; } },
      { "CircleWidth", e_form_pixels, [](::boxes_layer & layer) -> void * { return &layer.m_iCircleWidth; } },
      { "CornersMode", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_iCornersMode; } },
      { "Width", e_form_pixels, [](::boxes_layer & layer) -> void * { return &layer.m_iBoxWidth; } },
      { "Height", e_form_pixels, [](::boxes_layer & layer) -> void * { return &layer.m_iBoxHeight; } },
      { "Columns", e_form_count, [](::boxes_layer & layer) -> void * { return &layer.m_iColumns; } },
      { "Rows", e_form_count, [](::boxes_layer & layer) -> void * { return &layer.m_iRows; } },
      { "ExcludeBoxes", e_form_keys, [](::boxes_layer & layer) -> void * { return &layer.m_setExcludeBoxes; } },
      { "HalfColumns", e_form_half, [](::boxes_layer & layer) -> void * { return &layer.m_iHalfColumns; } },
      { "BoxesNamesFontSize", e_form_size, [](::boxes_layer & layer) -> void * { return &layer.m_iBoxesNamesFontSize; } },
      { "LayerNameFontSize", e_form_size, [](::boxes_layer & layer) -> void * { return &layer.m_iLayerNameFontSize; } },
      { "LabelFontColor", e_form_color, [](::boxes_layer & layer) -> void * { return &layer.m_colorLabelFont; } },
      { "LabelFontSize", e_form_size, [](::boxes_layer & layer) -> void * { return &layer.m_iLabelFontSize; } },
      { "PConnectorNames", e_form_names, [](::boxes_layer & layer) -> void * { return &layer.m_straPConnectorNames; } },
      { "RConnectorNames", e_form_names, [](::boxes_layer & layer) -> void * { return &layer.m_straRConnectorNames; } },
      { "SConnectorNames", e_form_names, [](::boxes_layer & layer) -> void * { return &layer.m_straSConnectorNames; } },
      { "DrawPowerSnake", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bDrawPowerSnake; } },
      { "PowerSnakeColor", e_form_color, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionPower.m_color; } },
      { "PowerSnakeMode", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionPower.m_iMode; } },
      { "WireAmps", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_iWireAmps; } },
      { "CustomPowerPath", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionPower.m_bCustomPath; } },
      { "PowerSnakeWidth", e_form_pixels, [](::boxes_layer & layer) -> void * { return &layer.m_descriptionPower.m_iWidth; } },
      { "PowerDiagramType", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_iPowerDiagramType; } },
      { "WeightPerPanel", e_form_float, [](::boxes_layer & layer) -> void * { return &layer.m_fWeightPerPanel; } },
      { "WeightPerPanelUnit", e_form_text, [](::boxes_layer & layer) -> void * { return &layer.m_strWeightPerPanelUnit; } },
      { "ShowScreenWeight", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bShowScreenWeight; } },
      { "ShowScreenDiagonal", e_form_int, [](::boxes_layer & layer) -> void * { return &layer.m_bShowScreenDiagonal; } },
      { "ScreenDiagonalUnit", e_form_text, [](::boxes_layer & layer) -> void * { return &layer.m_strScreenDiagonalUnit; } },
      { "Rotation", e_form_float, [](::boxes_layer & layer) -> void * { return &layer.m_fRotation; } },
   };


   template < typename TYPE >
   TYPE & key_field(const screen_key & key, ::boxes_layer & layer)
   {

      return *(TYPE *) key.m_pfield(layer);

   }


   ::string key_value_text(const screen_key & key, ::boxes_layer & layer)
   {

      switch (key.m_eform)
      {
      case e_form_int:
      case e_form_count:
      case e_form_pixels:
         return ::number_text(key_field < int >(key, layer));
      case e_form_size:
         return ::number_text(key_field < ::FontSize >(key, layer).bound());
      case e_form_float:
         return float_to_text(key_field < float >(key, layer));
      case e_form_color:
         return color_to_text(key_field < ::color::color >(key, layer));
      case e_form_colors:
         return colors_to_text(key_field < ::color_array >(key, layer), "|");
      case e_form_keys:
         return keys_to_text(key_field < ::cabinet_key_set >(key, layer), "|");
      case e_form_half:
         return half_columns_to_text(key_field < int >(key, layer));
      case e_form_names:
         return names_to_text(key_field < ::string_array >(key, layer), " ");
      case e_form_text:
         return single_line(key_field < ::string >(key, layer));
      }

      return {};

   }


   void print_key_value(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue)
   {

      std::fwrite(scopedstrKey.m_begin, 1, (size_t) scopedstrKey.length(), stderr);

      std::fputs(" : ", stderr);

      std::fwrite(scopedstrValue.m_begin, 1, (size_t) scopedstrValue.length(), stderr);

      std::fputs("\n", stderr);

   }


   void add_finding(::boxes_layer & layer, const ::string & strFinding)
   {

      if (auto pstraFindings = layer.read_findings())
      {

         pstraFindings->add(strFinding);

      }

   }


   // A number read is bounded to its field, and a bound that changed it is told with the
   // number as the file has it: a number too long for 32 bits is out of range, not wrapped.
   int bounded_number(::boxes_layer & layer, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue, long long iValue, int iMinimum, int iMaximum)
   {

      const long long iBounded = std::clamp(iValue, (long long) iMinimum, (long long) iMaximum);

      if (iBounded != iValue)
      {

         add_finding(layer, out_of_range_text_finding(scopedstrKey, scopedstrValue, iBounded));

      }

      return (int) iBounded;

   }


   // Geometry from a file is bounded: a count beyond what a cabinet key holds, a gigantic
   // cabinet or a line wider than any cabinet would make every later walk or picture of the
   // layer unbounded (the drawing back-end runs out of stack on such a line).
   int bounded_geometry(::boxes_layer & layer, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue, long long iValue, int iMaximum)
   {

      int iBounded = bounded_number(layer, scopedstrKey, scopedstrValue, iValue, 0, iMaximum);

      if (iBounded != iValue)
      {

         std::fprintf(stderr, "Out of range, bounded to %d:\n", iBounded);

         print_key_value(scopedstrKey, scopedstrValue);

      }

      return iBounded;

   }


   // A colour changed on reading is told with what it became; text left after a whole colour
   // (colours separated by blanks, not "|") with the value as the file has it.
   void tell_color_reading(::boxes_layer & layer, const screen_key & key, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue, enum_color_reading ereading)
   {

      if (ereading == e_color_reading_changed)
      {

         add_finding(layer, changed_finding(scopedstrKey, scopedstrValue, quoted_value(key_value_text(key, layer))));

      }
      else if (ereading == e_color_reading_text_after)
      {

         const char * pszColour = key.m_eform == e_form_colors ? "the first colour" : "the colour";

         add_finding(layer, ::string(scopedstrKey) + " " + quoted_value(scopedstrValue) + ": text after " + pszColour + " was not read.");

      }

   }


   void apply_value(const screen_key & key, ::boxes_layer & layer, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue)
   {

      switch (key.m_eform)
      {
      case e_form_int:
         key_field < int >(key, layer) = bounded_number(layer, scopedstrKey, scopedstrValue, flag_from_text(scopedstrValue), INT_MIN, INT_MAX);
         return;
      case e_form_count:
         key_field < int >(key, layer) = bounded_geometry(layer, scopedstrKey, scopedstrValue, flag_from_text(scopedstrValue), MAXIMUM_CABINET_COUNT);
         return;
      case e_form_pixels:
         key_field < int >(key, layer) = bounded_geometry(layer, scopedstrKey, scopedstrValue, flag_from_text(scopedstrValue), MAXIMUM_CABINET_PIXELS);
         return;
      case e_form_size:
         // A font as large as the largest cabinet at most: far larger ones are drawn
         // glyph by glyph for minutes.
         key_field < ::FontSize >(key, layer).m_iValue = bounded_number(layer, scopedstrKey, scopedstrValue, consume_integer(scopedstrValue), 0, MAXIMUM_FONT_SIZE);
         return;
      case e_form_float:
         if (!read_float(scopedstrValue, key_field < float >(key, layer)))
         {
            add_finding(layer, changed_finding(scopedstrKey, scopedstrValue, "0"));
         }
         return;
      case e_form_color:
         tell_color_reading(layer, key, scopedstrKey, scopedstrValue, read_color(scopedstrValue, key_field < ::color::color >(key, layer)));
         return;
      case e_form_colors:
         tell_color_reading(layer, key, scopedstrKey, scopedstrValue, colors_from_text(key_field < ::color_array >(key, layer), scopedstrValue, "|"));
         return;
      case e_form_keys:
         if (auto iLeftOut = keys_from_text(key_field < ::cabinet_key_set >(key, layer), scopedstrValue, "|"))
         {
            add_finding(layer, ::string(scopedstrKey) + " " + quoted_value(scopedstrValue) + ::formatf(": %lld of its numbers lie beyond a cabinet key and were not read.", iLeftOut));
         }
         return;
      case e_form_half:
         key_field < int >(key, layer) = half_columns_from_text(scopedstrValue);
         return;
      case e_form_names:
         names_from_text(key_field < ::string_array >(key, layer), scopedstrValue);
         return;
      case e_form_text:
         key_field < ::string >(key, layer) = scopedstrValue;
         return;
      }

   }


   void print_parse_error(const ::scoped_string & scopedstrFailure, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue)
   {

      std::fputs("Parse error: ", stderr);

      std::fwrite(scopedstrFailure.m_begin, 1, (size_t) scopedstrFailure.length(), stderr);

      std::fputs("\n", stderr);

      print_key_value(scopedstrKey, scopedstrValue);

   }


} // namespace


::property_set boxes_layer::write_keys()
{

   ::property_set set;

   for (auto & key : g_screenkeya)
   {

      set.set_property(key.m_pszKey, key_value_text(key, *this));

   }

   return set;

}


bool boxes_layer::read_key(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue)
{

   if (::string::equals_c_string(scopedstrKey, "BoxColors_1"))
   {

      read_legacy_box_color(scopedstrValue);

      return true;

   }

   // Keys of older files, and of the built-in presets, that nothing reads any more.
   for (auto psz : { "BoxColors_2", "undefined", "DrawCorners", "offsetX", "offsetY", "ScreenSizeFontSize", "LabelsColor", "ScreenSizeColor" })
   {

      if (::string::equals_c_string(scopedstrKey, psz))
      {

         return true;

      }

   }

   auto pkey = std::find_if(std::begin(g_screenkeya), std::end(g_screenkeya), [&scopedstrKey](const screen_key & key)
   {

      return ::string::equals_c_string(scopedstrKey, key.m_pszKey);

   });

   if (pkey == std::end(g_screenkeya))
   {

      return false;

   }

   try
   {

      apply_value(*pkey, *this, scopedstrKey, scopedstrValue);

      return true;

   }
   catch (const char * pszFailure)
   {

      print_parse_error(pszFailure, scopedstrKey, scopedstrValue);

   }
   catch (const ::exception & exception)
   {

      print_parse_error(exception.m_strMessage, scopedstrKey, scopedstrValue);

   }
   catch (const std::exception & exception)
   {

      print_parse_error(exception.what(), scopedstrKey, scopedstrValue);

   }

   if (auto pstraFindings = read_findings())
   {

      pstraFindings->add(unreadable_finding(scopedstrKey, scopedstrValue, quoted_value(key_value_text(*pkey, *this))));

   }

   return true;

}


void boxes_layer::read_legacy_box_color(const ::scoped_string & scopedstrValue)
{

   if (scopedstrValue.length() != 6)
   {

      return;

   }

   unsigned char uch[3];

   for (int i = 0; i < 3; i++)
   {

      char chHigh = scopedstrValue.m_begin[i * 2];

      char chLow = scopedstrValue.m_begin[i * 2 + 1];

      if (::hex::digit_value(chHigh) == 0xFF || ::hex::digit_value(chLow) == 0xFF)
      {

         return;

      }

      uch[i] = ::hex::pair_value(chHigh, chLow);

   }

   if (m_coloraBox.is_empty())
   {

      m_coloraBox.add(WHITE_COLOR);

   }

   if (m_coloraBoxTint.is_empty())
   {

      m_coloraBoxTint.add(WHITE_COLOR);

   }

   m_coloraBox[0] = ::color::color(uch[0], uch[1], uch[2], 255);

   m_coloraBoxTint[0] = lighten(m_coloraBox[0], 0.45f);

}
