#pragma once


#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/pen.h"
#include "veru/factory/factory.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"

#include <vector>


namespace draw2d_test
{


   // Records the primitive calls the base's composite operations make.
   class recording_graphics :
      public ::draw2d::graphics
   {
   public:


      struct call
      {
         ::string m_strName;
         std::vector < ::point_type < double > > m_points;
         ::rectangle_type < double > m_rectangle;
         ::draw2d::brush * m_pbrush = nullptr;
         ::color::color m_color;
         double m_dStart = 0.0;
         double m_dSweep = 0.0;
         // The pen in force and the origin when a line was drawn.
         ::color::color m_colorPen;
         double m_dPenWidth = 0.0;
         ::point_type < double > m_pointOrigin;
      };


      std::vector < call > m_calla;
      std::vector < ::geometry2d::matrix > m_matrixaOs;


      bool draw_polygon(const ::point_type < double > * ppoints, long long iCount) override
      {
         m_calla.push_back({ "draw_polygon", { ppoints, ppoints + iCount } });
         return true;
      }

      bool fill_polygon(const ::point_type < double > * ppoints, long long iCount) override
      {
         m_calla.push_back({ "fill_polygon", { ppoints, ppoints + iCount } });
         return true;
      }

      bool fill_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush * pbrush) override
      {
         call c{ "fill_rectangle" };
         c.m_rectangle = rectangle;
         c.m_pbrush = pbrush;
         if (pbrush)
         {
            c.m_color = pbrush->m_color;
         }
         m_calla.push_back(c);
         return true;
      }

      using ::draw2d::graphics::fill_rectangle;

      bool draw_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen) override
      {
         call c{ "draw_rectangle" };
         c.m_rectangle = rectangle;
         if (ppen)
         {
            c.m_colorPen = ppen->m_color;
            c.m_dPenWidth = ppen->m_dWidth;
         }
         m_calla.push_back(c);
         return true;
      }

      using ::draw2d::graphics::draw_rectangle;

      bool draw_arc(const ::rectangle_type < double > & rectangle, double dStart, double dSweep) override
      {
         call c{ "draw_arc" };
         c.m_rectangle = rectangle;
         c.m_dStart = dStart;
         c.m_dSweep = dSweep;
         m_calla.push_back(c);
         return true;
      }

      using ::draw2d::graphics::draw_arc;

      bool draw_line(double x1, double y1, double x2, double y2, ::draw2d::pen * ppen) override
      {
         call c{ "draw_line", { { x1, y1 }, { x2, y2 } } };
         if (auto ppenUsed = ppen ? ppen : m_ppen.get())
         {
            c.m_colorPen = ppenUsed->m_color;
            c.m_dPenWidth = ppenUsed->m_dWidth;
         }
         c.m_pointOrigin = get_origin();
         m_calla.push_back(c);
         m_point = { x2, y2 };
         return true;
      }

      using ::draw2d::graphics::draw_line;

      bool fill_path(::draw2d::path * ppath) override
      {
         m_calla.push_back({ "fill_path" });
         return true;
      }

      using ::draw2d::graphics::fill_path;

      bool draw_path(::draw2d::path * ppath) override
      {
         m_calla.push_back({ "draw_path" });
         return true;
      }

      using ::draw2d::graphics::draw_path;

      bool reset_clip() override
      {
         m_calla.push_back({ "reset_clip" });
         return true;
      }

      bool intersect_clip(::draw2d::path * ppath) override
      {
         m_calla.push_back({ "intersect_clip_path" });
         return true;
      }

      using ::draw2d::graphics::intersect_clip;

      bool set_os_matrix(const ::geometry2d::matrix & matrix) override
      {
         m_matrixaOs.push_back(matrix);
         return true;
      }


   };


   // A system whose factory makes the plain drawing objects.
   class fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < recording_graphics > m_pgraphics = ::pointer < recording_graphics >::adopt(new recording_graphics());


      fixture()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::brush, ::draw2d::brush >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::pen, ::draw2d::pen >();
         m_pgraphics->initialize(m_psystem.get());

      }


   };


} // namespace draw2d_test
