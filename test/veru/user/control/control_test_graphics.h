#pragma once


#include "../../draw2d/recording_graphics.h"

#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/write_text/text_out_array.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>


namespace control_test
{


   // Text of 10 pixels per byte and 20 high; records runs drawn, layouts, pictures and icons.
   class text_graphics :
      public ::draw2d_test::recording_graphics
   {
   public:


      int m_iLayouts = 0;
      std::vector < std::string > m_straText;
      std::vector < ::color::color > m_coloraText;
      std::vector < ::rectangle_type < double > > m_rectangleaPicture;
      // The part of each picture drawn: empty for the whole picture.
      std::vector < ::rectangle_type < double > > m_rectangleaPictureSource;
      std::vector < ::rectangle_type < double > > m_rectangleaSymbol;
      std::vector < int > m_iaSymbol;
      std::vector < ::rectangle_type < double > > m_rectangleaText;
      std::vector < int > m_iaAlign;
      std::vector < int > m_iaDrawText;
      std::vector < ::rectangle_type < double > > m_rectangleaEllipse;


      ::size_type < double > get_text_extent(const ::string & strText) override { return { 10.0 * (double) strText.length(), 20.0 }; }

      using ::draw2d::graphics::get_text_extent;

      void get_text_metrics_into(::write_text::text_metric & textmetric) override
      {
         textmetric.m_dHeight = 20.0;
         textmetric.m_dAscent = 16.0;
         textmetric.m_dDescent = 4.0;
      }

      void text_out(double, double, const ::string & strText) override
      {
         m_straText.push_back(strText.c_str());
         m_coloraText.push_back(m_pbrush ? m_pbrush->m_color : ::color::color{});
      }

      void layout_text(::write_text::text_out_array & textouta, const ::string & strText, const ::rectangle_type < int > & rectangle, ::write_text::font * pfont, ::enum_align ealign, unsigned int uWrap) override
      {
         m_iLayouts++;
         ::draw2d::graphics::layout_text(textouta, strText, rectangle, pfont, ealign, uWrap);
      }

      void draw_drawing(const ::image::image_drawing & imagedrawing) override
      {
         m_rectangleaPicture.push_back(imagedrawing.m_rectangleTarget);
         m_rectangleaPictureSource.push_back(imagedrawing.m_esource == ::image::e_source_pixels ? imagedrawing.m_rectangleSource : ::rectangle_type < double >{});
      }

      void draw_text(const ::string & strText, ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, bool) override
      {
         m_straText.push_back(strText.c_str());
         m_coloraText.push_back(m_pbrush ? m_pbrush->m_color : ::color::color{});
         m_rectangleaText.push_back(rectangle);
         m_iaAlign.push_back((int) ealign);
         m_iaDrawText.push_back((int) edrawtext);
      }

      using ::draw2d::graphics::draw_text;

      bool fill_and_draw_ellipse(const ::rectangle_type < double > & rectangle) override
      {
         m_rectangleaEllipse.push_back(rectangle);
         return true;
      }

      using ::draw2d::graphics::fill_and_draw_ellipse;

      // The fills in the colour.
      std::vector < ::rectangle_type < double > > fills(const ::color::color & color) const
      {
         std::vector < ::rectangle_type < double > > rectanglea;
         for (auto & call : m_calla)
         {
            if (call.m_strName == "fill_rectangle" && call.m_color == color)
            {
               rectanglea.push_back(call.m_rectangle);
            }
         }
         return rectanglea;
      }

      void draw_symbol(const ::rectangle_type < double > & rectangle, int iSymbol) override
      {
         m_rectangleaSymbol.push_back(rectangle);
         m_iaSymbol.push_back(iSymbol);
      }

      // Drops what was recorded, so that a drawing repeated for ever stays small.
      void forget()
      {
         m_calla.clear();
         m_straText.clear();
         m_coloraText.clear();
         m_rectangleaPicture.clear();
         m_rectangleaPictureSource.clear();
         m_rectangleaSymbol.clear();
         m_iaSymbol.clear();
         m_rectangleaText.clear();
         m_iaAlign.clear();
         m_iaDrawText.clear();
         m_rectangleaEllipse.clear();
      }


   };


   // A test's graphics thread: draws into the graphics over and over until stopped.
   class drawing_thread
   {
   public:


      std::atomic < bool > m_bDone{ false };
      std::atomic < int > m_iDraws{ 0 };
      std::thread m_thread;


      drawing_thread(text_graphics * pgraphics, std::function < void(::draw2d::graphics *) > draw) :
         m_thread([this, pgraphics, draw]
         {
            while (!m_bDone)
            {
               draw(pgraphics);
               pgraphics->forget();
               m_iDraws++;
            }
         })
      {
      }

      ~drawing_thread() { stop(); }

      void stop()
      {
         m_bDone = true;
         if (m_thread.joinable())
         {
            m_thread.join();
         }
      }


   };


   // A style that answers the translucency the test chooses.
   template < typename STYLE >
   class translucent_style :
      public STYLE
   {
   public:


      int m_iTranslucency = 0;


      int get_translucency(::user::interaction *) override { return m_iTranslucency; }


   };


   // A picture of a size, without pixels.
   class sized_image :
      public ::image::image
   {
   public:


      ::size_type < int > m_size;


      explicit sized_image(const ::size_type < int > & size) : m_size(size) {}

      bool is_ok() override { return true; }

      ::size_type < int > image_source_size() override { return m_size; }

      using ::image::image::image_source_size;


   };


} // namespace control_test
