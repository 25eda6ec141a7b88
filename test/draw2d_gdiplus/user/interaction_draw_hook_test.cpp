#include "../gdiplus_test_support.h"
#include "../../veru/user/interaction/interaction_test_support.h"

#include "veru/platform/application.h"
#include "veru/user/control/style.h"

#include <gtest/gtest.h>


namespace
{


   // A top level that may paint every background itself.
   class background_owner :
      public ::interaction_test::test_element
   {
   public:


      bool m_bOwnBackground = false;


      bool draws_own_background() override { return m_bOwnBackground; }


   };


   // A child whose content may be scrolled.
   class scrolled_child :
      public ::user::interaction
   {
   public:


      double m_dScrollX = 0.0;
      double m_dScrollY = 0.0;


      void get_scroll_offset(::user::enum_layout, double & dx, double & dy) override
      {

         dx = m_dScrollX;

         dy = m_dScrollY;

      }


   };


   // A 200 × 120 white GDI+ image, a top level over all of it and a child at (40, 40, 140, 70)
   // with the system's style and a background colour of its own.
   class hook_drawing
   {
   public:


      ::draw2d_gdiplus_test::fixture m_fixture{ 200, 120 };
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
      ::pointer < ::user::style > m_pstyle = ::pointer < ::user::style >::adopt(new ::user::style());
      ::pointer < background_owner > m_ptop = ::interaction_test::new_element < background_owner >("top");
      ::pointer < scrolled_child > m_pchild = ::interaction_test::new_element < scrolled_child >("child");


      hook_drawing()
      {

         draw2d_gdiplus_factory(::process_platform->m_pfactoryProcess);

         m_fixture.m_psystem->set_application(::pointer < ::platform::application >(m_papplication));

         m_pstyle->initialize(m_fixture.m_psystem.get());

         m_pchild->m_pstyle = m_pstyle;

         // 0xFF2080C0 fills as red 0x20, green 0x80, blue 0xC0.
         m_pchild->m_iColorBackground = (int) 0xFF2080C0u;

         m_pchild->m_iColorBackgroundStatus = 1;

         m_pchild->set_parent(m_ptop);

         show(m_ptop, { 0, 0 }, { 200, 120 });

         show(m_pchild, { 40, 40 }, { 100, 30 });

         m_fixture.graphics()->fill_rectangle(::rectangle_type < double >{ 0, 0, 200, 120 }, ::color::color{ 255, 255, 255, 255 });

         m_fixture.graphics()->m_uPassFlags = ::draw2d::e_pass_flag_draw;

      }


      ~hook_drawing()
      {

         m_pchild->m_pstyle.release();

         ::interaction_test::release_tree(m_ptop);

         m_pstyle->finalize();

         m_fixture.m_psystem->m_papplication.release();

         m_fixture.m_psystem->m_pcontext = nullptr;

      }


      static void show(::user::interaction * pinteraction, const ::point_i32 & point, const ::size_i32 & size)
      {

         pinteraction->m_eflag |= ::user::e_flag_created;

         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_layout, ::user::e_layout_design })
         {

            auto & state = pinteraction->m_layout.state(elayout);

            state.m_edisplay = ::e_display_normal;

            state.m_point = point;

            state.m_size = size;

         }

      }


      void draw() { m_ptop->_000CallOnDraw(m_fixture.graphics()); }


      // 0xRRGGBB of an opaque pixel.
      unsigned int rgb(int x, int y) { return m_fixture.pixel(x, y) & 0xFFFFFF; }


   };


   // The style's frame colour in a light appearance.
   constexpr unsigned int FRAME_COLOUR = 0x31322A;


   bool near_frame_colour(unsigned int u)
   {

      for (int iShift : { 0, 8, 16 })
      {

         const int iDelta = (int) ((u >> iShift) & 0xFF) - (int) ((FRAME_COLOUR >> iShift) & 0xFF);

         if (iDelta > 3 || iDelta < -3)
         {

            return false;

         }

      }

      return true;

   }


   // One drawing with the child's frame flags and keyboard mode and the top level's choice,
   // and the pixel it leaves at a point.
   struct drawing_case
   {
      const char * m_pszName;
      unsigned int m_uFrameFlags;
      int m_iMode;
      bool m_bOwnBackground;
      int m_x;
      int m_y;
      unsigned int m_uRgb;
   };


   template < size_t COUNT >
   void expect_pixels(const drawing_case (& cases)[COUNT])
   {

      for (auto & c : cases)
      {

         hook_drawing drawing;

         drawing.m_pchild->m_uFrameFlags = c.m_uFrameFlags;

         drawing.m_pchild->m_iKeyboardMoveMode = c.m_iMode;

         drawing.m_ptop->m_bOwnBackground = c.m_bOwnBackground;

         drawing.draw();

         EXPECT_EQ(c.m_uRgb, drawing.rgb(c.m_x, c.m_y)) << c.m_pszName;

      }

   }


} // namespace


// The background goes under the element's own content, on the child's area only, and not when
// the frame flag is clear or the top level paints backgrounds itself.
TEST(InteractionDrawHook, TheBackgroundIsPaintedBeforeTheContentUnlessTheTopLevelPaintsIt)
{

   hook_drawing drawing;

   drawing.draw();

   EXPECT_EQ(0x2080C0u, drawing.rgb(41, 41));
   EXPECT_EQ(0x2080C0u, drawing.rgb(139, 69));
   EXPECT_EQ(0xFFFFFFu, drawing.rgb(39, 41)) << "nothing outside the child";
   EXPECT_EQ(0xFFFFFFu, drawing.rgb(140, 69));

   const drawing_case cases[] = { { "frame flag bit 0 clear", 2u, 0, false, 41, 41, 0xFFFFFFu }, { "the top level paints it", 3u, 0, true, 41, 41, 0xFFFFFFu } };

   expect_pixels(cases);

}


// In the keyboard move mode the style's frame goes round the element after its content, on the
// element's own edges (the right and bottom less 1); the plain mode and a clear bit 1 draw none.
TEST(InteractionDrawHook, TheMoveModeFrameIsDrawnAfterTheContentOnTheElementsEdges)
{

   hook_drawing drawing;

   drawing.m_pchild->m_iKeyboardMoveMode = 1;

   drawing.draw();

   EXPECT_TRUE(near_frame_colour(drawing.rgb(90, 40))) << std::hex << drawing.rgb(90, 40);
   EXPECT_TRUE(near_frame_colour(drawing.rgb(40, 55))) << std::hex << drawing.rgb(40, 55);
   EXPECT_TRUE(near_frame_colour(drawing.rgb(139, 55))) << std::hex << drawing.rgb(139, 55);
   EXPECT_TRUE(near_frame_colour(drawing.rgb(90, 69))) << std::hex << drawing.rgb(90, 69);
   EXPECT_EQ(0x2080C0u, drawing.rgb(90, 55)) << "the background inside stays";

   hook_drawing drawingScrolled;

   drawingScrolled.m_pchild->m_iKeyboardMoveMode = 1;

   drawingScrolled.m_pchild->m_dScrollX = 10.0;

   drawingScrolled.m_pchild->m_dScrollY = 5.0;

   drawingScrolled.draw();

   EXPECT_TRUE(near_frame_colour(drawingScrolled.rgb(90, 40))) << "the frame does not scroll with the content: " << std::hex << drawingScrolled.rgb(90, 40);
   EXPECT_TRUE(near_frame_colour(drawingScrolled.rgb(139, 55))) << std::hex << drawingScrolled.rgb(139, 55);

   const drawing_case cases[] = { { "no keyboard mode", 3u, 0, false, 90, 40, 0x2080C0u }, { "frame flag bit 1 clear", 1u, 2, false, 90, 40, 0x2080C0u } };

   expect_pixels(cases);

}


// Called on their own, the frame drawings stand in the parent's coordinates; the second is the
// style's turned frame, not reduced at the right and bottom.
TEST(InteractionDrawHook, TheSecondFrameDrawingIsTheTurnedFrameOnTheWholeRectangle)
{

   hook_drawing drawing;

   drawing.m_pchild->draw_move_size_frame_2(drawing.m_fixture.graphics());

   EXPECT_TRUE(near_frame_colour(drawing.rgb(140, 55))) << std::hex << drawing.rgb(140, 55);
   EXPECT_TRUE(near_frame_colour(drawing.rgb(90, 70))) << std::hex << drawing.rgb(90, 70);

   drawing.m_pchild->draw_move_size_frame(drawing.m_fixture.graphics());

   EXPECT_TRUE(near_frame_colour(drawing.rgb(139, 55))) << std::hex << drawing.rgb(139, 55);

}
