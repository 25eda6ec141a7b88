#include "veru/draw2d/pen.h"
#include "veru/draw2d/brush.h"

#include <cmath>


namespace draw2d
{


   pen::pen() = default;


   pen::~pen() = default;


   bool pen::create_null()
   {

      m_etype = e_pen_null;

      m_dWidth = 0.0;

      m_color = ::color::color(0, 0, 0, 0);

      set_modified();

      return true;

   }


   bool pen::create_solid(double dWidth, const ::color::color & color)
   {

      if (m_etype == e_pen_solid && std::fabs(m_dWidth - dWidth) <= 0.1 && m_color == color)
      {

         return true;

      }

      m_dWidth = dWidth;

      m_etype = e_pen_solid;

      m_color = color;

      set_modified();

      return true;

   }


   bool pen::create_brush(double dWidth, ::draw2d::brush * pbrush)
   {

      m_dWidth = dWidth;

      m_etype = e_pen_brush;

      m_pbrush = pbrush;

      set_modified();

      return true;

   }


   ::draw2d::enum_line_cap pen::get_start_cap() const
   {

      return m_elinecapBeg;

   }


   bool pen::set_start_cap(::draw2d::enum_line_cap elinecap)
   {

      if (m_elinecapBeg != elinecap)
      {

         m_elinecapBeg = elinecap;

         set_modified();

      }

      return true;

   }


   ::draw2d::enum_line_cap pen::get_end_cap() const
   {

      return m_elinecapEnd;

   }


   bool pen::set_end_cap(::draw2d::enum_line_cap elinecap)
   {

      if (m_elinecapEnd != elinecap)
      {

         m_elinecapEnd = elinecap;

         set_modified();

      }

      return true;

   }


   ::draw2d::enum_line_join pen::get_line_join() const
   {

      return m_elinejoin;

   }


   bool pen::set_line_join(::draw2d::enum_line_join elinejoin)
   {

      m_elinejoin = elinejoin;

      set_modified();

      return true;

   }


   long long pen::finalize()
   {

      m_pbrush.release();

      return ::draw2d::object::finalize();

   }


} // namespace draw2d
