#include "../colour_match.h"
#include "../gdiplus_test_support.h"
#include "../../veru/write_text/counted_font_list.h"
#include "../nano2d/win32_screen_host.h"
#include "veru/collection/pointer_array.h"
#include "veru/signal/manager.h"
#include "veru/user/control/style.h"
#include "veru/windowing/window.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/font_list.h"
#include "veru/write_text/font_list_data.h"
#include "veru/write_text/font_list_item.h"
#include "veru/write_text/font_topic.h"
#include "veru/write_text/write_text.h"
#include "veru_windowing_win32/windowing/windows_windowing.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <condition_variable>
#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>


using ::draw2d_gdiplus_test::near_colour;
using ::draw2d_gdiplus_test::over_white;


void veru_factory(::factory::factory * pfactory);
void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int FONT_PANEL_WIDTH = 600;
   constexpr int FONT_PANEL_HEIGHT = 400;
   constexpr unsigned int FONT_PANEL_COLOUR = 0xFFFFFF;


   // A white panel that paints the font list over its client area.
   class font_panel :
      public ::user::interaction
   {
   public:


      ::pointer < ::font_list_test::counted_font_list > m_plist;


      void _001OnDraw(::draw2d::graphics * pgraphics) override
      {
         auto rectangle = get_client_rectangle(::user::e_layout_design);
         pgraphics->fill_rectangle(::rectangle_type < double >{ (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom }, ::color::color{ 0xFF, 0xFF, 0xFF, 255 });
         if (m_plist)
         {
            ::pointer < ::draw2d::graphics > pgraphicsList(pgraphics);
            m_plist->draw(pgraphicsList, this);
         }
      }


   };


   class font_list_window
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8, new ::font_list_test::appearance_system() };
      ::pointer < ::user::style > m_pstyle = ::pointer < ::user::style >::adopt(new ::user::style());
      ::pointer < font_panel > m_ppanel = ::pointer < font_panel >::adopt(new font_panel());
      ::pointer < ::windows::windowing > m_pwindowingMap = ::pointer < ::windows::windowing >::adopt(new ::windows::windowing());
      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());
      ::pointer < ::font_list_test::counted_font_list > m_plist = ::pointer < ::font_list_test::counted_font_list >::adopt(new ::font_list_test::counted_font_list());


      explicit font_list_window(int iMode)
      {
         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {
            veru_factory(pfactory);
            veru_windowing_win32_factory(pfactory);
            windowing_win32_factory(pfactory);
            write_text_win32_factory(pfactory);
         }
         m_fixture.m_psystem->create_file_services();
         m_pwindowing->initialize(m_fixture.m_psystem.get());
         m_fixture.m_psystem->m_pwindowing = m_pwindowing;
         m_fixture.m_psystem->set_dark_mode(false);
         m_ppanel->on_initialize(0, 0, 0);
         m_pstyle->initialize(m_fixture.m_psystem.get());
         m_ppanel->m_pstyle = m_pstyle;
         m_plist->initialize(m_fixture.m_psystem.get());
         m_plist->m_iMode = iMode;
         m_plist->m_puserinteractionOwner = m_ppanel;
         m_ppanel->m_plist = m_plist;
      }


      ~font_list_window()
      {
         m_ppanel->destroy_host_window();
         m_ppanel->m_plist.release();
         m_ppanel->m_pstyle.release();
         m_pstyle->finalize();
         m_plist->m_puserinteractionOwner.release();
         m_plist->finalize();
         m_ppanel->finalize();
         m_pwindowing->finalize();
         m_fixture.m_psystem->m_pwindowing.release();
         m_pwindowingMap->finalize();
      }


      HWND hwnd() const { return (HWND) m_ppanel->m_pwindow->native_handle(); }


      bool redraw_and_wait() { return ::draw2d_gdiplus_test::redraw_and_wait(m_ppanel, {}); }


      // Shows the panel, hands the list its client rectangle and waits for the measured layout.
      void show_measured()
      {
         ASSERT_TRUE(m_ppanel->create_host_window({ 40, 40, 40 + FONT_PANEL_WIDTH, 40 + FONT_PANEL_HEIGHT }));
         m_ppanel->m_pwindow->display(::e_display_normal);
         ASSERT_TRUE(redraw_and_wait()) << "the first frame";
         m_plist->set_client_rectangle({ 0, 0, FONT_PANEL_WIDTH, FONT_PANEL_HEIGHT });
         m_plist->wait_for_layouts(1);
         ASSERT_TRUE(m_plist->m_pdata);
         ASSERT_GT(m_plist->m_pdata->entry_count(), 2) << "the prefix's fonts";
         ASSERT_TRUE(redraw_and_wait());
      }


      unsigned int colour(int x, int y) { return ::draw2d_gdiplus_test::native_window_colour(hwnd(), x, y); }


      int count_of(unsigned int uColour, const ::rectangle_type < int > & rectangle)
      {
         int iCount = 0;
         for (int y = rectangle.top; y < rectangle.bottom; y++)
         {
            for (int x = rectangle.left; x < rectangle.right; x++)
            {
               iCount += colour(x, y) == uColour;
            }
         }
         return iCount;
      }


      // The first family whose box lies wholly inside the panel.
      ::write_text::font_list_item * visible_item(int iBox = 0)
      {
         for (long long i = 0; i < m_plist->m_pdata->entry_count(); i++)
         {
            auto pitem = m_plist->item_at(i);
            if (!pitem)
            {
               continue;
            }
            const auto & rectangle = pitem->m_boxa[iBox].m_rectangle;
            if (rectangle.left >= 0 && rectangle.top >= 0 && rectangle.right < FONT_PANEL_WIDTH && rectangle.bottom < FONT_PANEL_HEIGHT && pitem->m_boxa[0].m_sizeImage.cx > 20)
            {
               return pitem;
            }
         }
         return nullptr;
      }


      void set_dark(bool bDark)
      {
         m_fixture.m_psystem->set_dark_mode(bDark);
         dynamic_cast < ::manager * >(m_fixture.m_psystem.get())->signal_default(::atom(::write_text::e_atom_font_id, 0x10008C));
      }


   };


} // namespace


// Every installed family in one column, each written in its own face with the light text
// colour; the current family's row is marked across the list's width, and a change to dark
// mode draws every sample again in the dark colour at the next frame.
TEST(FontListWindow, SingleColumnSamplesInTheirFacesWithAVisibleCurrentRowAndADarkRedraw)
{
   font_list_window window(::write_text::font_list::e_mode_single_column);
   ASSERT_NO_FATAL_FAILURE(window.show_measured());
   auto pitem = window.visible_item();
   ASSERT_TRUE(pitem);
   const auto rectangleBox = pitem->m_boxa[0].m_rectangle;
   EXPECT_EQ(rectangleBox.left, 0);
   EXPECT_EQ(pitem->m_boxa[0].m_pfont->m_dFontSize, 18.0);
   EXPECT_GT(window.count_of(0x505050, rectangleBox), 10) << "the light text colour, " << pitem->m_strName.c_str();
   EXPECT_EQ(window.colour(rectangleBox.left + 1, rectangleBox.top + 1), FONT_PANEL_COLOUR) << "no row mark";
   window.m_ppanel->m_pitemFirstCurrent = pitem;
   ASSERT_TRUE(window.redraw_and_wait());
   const auto uMark = over_white(0x3264B4, 128);
   EXPECT_TRUE(near_colour(window.colour(rectangleBox.left + 1, rectangleBox.top + 1), uMark)) << std::hex << window.colour(rectangleBox.left + 1, rectangleBox.top + 1);
   EXPECT_TRUE(near_colour(window.colour(window.m_plist->m_sizeTotal.cx - 2, rectangleBox.top + 1), uMark)) << "across the row";
   window.m_ppanel->m_pitemHover = pitem;
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_TRUE(near_colour(window.colour(rectangleBox.left + 1, rectangleBox.top + 1), over_white(0x4E6C9C, 128))) << "current and hovered";
   window.m_ppanel->m_pitemFirstCurrent.release();
   window.m_ppanel->m_pitemHover.release();
   window.set_dark(true);
   EXPECT_TRUE(window.m_plist->m_bDark);
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_EQ(window.count_of(0x505050, rectangleBox), 0) << "drawn again";
   EXPECT_GT(window.count_of(0xD2D2D2, rectangleBox), 10) << "in the dark text colour";
   EXPECT_EQ(pitem->m_boxa[0].m_uchDrawnState, 1);
}


// The wide grid: the current family is drawn again larger in its own box over the grid, with
// the state's background, and the hover item answers for every point of its larger box.
TEST(FontListWindow, WideGridDrawsTheCurrentFamilyLargerOverItsSample)
{
   font_list_window window(::write_text::font_list::e_mode_wide);
   ASSERT_NO_FATAL_FAILURE(window.show_measured());
   auto pitem = window.visible_item(2);
   ASSERT_TRUE(pitem);
   auto pitemFirst = window.m_plist->item_at(0);
   ASSERT_TRUE(pitemFirst);
   EXPECT_EQ(pitemFirst->m_boxa[0].m_rectangle.left, 55);
   EXPECT_EQ(pitemFirst->m_boxa[0].m_rectangle.top, 55);
   EXPECT_EQ(pitem->m_boxa[0].m_pfont->m_dFontSize, 24.0) << "a 400 px client";
   ASSERT_TRUE(pitem->m_boxa[1].is_layout_ok()) << "the second pass";
   EXPECT_EQ(pitem->m_boxa[1].m_pfont->m_dFontSize, 36.0);
   const auto rectangleLarge = pitem->m_boxa[1].m_rectangle;
   EXPECT_GT(rectangleLarge.height(), pitem->m_boxa[0].m_rectangle.height());
   EXPECT_EQ(window.colour(rectangleLarge.left + 1, rectangleLarge.top + 1), FONT_PANEL_COLOUR);
   window.m_ppanel->m_pitemFirstCurrent = pitem;
   ASSERT_TRUE(window.redraw_and_wait());
   EXPECT_TRUE(near_colour(window.colour(rectangleLarge.left + 1, rectangleLarge.top + 1), over_white(0x80C898, 0x80))) << std::hex << window.colour(rectangleLarge.left + 1, rectangleLarge.top + 1);
   EXPECT_GT(window.count_of(0x2D2D2D, rectangleLarge), 10) << "the current item's text colour";
   window.m_ppanel->m_pitemHover = window.m_plist->hit_test({ pitem->m_boxa[0].m_rectangle.left + 2, pitem->m_boxa[0].m_rectangle.top + 2 });
   ASSERT_EQ(window.m_ppanel->m_pitemHover.get(), pitem);
   const auto & rectangleHover = pitem->m_boxa[2].m_rectangle;
   for (auto point : { ::point_type < int >{ rectangleHover.left, rectangleHover.top }, ::point_type < int >{ rectangleHover.right, rectangleHover.bottom } })
   {
      EXPECT_EQ(window.m_plist->hit_test(point).get(), pitem) << point.x << ", " << point.y;
   }
}


// A text colour without alpha is traced and used all the same: the sample is not seen.
TEST(FontListWindow, ATransparentTextColourIsTracedAndDrawnAsItIs)
{
   font_list_window window(::write_text::font_list::e_mode_single_column);
   window.m_plist->m_uaColor[6] = 0x00505050;
   ASSERT_NO_FATAL_FAILURE(window.show_measured());
   EXPECT_GT(window.m_plist->traced("Color is transparent"), 0);
   auto pitem = window.visible_item();
   ASSERT_TRUE(pitem);
   EXPECT_EQ(window.count_of(FONT_PANEL_COLOUR, pitem->m_boxa[0].m_rectangle), pitem->m_boxa[0].m_rectangle.width() * pitem->m_boxa[0].m_rectangle.height());
}
