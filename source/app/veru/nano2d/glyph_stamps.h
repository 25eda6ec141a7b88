#pragma once


#include "veru/geometry/rectangle_type.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>


namespace draw2d { class graphics; class brush; }


namespace nano2d
{


   // A text's coverage in whole pixels: where it lies and one byte a pixel, row by row.
   struct text_coverage
   {
      ::rectangle_type < int > m_rectangle;
      std::vector < unsigned char > m_uchaCoverage;
   };


   // What a text's coverage is composed from, glyph by glyph.
   struct glyph_text
   {
      // What the text's place and look depend on, all but its characters.
      std::string m_strLayoutKey;
      // What one glyph's coverage depends on: the font and the drawing settings.
      std::string m_strGlyphKey;
      // One character each, in UTF-8.
      std::vector < std::string > m_straPiece;
      double m_dLineHeight = 0.0;
      // Draws one character alone, its pen at (dx, dy) on the graphics.
      std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double, const std::string &) > m_functionDrawPiece;
      // The pen's advance after one character.
      std::function < double(const std::string &) > m_functionAdvance;
   };


   // Texts of a layer repeat a few glyphs (a wall's names: letters and digits): each glyph
   // is covered once, alone, and a text is composed from its glyphs at their pens. Where the
   // drawing places glyphs at whole pixels by whole-pixel advances, that is the coverage it
   // gives the whole text, where glyphs overlap their levels of 64 added as it adds them. A
   // layout (all of a text but its characters) is trusted once the first text laid out so
   // was composed to the very coverage the drawing gave it; then the whole text's place
   // from its glyphs' is known for every text of that layout.
   class glyph_stamps
   {
   public:


      // Covers what the function draws, its origin at the top left of cx x cy pixels;
      // false when the drawing reaches beyond them or is not grey.
      using rasterise = std::function < bool(text_coverage &, int cx, int cy, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > &) >;


      // The text's coverage from its glyphs where its layout is trusted, in the place the
      // whole text's coverage lies; false otherwise (the caller covers the text whole).
      bool stamp(text_coverage & coverage, const glyph_text & text, const rasterise & rasterise);
      // After the text was covered whole: its layout is trusted when its glyphs compose to it.
      void learn(const text_coverage & coverageWhole, const glyph_text & text, const rasterise & rasterise);
      // Coverage bytes kept.
      long long coverage_size() const;
      void clear();


   protected:


      struct glyph
      {
         // From the pen; empty for a glyph without ink.
         text_coverage m_coverage;
         double m_dAdvance = 0.0;
         bool m_bUsable = false;
      };


      struct layout
      {
         bool m_bTrusted = false;
         // From the composed coverage to the whole text's.
         int m_dx = 0;
         int m_dy = 0;
      };


      std::unordered_map < std::string, glyph > m_mapGlyph;
      std::unordered_map < std::string, layout > m_mapLayout;
      long long m_iCoverage = 0;


      const glyph * find_glyph(const glyph_text & text, const std::string & strPiece, const rasterise & rasterise);
      // The glyphs at their pens, the first pen at 0, 0; false when a glyph cannot be kept.
      bool compose(text_coverage & coverage, const glyph_text & text, const rasterise & rasterise);


   };


} // namespace nano2d
