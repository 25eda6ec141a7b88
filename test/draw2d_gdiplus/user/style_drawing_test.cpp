#include "../colour_match.h"
#include "../gdiplus_test_support.h"
#include "veru/exception/exception.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/control/style.h"
#include "veru/veru/veru.h"

#include <gtest/gtest.h>

#include <cstdlib>


using ::draw2d_gdiplus_test::near_colour;
using ::draw2d_gdiplus_test::over_white;


namespace
{


   // A field at (40, 40, 140, 70) whose focus and warning the test sets.
   class glowing_field :
      public ::user::interaction
   {
   public:


      bool m_bFocus = true;
      bool m_bWarning = false;


      bool has_keyboard_focus() override { return m_bFocus; }
      bool has_frame_warning() override { return m_bWarning; }


   };


   // The system's style drawing on a white GDI+ image.
   class style_drawing
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 200, 120 };
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::user::style > m_pstyle = ::pointer < ::user::style >::adopt(new ::user::style());
      ::pointer < glowing_field > m_pfield = ::pointer < glowing_field >::adopt(new glowing_field());


      style_drawing()
      {

         draw2d_gdiplus_factory(::process_platform->m_pfactoryProcess);

         m_fixture.m_psystem->set_application(::pointer < ::platform::application >(m_papplication));

         m_pstyle->initialize(m_fixture.m_psystem.get());

         m_pfield->on_initialize(0, 0, 0);

         m_pfield->m_pstyle = m_pstyle;

         auto & state = m_pfield->m_layout.state(::user::e_layout_design);

         state.m_point = { 40, 40 };

         state.m_size = { 100, 30 };

         clear();

      }


      ~style_drawing()
      {

         m_pfield->m_pstyle.release();

         m_pfield->finalize();

         m_pstyle->finalize();

         m_fixture.m_psystem->m_papplication.release();

         m_fixture.m_psystem->m_pcontext = nullptr;

      }


      void clear()
      {

         m_fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 200, 120 }, ::color::color{ 255, 255, 255, 255 });

      }


      // 0xRRGGBB of an opaque pixel.
      unsigned int rgb(int x, int y)
      {

         return m_fixture.pixel(x, y) & 0xFFFFFF;

      }


   };


} // namespace


// The frame, its first and last glow rings and a later glow of another tint, as GDI+ draws them
// with the style's real pens.
TEST(StyleDrawing, TheFocusGlowAndTheFrameInRealPixels)
{

   style_drawing drawing;

   drawing.m_pfield->m_bWarning = true;

   ASSERT_TRUE(drawing.m_pstyle->draw_frame(drawing.m_pfield, drawing.m_fixture.graphics()));

   EXPECT_TRUE(near_colour(drawing.rgb(90, 40), 0x31322A)) << "the frame on the field's top edge";
   EXPECT_TRUE(near_colour(drawing.rgb(139, 55), 0x31322A)) << "and on its right edge less 1";
   EXPECT_TRUE(near_colour(drawing.rgb(90, 39), over_white(0xFF8278, 195))) << "ring 1 in the warning tint";
   EXPECT_TRUE(near_colour(drawing.rgb(90, 34), over_white(0xFFE6DC, 45))) << "ring 6";
   EXPECT_EQ(drawing.rgb(90, 33), 0xFFFFFFu) << "nothing past ring 6";
   EXPECT_EQ(drawing.rgb(90, 55), 0xFFFFFFu) << "nothing inside";

   drawing.clear();

   drawing.m_pfield->m_bWarning = false;

   drawing.m_pstyle->draw_frame(drawing.m_pfield, drawing.m_fixture.graphics());

   EXPECT_TRUE(near_colour(drawing.rgb(90, 39), over_white(0x96BEEB, 220))) << "the kept ring pen takes the blue of this glow";
   EXPECT_TRUE(near_colour(drawing.rgb(90, 37), over_white(0xB4DCFF, 160))) << "ring 3";

   drawing.clear();

   drawing.m_pfield->m_bFocus = false;

   drawing.m_pstyle->draw_frame(drawing.m_pfield, drawing.m_fixture.graphics());

   EXPECT_EQ(drawing.rgb(90, 39), 0xFFFFFFu) << "no focus, no glow";
   EXPECT_TRUE(near_colour(drawing.rgb(90, 40), 0x31322A));

}


// The tick on a 30 × 30 box at the origin: two polylines 2 pixels wide in the text colour.
TEST(StyleDrawing, TheCheckMarkInRealPixels)
{

   style_drawing drawing;

   ASSERT_TRUE(drawing.m_pstyle->draw_check_mark(drawing.m_pfield, 2, { 0, 0, 30, 30 }, drawing.m_fixture.graphics()));

   // The lower stroke runs from (12, 26) to (26, 12); the upper from (12, 24) to (26, 10).
   EXPECT_TRUE(near_colour(drawing.rgb(19, 18), 0x31322A, 40)) << std::hex << drawing.rgb(19, 18);
   EXPECT_TRUE(near_colour(drawing.rgb(8, 21), 0x31322A, 40)) << std::hex << drawing.rgb(8, 21);
   EXPECT_EQ(drawing.rgb(20, 26), 0xFFFFFFu) << "below the tick";
   EXPECT_EQ(drawing.rgb(5, 5), 0xFFFFFFu);

   drawing.clear();

   ASSERT_TRUE(drawing.m_pstyle->draw_check_mark(drawing.m_pfield, 1, { 0, 0, 30, 30 }, drawing.m_fixture.graphics()));

   EXPECT_EQ(drawing.rgb(19, 18), 0xFFFFFFu) << "unchecked: nothing";

}

