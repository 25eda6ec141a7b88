#include "veru/html/html.h"

#include "veru/file/path.h"
#include "veru/html/lite_html_entity_resolver.h"
#include "veru/payload/payload.h"
#include "veru/platform/library_name.h"
#include "veru/string/character_functions.h"


namespace
{


   constexpr long long HTML_SNIFF_LENGTH = 2'048;


   struct system_color_entry { const char * pszName; unsigned int uIndex; };


   const system_color_entry g_systemcolorentrya[] =
   {
      { "scrollbar", 0 }, { "background", 1 }, { "activecaption", 2 }, { "inactivecaption", 3 },
      { "menu", 4 }, { "window", 5 }, { "windowframe", 6 }, { "menutext", 7 },
      { "windowtext", 8 }, { "captiontext", 9 }, { "activeborder", 10 }, { "inactiveborder", 11 },
      { "appworkspace", 12 }, { "highlight", 13 }, { "highlighttext", 14 }, { "buttonface", 15 },
      { "threedface", 15 }, { "buttonshadow", 16 }, { "threedshadow", 16 }, { "graytext", 17 },
      { "buttontext", 18 }, { "inactivecaptiontext", 19 }, { "buttonhighlight", 20 }, { "threedhighlight", 20 },
      { "threeddarkshadow", 21 }, { "threedlightshadow", 22 }, { "infotext", 23 }, { "infobackground", 24 },
   };


   struct fixed_color_entry { const char * pszName; unsigned int uRgb; };


   // The CSS extended colour keywords but cyan, magenta, lavenderblush and the "grey" spellings.
   const fixed_color_entry g_fixedcolorentrya[] =
   {
      { "aliceblue", 0xF0F8FF }, { "antiquewhite", 0xFAEBD7 }, { "aqua", 0x00FFFF }, { "aquamarine", 0x7FFFD4 },
      { "azure", 0xF0FFFF }, { "beige", 0xF5F5DC }, { "bisque", 0xFFE4C4 }, { "black", 0x000000 },
      { "blanchedalmond", 0xFFEBCD }, { "blue", 0x0000FF }, { "blueviolet", 0x8A2BE2 }, { "brown", 0xA52A2A },
      { "burlywood", 0xDEB887 }, { "cadetblue", 0x5F9EA0 }, { "chartreuse", 0x7FFF00 }, { "chocolate", 0xD2691E },
      { "coral", 0xFF7F50 }, { "cornflowerblue", 0x6495ED }, { "cornsilk", 0xFFF8DC }, { "crimson", 0xDC143C },
      { "darkblue", 0x00008B }, { "darkcyan", 0x008B8B }, { "darkgoldenrod", 0xB8860B }, { "darkgray", 0xA9A9A9 },
      { "darkgreen", 0x006400 }, { "darkkhaki", 0xBDB76B }, { "darkmagenta", 0x8B008B }, { "darkolivegreen", 0x556B2F },
      { "darkorange", 0xFF8C00 }, { "darkorchid", 0x9932CC }, { "darkred", 0x8B0000 }, { "darksalmon", 0xE9967A },
      { "darkseagreen", 0x8FBC8F }, { "darkslateblue", 0x483D8B }, { "darkslategray", 0x2F4F4F }, { "darkturquoise", 0x00CED1 },
      { "darkviolet", 0x9400D3 }, { "deeppink", 0xFF1493 }, { "deepskyblue", 0x00BFFF }, { "dimgray", 0x696969 },
      { "dodgerblue", 0x1E90FF }, { "firebrick", 0xB22222 }, { "floralwhite", 0xFFFAF0 }, { "forestgreen", 0x228B22 },
      { "fuchsia", 0xFF00FF }, { "gainsboro", 0xDCDCDC }, { "ghostwhite", 0xF8F8FF }, { "gold", 0xFFD700 },
      { "goldenrod", 0xDAA520 }, { "gray", 0x808080 }, { "green", 0x008000 }, { "greenyellow", 0xADFF2F },
      { "honeydew", 0xF0FFF0 }, { "hotpink", 0xFF69B4 }, { "indianred", 0xCD5C5C }, { "indigo", 0x4B0082 },
      { "ivory", 0xFFFFF0 }, { "khaki", 0xF0E68C }, { "lavender", 0xE6E6FA }, { "lawngreen", 0x7CFC00 },
      { "lemonchiffon", 0xFFFACD }, { "lightblue", 0xADD8E6 }, { "lightcoral", 0xF08080 }, { "lightcyan", 0xE0FFFF },
      { "lightgoldenrodyellow", 0xFAFAD2 }, { "lightgray", 0xD3D3D3 }, { "lightgreen", 0x90EE90 }, { "lightpink", 0xFFB6C1 },
      { "lightsalmon", 0xFFA07A }, { "lightseagreen", 0x20B2AA }, { "lightskyblue", 0x87CEFA }, { "lightslategray", 0x778899 },
      { "lightsteelblue", 0xB0C4DE }, { "lightyellow", 0xFFFFE0 }, { "lime", 0x00FF00 }, { "limegreen", 0x32CD32 },
      { "linen", 0xFAF0E6 }, { "maroon", 0x800000 }, { "mediumaquamarine", 0x66CDAA }, { "mediumblue", 0x0000CD },
      { "mediumorchid", 0xBA55D3 }, { "mediumpurple", 0x9370DB }, { "mediumseagreen", 0x3CB371 }, { "mediumslateblue", 0x7B68EE },
      { "mediumspringgreen", 0x00FA9A }, { "mediumturquoise", 0x48D1CC }, { "mediumvioletred", 0xC71585 }, { "midnightblue", 0x191970 },
      { "mintcream", 0xF5FFFA }, { "mistyrose", 0xFFE4E1 }, { "moccasin", 0xFFE4B5 }, { "navajowhite", 0xFFDEAD },
      { "navy", 0x000080 }, { "oldlace", 0xFDF5E6 }, { "olive", 0x808000 }, { "olivedrab", 0x6B8E23 },
      { "orange", 0xFFA500 }, { "orangered", 0xFF4500 }, { "orchid", 0xDA70D6 }, { "palegoldenrod", 0xEEE8AA },
      { "palegreen", 0x98FB98 }, { "paleturquoise", 0xAFEEEE }, { "palevioletred", 0xDB7093 }, { "papayawhip", 0xFFEFD5 },
      { "peachpuff", 0xFFDAB9 }, { "peru", 0xCD853F }, { "pink", 0xFFC0CB }, { "plum", 0xDDA0DD },
      { "powderblue", 0xB0E0E6 }, { "purple", 0x800080 }, { "red", 0xFF0000 }, { "rosybrown", 0xBC8F8F },
      { "royalblue", 0x4169E1 }, { "saddlebrown", 0x8B4513 }, { "salmon", 0xFA8072 }, { "sandybrown", 0xF4A460 },
      { "seagreen", 0x2E8B57 }, { "seashell", 0xFFF5EE }, { "sienna", 0xA0522D }, { "silver", 0xC0C0C0 },
      { "skyblue", 0x87CEEB }, { "slateblue", 0x6A5ACD }, { "slategray", 0x708090 }, { "snow", 0xFFFAFA },
      { "springgreen", 0x00FF7F }, { "steelblue", 0x4682B4 }, { "tan", 0xD2B48C }, { "teal", 0x008080 },
      { "thistle", 0xD8BFD8 }, { "tomato", 0xFF6347 }, { "turquoise", 0x40E0D0 }, { "violet", 0xEE82EE },
      { "wheat", 0xF5DEB3 }, { "white", 0xFFFFFF }, { "whitesmoke", 0xF5F5F5 }, { "yellow", 0xFFFF00 },
      { "yellowgreen", 0x9ACD32 },
   };


   // The first occurrence of the lower-case needle, ASCII letters compared without case.
   bool contains_ascii_ci(const char * p, const char * pEnd, const char * pszLowerNeedle)
   {

      auto iNeedle = (long long) __builtin_strlen(pszLowerNeedle);

      for (; pEnd - p >= iNeedle; p++)
      {

         long long i = 0;

         while (i < iNeedle && ::ascii_lower(p[i]) == pszLowerNeedle[i])
         {

            i++;

         }

         if (i == iNeedle)
         {

            return true;

         }

      }

      return false;

   }


} // namespace


namespace html
{


   html::html() = default;


   html::~html() = default;


   void html::html_operation_1() {}
   void html::html_operation_2() {}
   void html::html_operation_3() {}
   void html::html_operation_4() {}
   void html::html_operation_5() {}
   void html::html_operation_6() {}
   void html::html_operation_7() {}
   void html::html_operation_8() {}
   void html::html_operation_9() {}
   void html::html_operation_10() {}
   void html::html_operation_11() {}


   void html::initialize(::particle * pparticle)
   {

      ::object::initialize(pparticle);

      m_pentityresolver = ::pointer < ::LiteHTMLEntityResolver >::adopt(new ::LiteHTMLEntityResolver());

      m_pentityresolver->initialize(this);

      m_colorDefault = {};

      m_ushReserved = 0xFFFF;

      add_colors();

   }


   void html::add_colors()
   {

      for (auto & entry : g_systemcolorentrya)
      {

         // The word 0x80000000 + index: the index in red, 0x80 in the opacity byte.
         m_mapcolor[entry.pszName] = ::status < ::color::color >(::color::color((unsigned char) entry.uIndex, 0, 0, 0x80), ::e_status(SYSTEM_COLOR_STATUS));

      }

      for (auto & entry : g_fixedcolorentrya)
      {

         m_mapcolor[entry.pszName] = ::color::color((unsigned char) (entry.uRgb >> 16), (unsigned char) (entry.uRgb >> 8), (unsigned char) entry.uRgb, 255);

      }

   }


   bool html::is_html(::string & str, ::file::path & path, long long, const ::payload & payloadSource)
   {

      str = payloadSource.as_string();

      auto scopedstrHead = ::scoped_string(str.m_begin, str.length() < HTML_SNIFF_LENGTH ? str.length() : HTML_SNIFF_LENGTH);

      auto scopedstrTrimmed = ::scoped_string::trim_left_range(::scoped_string::trim_right_range(scopedstrHead));

      if (contains_ascii_ci(scopedstrTrimmed.m_begin, scopedstrTrimmed.m_end, "<html"))
      {

         return true;

      }

      str.clear();

      path = payloadSource.as_file_path();

      if (::ends_with_ascii_ci(path, ".html") || ::ends_with_ascii_ci(path, ".htm") || ::ends_with_ascii_ci(path, ".xhtml"))
      {

         return true;

      }

      path = ::file::path();

      return false;

   }


} // namespace html
