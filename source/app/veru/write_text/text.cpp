#include "veru/write_text/text.h"
#include "veru/geometry/expand_bounding_box.h"
#include "veru/write_text/font.h"


namespace write_text
{


   text::text() = default;


   text::text(const text & text) :
      ::subparticle(),
      ::particle(),
      ::matter(),
      m_strText(text.m_strText),
      m_pfont(text.m_pfont)
   {

   }


   text::~text() = default;


   text & text::operator = (const text & text)
   {

      m_strText = text.m_strText;

      m_pfont = text.m_pfont;

      return *this;

   }


   text_out::text_out() = default;


   text_out::text_out(const text_out & textout) :
      ::subparticle(),
      ::particle(),
      ::matter(),
      ::write_text::text(textout),
      x(textout.x),
      y(textout.y),
      cx(textout.cx),
      cy(textout.cy)
   {

   }


   text_out::~text_out() = default;


   text_out & text_out::operator = (const text_out & textout)
   {

      ::write_text::text::operator = (textout);

      x = textout.x;

      y = textout.y;

      cx = textout.cx;

      cy = textout.cy;

      return *this;

   }


   double text_out::offset(double dx, double dy)
   {

      x += dx;

      y += dy;

      return x;

   }


   bool text_out::hit_test(const ::point_type < double > & point) const
   {

      return contains(point);

   }


   ::rectangle_type < double > text_out::get_bounding_rectangle() const
   {

      return { x, y, x + cx, y + cy };

   }


   bool text_out::contains(const ::point_type < double > & point) const
   {

      return x <= point.x && point.x <= x + cx && y <= point.y && point.y <= y + cy;

   }


   void text_out::expand_bounding_box(::point_type < double > & pointLow, ::point_type < double > & pointHigh) const
   {

      auto rectangle = get_bounding_rectangle();

      ::expand_bounding_box_by_point(pointLow, pointHigh, rectangle.top_left());

      ::expand_bounding_box_by_point(pointLow, pointHigh, { rectangle.right, rectangle.bottom });

   }


   draw_text::draw_text() = default;


   draw_text::draw_text(const draw_text & drawtext) :
      ::subparticle(),
      ::particle(),
      ::matter(),
      ::write_text::text_out(drawtext),
      m_rectangle(drawtext.m_rectangle),
      m_ealign(drawtext.m_ealign),
      m_edrawtext(drawtext.m_edrawtext)
   {

   }


   draw_text::~draw_text() = default;


   draw_text & draw_text::operator = (const draw_text & drawtext)
   {

      ::write_text::text_out::operator = (drawtext);

      m_rectangle = drawtext.m_rectangle;

      m_ealign = drawtext.m_ealign;

      m_edrawtext = drawtext.m_edrawtext;

      return *this;

   }


} // namespace write_text
