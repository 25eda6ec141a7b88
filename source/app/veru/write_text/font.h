#pragma once


#include "veru/collection/comparable_array.h"
#include "veru/collection/pair_map.h"
#include "veru/draw2d/object.h"
#include "veru/geometry/size_type.h"
#include "veru/string/string.h"


namespace write_text
{


   class font_family;
   class internal_font;


   enum enum_unit : int
   {
      e_unit_none = -1,
      e_unit_pixel = 1,
      e_unit_point = 2,
   };


   enum enum_character_set : int
   {
      e_character_set_none = 0,
      e_character_set_ansi = 1,
      e_character_set_default = 2,
      e_character_set_symbol = 3,
      e_character_set_shiftjis = 4,
      e_character_set_hangeul = 5,
      e_character_set_hangul = 6,
      e_character_set_gb2312 = 7,
      e_character_set_chinesebig5 = 8,
      e_character_set_johab = 9,
      e_character_set_hebrew = 10,
      e_character_set_arabic = 11,
      e_character_set_greek = 12,
      e_character_set_turkish = 13,
      e_character_set_vietnamese = 14,
      e_character_set_thai = 15,
      e_character_set_easteurope = 16,
      e_character_set_russian = 17,
      e_character_set_mac = 18,
      e_character_set_baltic = 19,
      e_character_set_count = 20,
   };


   // A text font description (12 point, weight 400 to start with).
   class font :
      virtual public ::draw2d::object
   {
   public:


      // Height, ascent, descent, internal and external leading are entries 0 to 4.
      static constexpr int s_iMetricsCount = 11;
      // The back-end data slot of the metrics cache.
      static constexpr int s_iMetricsSlot = 7;


      // A text as the back-end measured and converted it for this font.
      class text
      {
      public:

         ::wstring m_wstr;
         ::size_type < double > m_size;
         bool m_bMeasured = false;

      };


      ::pointer < ::write_text::font_family > m_pfontfamily;
      double m_dFontSize = 12.0;
      long long m_iFontSize = 12;
      bool m_bFontSizeReal = false;
      // Bit 0 is set by the vector context's font cache on the fonts it makes.
      unsigned int m_uOptionFlags = 0;
      ::write_text::enum_unit m_eunitFontSize = e_unit_point;
      short m_iFontWeight = 400;
      short m_iFontWeight2 = 400;
      bool m_bItalic = false;
      bool m_bUnderline = false;
      bool m_bStrikeout = false;
      // The horizontal scale: reset by create_font, copied by assignment.
      double m_dFontWidth = 1.0;
      ::string m_strFilePath;
      ::string m_strExtraText;
      ::comparable_array < ::write_text::enum_character_set > m_echaracterseta;
      ::write_text::enum_character_set m_echaracterset = e_character_set_none;
      double m_daMetrics[s_iMetricsCount] = {};
      // The private font the text service loaded for the file path; none: an installed family.
      ::pointer < ::write_text::internal_font > m_pinternalfont;
      // Draws, at the same size, the characters the private font has no glyph for; none: the
      // font's own missing-glyph box.
      ::pointer < ::write_text::font > m_pfontFallback;
      bool m_bTextCacheEnabled = true;
      // Filled and emptied by the back-end under its text lock, through cached_text.
      ::pair_map < ::string, ::write_text::font::text > m_maptext;
      // A long-running program draws ever new texts (numbers, names, coordinates): the cache
      // starts over once it holds this many, and its table is wide enough for them.
      static constexpr ::collection::count s_iTextCacheLimit = 8192;
      static constexpr unsigned int s_uTextCacheBucketCount = 4099;


      font();
      ~font() override;


      // The description, not the realisation nor the caches.
      font & operator = (const font & font);


      virtual bool create_font(const ::pointer < ::write_text::font_family > & pfamily, double dSize, ::write_text::enum_unit eunit, int iWeight, bool bItalic, bool bUnderline, bool bStrikeout);


      virtual void set_family_name(const ::scoped_string & scopedstrFamilyName);
      virtual ::string family_name() const;
      virtual void set_size(double dSize, ::write_text::enum_unit eunit);
      virtual void set_size(long long iSize, ::write_text::enum_unit eunit);
      virtual double size_number() const;
      virtual void set_weight(int iWeight);
      virtual void set_bold(bool bBold);
      virtual void set_italic(bool bItalic);
      virtual void set_underline(bool bUnderline);
      virtual void set_strikeout(bool bStrikeout);

      // Hands the build to the private font of the file path; false when there is none.
      virtual bool use_internal_font(::draw2d::graphics * pgraphics);
      // False without a file path; true otherwise, also when no private font came back.
      virtual bool load_private_font(::draw2d::graphics * pgraphics);
      virtual void apply_private_font(::draw2d::graphics * pgraphics, ::write_text::internal_font * pinternalfont);
      // The only member of the character sets, else the default set.
      virtual ::write_text::enum_character_set compute_character_set() const;
      // Computed once, then kept (setters do not reset it).
      virtual ::write_text::enum_character_set character_set();
      virtual ::string extra_text() const;
      // The node's sample text of the character set, else the family name.
      virtual ::string sample_text();

      // Points at the context's vertical resolution; pixels as they are; other units throw.
      virtual double size_in_pixels(::draw2d::graphics * pgraphics) const;
      // Measured through the context once per change of the description.
      virtual void get_metrics(::draw2d::graphics * pgraphics, double * pdaMetrics);
      virtual void compute_metrics(::draw2d::graphics * pgraphics, double * pdaMetrics);
      virtual double ascent(::draw2d::graphics * pgraphics);
      virtual double descent(::draw2d::graphics * pgraphics);
      virtual double leading(::draw2d::graphics * pgraphics);
      virtual double height(::draw2d::graphics * pgraphics);
      // Measured texts are kept per font; a rebuilt font measures anew.
      virtual void clear_text_cache();
      // The kept text, empty when new; at the limit a new text empties the cache first.
      ::write_text::font::text & cached_text(const ::string & strText);


   };


} // namespace write_text
