#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/nano2d/glyph_stamps.h"
#include "veru/object/particle.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>


namespace draw2d { class graphics; class brush; }
namespace image { class image; }


namespace nano2d
{


   // Texts kept as their coverage, drawn anew in any colour over any opaque pixels.
   // The second time a text comes, GDI+ draws it in white of the colour's alpha over clear
   // pixels, at the same place within the pixel (the scratch's transform moves it by whole
   // pixels: GDI+ rounds a text laid out elsewhere differently at half pixels); that and each
   // later draw of it, also moved by whole pixels, blend the colour by that coverage as GDI+
   // blends it over opaque pixels, (colour × coverage + below × (255 − coverage)) / 255 per
   // byte, instead of drawing it again. A layer's cabinet names over cabinets of a new colour,
   // or a screen's captions and their shadows a pixel below, are then not drawn by GDI+ again.
   class text_masks :
      virtual public ::particle
   {
   public:


      static constexpr long long s_iPassesKept = 8;
      static constexpr ::size_t s_iEntryLimit = 8192;
      // Coverage bytes kept before all are dropped.
      static constexpr long long s_iCoverageLimit = 32 * 1024 * 1024;


      // Texts that will surely come again (a layer's names, drawn on every rebuild) keep
      // their coverage from the first time.
      enum enum_first_draw
      {
         e_first_draw_by_gdiplus,
         e_first_draw_kept,
      };


      text_masks();
      explicit text_masks(enum_first_draw efirstdraw);
      ~text_masks() override;


      // Draws the text kept under the key in the colour (0xAARRGGBB), its coverage drawn
      // first through the function when new: it draws the text in the brush on the graphics,
      // whose transform it sets, with this offset, to the target's moved by whole pixels. The
      // key holds the text's place within the pixel, not the pixel. The bounds are the device
      // rectangle the text's pixels lie strictly inside. False when it cannot be drawn so (the
      // caller draws it itself): no pixels in place, a clip not on whole pixels or under a
      // transform other than a whole-pixel move, a clear colour, a target pixel under the
      // text that is not opaque (nor clear, under an opaque colour; such a pixel across the
      // middle of the bounds refuses it before its coverage is made), or a text whose coverage
      // is not grey. Given its glyphs, an
      // opaque text's coverage is composed from theirs where its layout is trusted.
      bool draw(::draw2d::graphics * pgraphics, const std::string & strKey, const ::rectangle_type < double > & rectangleBounds, unsigned int uColor, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > & functionDraw, const ::nano2d::glyph_text * pglyphtext = nullptr);
      // Whether texts should come with their glyphs: those kept from their first draw.
      bool stamps_glyphs() const;
      // Starts a drawing pass; coverage unused for long is dropped.
      void next_pass();
      ::size_t kept_count() const;
      // Coverage bytes kept.
      long long coverage_size() const;
      // Texts whose coverage was composed from their glyphs.
      long long stamped_count() const;
      // Texts drawn from their coverage rather than by GDI+.
      long long drawn_count() const;


   protected:


      struct mask
      {
         // Where the coverage lies, from the bounds' floored top left corner.
         ::rectangle_type < int > m_rectangle;
         std::vector < unsigned char > m_uchaCoverage;
         bool m_bMade = false;
         bool m_bUsable = false;
         long long m_iPass = 0;
      };


      std::unordered_map < std::string, mask > m_map;
      ::pointer < ::image::image > m_pimageScratch;
      ::pointer < ::draw2d::brush > m_pbrushWhite;
      long long m_iPass = 0;
      long long m_iCoverage = 0;
      long long m_iStamped = 0;
      long long m_iDrawn = 0;
      enum_first_draw m_efirstdraw = e_first_draw_by_gdiplus;
      ::nano2d::glyph_stamps m_glyphstamps;


      void make_mask(mask & mask, ::draw2d::graphics * pgraphics, int cx, int cy, double dLeft, double dTop, unsigned int uAlpha, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > & functionDraw, const ::nano2d::glyph_text * pglyphtext);
      // What the function draws in white of the alpha on the scratch, its origin at the top
      // left of cx x cy pixels; false when it reaches beyond them or is not grey.
      bool cover(::nano2d::text_coverage & coverage, ::draw2d::graphics * pgraphics, int cx, int cy, unsigned int uAlpha, const std::function < void(::draw2d::graphics *, ::draw2d::brush *, double, double) > & functionDraw);
      bool prepare_scratch(::draw2d::graphics * pgraphics, int cx, int cy);


   };


} // namespace nano2d
