#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/matter/matter.h"
#include "veru/nano/graphics/enum_align.h"
#include "veru/nano/graphics/enum_draw_text.h"
#include "veru/string/string.h"


namespace write_text
{


   class font;


   // A text with the font to draw it in (the font is shared and may be absent).
   class text :
      virtual public ::matter
   {
   public:


      ::string m_strText;
      ::pointer < ::write_text::font > m_pfont;


      text();
      // Copies are values: the text and the font reference travel, the object's own state not.
      text(const text & text);
      ~text() override;


      text & operator = (const text & text);


   };


   // A text run at a point, with the extent it covers.
   class text_out :
      public ::write_text::text
   {
   public:


      double x = 0.0;
      double y = 0.0;
      double cx = 0.0;
      double cy = 0.0;


      text_out();
      text_out(const text_out & textout);
      ~text_out() override;


      text_out & operator = (const text_out & textout);


      // Answers the new x.
      virtual double offset(double dx, double dy);
      virtual ::rectangle_type < double > get_bounding_rectangle() const;
      virtual bool hit_test(const ::point_type < double > & point) const;
      virtual bool contains(const ::point_type < double > & point) const;
      virtual void expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const;


   };


   // A text laid out in a rectangle. It is measured by its run's position and extent, not by
   // the rectangle.
   class draw_text :
      public ::write_text::text_out
   {
   public:


      ::rectangle_type < int > m_rectangle;
      ::enum_align m_ealign = ::e_align_none;
      ::enum_draw_text m_edrawtext = ::e_draw_text_none;


      draw_text();
      draw_text(const draw_text & drawtext);
      ~draw_text() override;


      draw_text & operator = (const draw_text & drawtext);


   };


} // namespace write_text
