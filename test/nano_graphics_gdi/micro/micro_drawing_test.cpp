#include "../graphics/nano_graphics_gdi_test_support.h"

#include "veru/micro/button.h"
#include "veru/micro/main_window.h"
#include "veru/micro/still.h"
#include "veru/micro/user.h"
#include "veru/nano/graphics/device.h"
#include "veru/windowing/veru_window.h"

#include <gtest/gtest.h>

#include <memory>


namespace
{


   constexpr COLORREF g_crMicroWhite = RGB(255, 255, 255);
   constexpr COLORREF g_crMicroBlack = RGB(0, 0, 0);
   constexpr COLORREF g_crMicroHover = RGB(2, 38, 235);
   constexpr COLORREF g_crMicroLink = RGB(50, 100, 185);
   constexpr COLORREF g_crMicroPressedLink = RGB(100, 180, 225);


   class micro_drawing_capturing_window :
      public ::veru::windowing::window
   {
   public:


      bool has_mouse_capture() override { return m_puserinteractionCapture.is_set(); }


   };


   // A 200 by 100 main window drawn by the GDI device into a white picture.
   class MicroDrawing :
      public ::testing::Test,
      public ::nano_graphics_gdi_test::fixture
   {
   public:


      std::unique_ptr < ::nano_graphics_gdi_test::surface > m_psurface = std::make_unique < ::nano_graphics_gdi_test::surface >(200, 100);
      ::pointer < ::nano::graphics::device > m_pdevice;
      ::pointer < micro_drawing_capturing_window > m_pwindow = ::pointer < micro_drawing_capturing_window >::adopt(new micro_drawing_capturing_window());
      ::pointer < ::micro::main_window > m_pmainwindow = ::pointer < ::micro::main_window >::adopt(new ::micro::main_window());


      void SetUp() override
      {

         // The theme is made anew with this system's drawing objects.
         ::micro::system_user()->m_ptheme.release();

         m_pdevice = make < ::nano::graphics::device >();

         m_pdevice->attach(m_psurface->m_hdc, { 200, 100 });

         m_pmainwindow->set_veru_windowing_window(m_pwindow);

         m_pmainwindow->m_rectangle = { 0, 0, 200, 100 };

      }


      void TearDown() override
      {

         m_pmainwindow->destroy_window();

         m_pmainwindow->finalize();

         m_pwindow->finalize();

         m_pdevice.release();

         ::micro::system_user()->m_ptheme.release();

      }


      ::micro::button * add_button(const char * pszText, long long iResult, const ::rectangle_i32 & rectangle)
      {

         m_pmainwindow->add_button(pszText, iResult, 0);

         auto pbutton = m_pmainwindow->get_button(m_pmainwindow->get_button_count() - 1);

         pbutton->m_rectangle = rectangle;

         return pbutton;

      }


      ::micro::still * add_still(const char * pszText, bool bLink)
      {

         auto pstill = ::pointer < ::micro::still >::adopt(new ::micro::still());

         pstill->m_strText = pszText;

         pstill->m_bLink = bLink;

         pstill->m_rectangle = { 10, 10, 190, 90 };

         m_pmainwindow->add_element(pstill);

         return pstill;

      }


      void draw()
      {

         m_pmainwindow->draw(m_pdevice);

      }


      COLORREF pixel(int x, int y)
      {

         return m_psurface->pixel(x, y);

      }


      int count_of(COLORREF cr, const ::rectangle_i32 & rectangle)
      {

         int c = 0;

         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {

            for (int x = rectangle.left; x < rectangle.right; x++)
            {

               if (pixel(x, y) == cr)
               {

                  c++;

               }

            }

         }

         return c;

      }


   };


} // namespace


TEST_F(MicroDrawing, TheWindowIsFilledAndFramedAndAButtonFramedByItsHover)
{

   auto pbutton = add_button("OK", 1, { 20, 20, 120, 60 });

   draw();

   EXPECT_EQ(pixel(0, 50), g_crMicroBlack);
   EXPECT_EQ(pixel(199, 50), g_crMicroBlack);
   EXPECT_EQ(pixel(10, 10), g_crMicroWhite);
   EXPECT_EQ(pixel(20, 40), g_crMicroBlack);
   EXPECT_EQ(pixel(119, 40), g_crMicroBlack);
   EXPECT_GT(count_of(g_crMicroBlack, { 24, 24, 116, 56 }), 0) << "the caption";

   pbutton->on_mouse_enter(nullptr);

   draw();

   EXPECT_EQ(pixel(20, 40), g_crMicroHover);
   EXPECT_EQ(pixel(119, 40), g_crMicroHover);
   EXPECT_EQ(pixel(0, 50), g_crMicroBlack);

   pbutton->on_mouse_leave(nullptr);

   pbutton->m_strText.clear();

   draw();

   EXPECT_EQ(pixel(20, 40), g_crMicroBlack);
   EXPECT_EQ(count_of(g_crMicroBlack, { 24, 24, 116, 56 }), 0) << "no caption";

}


TEST_F(MicroDrawing, TheHoveredChildIsDrawnOnTop)
{

   auto pbuttonUnder = add_button("", 1, { 20, 20, 120, 60 });

   add_button("", 2, { 60, 30, 160, 70 });

   draw();

   // The later child covers the earlier one's right edge.
   EXPECT_EQ(pixel(119, 45), g_crMicroWhite);
   EXPECT_EQ(pixel(60, 45), g_crMicroBlack);

   m_pwindow->m_puserinteractionHover = pbuttonUnder;

   pbuttonUnder->on_mouse_enter(nullptr);

   draw();

   EXPECT_EQ(pixel(119, 45), g_crMicroHover);
   EXPECT_EQ(pixel(60, 45), g_crMicroWhite);

}


TEST_F(MicroDrawing, StillTextIsInTheTextOrLinkColours)
{

   struct case_t { const char * m_pszName; bool m_bLink; bool m_bCapture; COLORREF m_cr; };

   const case_t cases[] =
   {
      { "plain", false, false, g_crMicroBlack },
      { "link", true, false, g_crMicroLink },
      { "pressed link", true, true, g_crMicroPressedLink },
   };

   for (const auto & c : cases)
   {

      auto pstill = add_still("Details...", c.m_bLink);

      if (c.m_bCapture)
      {

         pstill->set_mouse_capture();

      }

      draw();

      for (auto cr : { g_crMicroBlack, g_crMicroLink, g_crMicroPressedLink })
      {

         auto cInk = count_of(cr, { 12, 12, 188, 88 });

         EXPECT_EQ(cInk > 0, cr == c.m_cr) << c.m_pszName << " " << std::hex << cr;

      }

      pstill->release_mouse_capture();

      pstill->finalize();

   }

}


TEST_F(MicroDrawing, TheDrawAfterTheSystemTurnsDarkIsBlackFramedInWhite)
{

   draw();

   EXPECT_EQ(pixel(10, 10), g_crMicroWhite);

   m_psystem->set_dark_mode(true);

   draw();

   EXPECT_EQ(pixel(10, 10), g_crMicroBlack);
   EXPECT_EQ(pixel(0, 50), g_crMicroWhite) << "the frame in the dark set's text colour";

   m_psystem->set_dark_mode(false);

   draw();

   EXPECT_EQ(pixel(10, 10), g_crMicroWhite);

}
