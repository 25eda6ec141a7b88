#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/string/string.h"

#include <vector>


namespace draw2d { class graphics; }
namespace write_text { class font; }


namespace nano2d
{


   // A text cut where its characters change between a font and that font's fallback: the
   // characters the font's face has no glyph for are measured and drawn with the fallback.
   class font_runs
   {
   public:


      struct run
      {

         long long m_iStart;
         long long m_iLength;
         ::write_text::font * m_pfont;

      };


      ::write_text::font * m_pfont = nullptr;
      std::vector < run > m_runa;


      // False, and no runs, when the font draws every character itself.
      bool split(::write_text::font * pfont, const ::string & str);

      ::size_type < double > extent(::draw2d::graphics * pgraphics, const ::string & str) const;

      // The runs one after the other where the whole text would be placed in the rectangle
      // with the stored alignment code.
      void draw(::draw2d::graphics * pgraphics, const ::string & str, const ::rectangle_type < double > & rectangle, int iAlign) const;

      // One left and one right offset per byte of the whole text, from its start.
      void character_offsets(::draw2d::graphics * pgraphics, ::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str) const;


   protected:


      ::string text_of(const ::string & str, const run & run) const;
      double run_width(::draw2d::graphics * pgraphics, const ::string & str, const run & run) const;


   };


} // namespace nano2d
