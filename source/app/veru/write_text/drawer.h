#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/nano/graphics/enum_draw_text.h"
#include "veru/object/object.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


template < typename TYPE > class pointer_array;


namespace write_text
{


   class font;
   class text_out;
   class text_out_array;


   // Height, ascent, descent, internal and external leading of the current font.
   struct text_metric
   {

      double m_dHeight = 0.0;
      double m_dAscent = 0.0;
      double m_dDescent = 0.0;
      double m_dInternalLeading = 0.0;
      double m_dExternalLeading = 0.0;

      double line_advance() const { return m_dAscent + m_dDescent + m_dInternalLeading + m_dExternalLeading; }

   };


   enum enum_wrap : unsigned int
   {
      e_wrap_none = 0,
      e_wrap_default = 1,
      e_wrap_words = 2,
      e_wrap_characters = 3,
   };


   // The back-end-neutral half of text output: the current font, runs drawn through one
   // primitive, and lines laid out and wrapped in a rectangle.
   class drawer :
      virtual public ::object
   {
   public:


      ::pointer < ::write_text::font > m_pfont;
      ::pointer < ::particle > m_pparticleDrawerExtra;


      drawer();
      ~drawer() override;


      virtual ::write_text::font * get_font() const;
      // An empty font throws.
      virtual void set_font(::write_text::font * pfont);
      virtual void draw_text_out_array(const ::write_text::text_out_array & textouta);
      virtual void draw_text_out(const ::write_text::text_out & textout);

      // Primitives: a back-end measures, reads the font's metrics and draws.
      virtual ::size_type < double > get_text_extent(const ::string & strText);
      virtual void get_text_metrics_into(::write_text::text_metric & textmetric);
      virtual ::write_text::text_metric & get_text_metrics(::write_text::text_metric & textmetric);
      virtual void text_out(double x, double y, const ::string & strText);

      // Runs relative to the rectangle's top-left corner; alignment applies to every run of the output.
      virtual void layout_text(::write_text::text_out_array & textouta, const ::string & strText, const ::rectangle_type < int > & rectangle, ::write_text::font * pfont, ::enum_align ealign, unsigned int uWrap);
      virtual void wrap_lines(::string_array & stra, double dMaximumWidth, unsigned int uWrap);
      // Each wrap answers the number of pieces it inserted after the first.
      virtual ::collection::count wrap_line(::string_array & stra, ::collection::index i, double dMaximumWidth, unsigned int uWrap);
      virtual ::collection::count wrap_line_default(::string_array & stra, ::collection::index i, double dMaximumWidth);
      virtual ::collection::count wrap_line_at_words(::string_array & stra, ::collection::index i, double dMaximumWidth);
      virtual ::collection::count wrap_line_at_characters(::string_array & stra, ::collection::index i, double dMaximumWidth);


   };


   // Space, tab, line feed, form feed, carriage return and the Unicode space, line and
   // paragraph separators; vertical tab and code points above U+FFFF are not.
   bool is_wrap_whitespace(unsigned int uCodePoint);


} // namespace write_text
