#pragma once


#include "veru/factory/factory.h"
#include "../draw2d/recording_graphics.h"
#include "veru/draw2d/path.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/state.h"

#include <vector>


namespace nano2d_test
{


   // The recording graphics, with the brush and pen each fill and stroke used.
   class paint_recording_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      std::vector < ::draw2d::brush * > m_brushaFill;
      std::vector < ::draw2d::pen * > m_penaStroke;


      bool fill_path(::draw2d::path * ppath) override
      {
         m_brushaFill.push_back(m_pbrush.get());
         return ::draw2d_test::recording_graphics::fill_path(ppath);
      }

      using ::draw2d_test::recording_graphics::fill_path;

      bool draw_path(::draw2d::path * ppath) override
      {
         m_penaStroke.push_back(m_ppen.get());
         return ::draw2d_test::recording_graphics::draw_path(ppath);
      }

      using ::draw2d_test::recording_graphics::draw_path;


   };


   // A drawing context over the recording graphics, whose text measures every byte 10 wide
   // and 20 high (the line height too).
   class fixed_text_context :
      public ::nano2d::draw2d_context
   {
   public:


      std::vector < ::rectangle_type < double > > m_rectangleaText;


      ::size_type < double > graphics_text_extent(const ::string & str) override
      {
         return { 10.0 * (double) str.length(), 20.0 };
      }

      void graphics_draw_text(const ::string &, const ::rectangle_type < double > & rectangle, int) override
      {
         m_rectangleaText.push_back(rectangle);
      }

      void graphics_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int, int) override
      {
         daLeft.set_size(str.length());
         daRight.set_size(str.length());
         for (long long i = 0; i < str.length(); i++)
         {
            daLeft[i] = 10.0 * (double) i;
            daRight[i] = 10.0 * (double) (i + 1);
         }
      }

      font_metrics graphics_text_metrics() override
      {
         font_metrics metrics;
         metrics.m_dHeight = 20.0;
         metrics.m_dAscent = 15.0;
         metrics.m_dDescent = 5.0;
         return metrics;
      }


   };


   class fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < paint_recording_graphics > m_pgraphics = ::pointer < paint_recording_graphics >::adopt(new paint_recording_graphics());
      ::pointer < fixed_text_context > m_pcontext = ::pointer < fixed_text_context >::adopt(new fixed_text_context());


      fixture()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::brush, ::draw2d::brush >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::pen, ::draw2d::pen >();
         m_psystem->m_pfactoryProcess->add_factory_item < ::draw2d::path, ::draw2d::path >();
         m_pgraphics->initialize(m_psystem.get());
         m_pcontext->set_graphics(m_pgraphics.get());

      }


      ::nano2d::draw2d_context::draw2d_state * state() { return m_pcontext->draw2d_current_state(); }


   };


} // namespace nano2d_test
