#include "../trace/trace_test_support.h"

#include "veru/exception/interface_only.h"

#include "veru/graphics/bitmap_source_buffer.h"
#include "veru/graphics/buffer_item.h"
#include "veru/graphics/double_buffer.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/factory/factory.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>


namespace
{


   // The plain double buffer is in single-buffer mode; the platform's buffer turns it off.
   class two_frame_buffer :
      public ::graphics::double_buffer
   {
   public:


      bool m_bSingle = false;


      bool is_single_buffer_mode() override { return m_bSingle; }


   };


   struct DoubleBuffer :
      public ::testing::Test
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());
      ::pointer < ::user::interaction > m_pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < two_frame_buffer > m_pbuffer = ::pointer < two_frame_buffer >::adopt(new two_frame_buffer());


      DoubleBuffer()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();

         m_pwindow->m_pinteractionHost = m_pinteraction;

         m_pbuffer->initialize_graphics_graphics(m_pwindow);

      }


      ~DoubleBuffer() override
      {

         m_pbuffer->destroy_buffer();

         m_pwindow->m_pinteractionHost = nullptr;

      }


      void set_window_size(int cx, int cy)
      {

         m_pinteraction->m_layout.state(::user::e_layout_design).m_size = { cx, cy };

      }


   };


   ::size_type < int > image_size(::graphics::buffer_item * pitem)
   {

      return pitem->m_pimage->m_size;

   }


} // namespace


TEST_F(DoubleBuffer, Initialisation_TwoFramesEachWithImageAndMutex)
{

   ASSERT_EQ(m_pbuffer->m_bufferitema.size(), 2);

   for (auto & pitem : m_pbuffer->m_bufferitema)
   {

      EXPECT_TRUE(pitem->m_pimage);
      EXPECT_TRUE(pitem->m_pmutex);

   }

   EXPECT_NE(m_pbuffer->m_bufferitema[0].get(), m_pbuffer->m_bufferitema[1].get());
   EXPECT_EQ(m_pbuffer->m_iCurrent, 0);

   m_pbuffer->destroy_buffer();

   EXPECT_TRUE(m_pbuffer->m_bufferitema.is_empty()) << "the frames go with the buffer";
   EXPECT_EQ(m_pbuffer->get_buffer_item(), nullptr);

}


TEST_F(DoubleBuffer, ZeroSizeWindow_DefaultSizeOnlyForTheElementTreePass)
{

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   set_window_size(0, 0);

   int iPassCode = 2;

   auto pitem = m_pbuffer->on_begin_draw(iPassCode);

   ASSERT_NE(pitem, nullptr);

   EXPECT_EQ(pitem->m_size, (::size_type < int >{ 512, 256 }));
   EXPECT_EQ(image_size(pitem), (::size_type < int >{ 1920, 1080 }));
   EXPECT_EQ(pitem->m_iBeginDrawFlags, 2);

   iPassCode = 4;

   EXPECT_EQ(m_pbuffer->on_begin_draw(iPassCode), nullptr);

   EXPECT_EQ(tracer.count_containing("window size is zero in begin draw!!"), 1);

   // A window without its element leaves the frame's size as it was.
   m_pwindow->m_pinteractionHost = nullptr;

   pitem->m_size = { 300, 200 };

   iPassCode = 2;

   ASSERT_EQ(m_pbuffer->on_begin_draw(iPassCode), pitem);

   EXPECT_EQ(pitem->m_size, (::size_type < int >{ 300, 200 }));

}


TEST_F(DoubleBuffer, ImageOnlyGrowsAndIsNeverBelowFullHd)
{

   struct case_t { int cx; int cy; ::size_type < int > sizeImage; };

   // One window, resized step by step.
   const case_t cases[] =
   {
      { 100, 50, { 1920, 1080 } },
      { 2560, 800, { 2560, 1080 } },
      { 800, 600, { 2560, 1080 } },
      { 1000, 1500, { 2560, 1500 } },
   };

   for (const auto & c : cases)
   {

      set_window_size(c.cx, c.cy);

      int iPassCode = 2;

      auto pitem = m_pbuffer->on_begin_draw(iPassCode);

      ASSERT_NE(pitem, nullptr) << c.cx << "x" << c.cy;

      EXPECT_EQ(pitem->m_size, (::size_type < int >{ c.cx, c.cy })) << c.cx << "x" << c.cy;
      EXPECT_EQ(image_size(pitem), c.sizeImage) << c.cx << "x" << c.cy;

   }

}


TEST_F(DoubleBuffer, TwoSwapsReturnToTheFirstFrameAndTheScreenShowsTheLastDrawn)
{

   set_window_size(300, 200);

   // Before the first swap only frame 0 has its picture; from the second on both have one.
   for (int iSwap = 1; iSwap <= 3; iSwap++)
   {

      int iPassCode = 2;

      auto pitemDrawn = m_pbuffer->on_begin_draw(iPassCode);

      ASSERT_NE(pitemDrawn, nullptr);

      EXPECT_NE(pitemDrawn, m_pbuffer->get_screen_item());

      pitemDrawn->m_pimage->m_pimage32Raw[0] = 0xFF000000u | (unsigned) iSwap;

      ASSERT_TRUE(m_pbuffer->on_end_draw());

      EXPECT_EQ(m_pbuffer->get_screen_item(), pitemDrawn) << iSwap;
      EXPECT_EQ(pitemDrawn->m_sizeScreen, (::size_type < int >{ 300, 200 })) << iSwap;
      EXPECT_EQ(m_pbuffer->m_iCurrent, iSwap % 2);

      // A partial redraw may keep the rest only of a frame that holds the picture shown last.
      EXPECT_TRUE(pitemDrawn->m_bHoldsLastFrame) << iSwap;
      EXPECT_EQ(m_pbuffer->get_buffer_item()->m_bHoldsLastFrame, iSwap >= 2) << iSwap;

      if (iSwap >= 2)
      {

         // The next drawing frame starts from the picture on the screen.
         EXPECT_EQ(m_pbuffer->get_buffer_item()->m_pimage->m_pimage32Raw[0], 0xFF000000u | (unsigned) iSwap) << iSwap;

      }

      if (iSwap == 2)
      {

         EXPECT_EQ(m_pbuffer->m_iCurrent, 0) << "two swaps bring the first frame back";

      }

   }

}


TEST_F(DoubleBuffer, SingleBufferModeDrawsAndShowsFrameZero)
{

   m_pbuffer->m_bSingle = true;

   set_window_size(300, 200);

   for (int i = 0; i < 2; i++)
   {

      EXPECT_EQ(m_pbuffer->get_buffer_item(), m_pbuffer->m_bufferitema[0].get());
      EXPECT_EQ(m_pbuffer->get_screen_item(), m_pbuffer->m_bufferitema[0].get());

      int iPassCode = 2;

      ASSERT_NE(m_pbuffer->on_begin_draw(iPassCode), nullptr);

      EXPECT_TRUE(m_pbuffer->on_end_draw());
      EXPECT_EQ(m_pbuffer->m_iCurrent, 0);

   }

   EXPECT_EQ(m_pbuffer->m_bufferitema[0]->m_sizeScreen, (::size_type < int >{ 300, 200 }));

}


TEST_F(DoubleBuffer, PlainInterfaceDefaults)
{

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   auto pgraphics = ::pointer < ::graphics::graphics >::adopt(new ::graphics::graphics());

   EXPECT_TRUE(pgraphics->is_single_buffer_mode());
   EXPECT_EQ(pgraphics->get_bitmap_source(), "");
   EXPECT_EQ(pgraphics->get_buffer_item(), nullptr);
   EXPECT_FALSE(pgraphics->update_bitmap_source({}));
   EXPECT_TRUE(pgraphics->swap_buffers());
   EXPECT_TRUE(pgraphics->_on_begin_draw(nullptr));
   EXPECT_TRUE(pgraphics->update_buffer(nullptr));
   EXPECT_EQ(pgraphics->_001GetTopLeftWeightedOpaqueArea({ 0, 0, 10, 10 }), 0) << "no frame on the screen";
   EXPECT_THROW(pgraphics->close_bitmap_source(), ::interface_only);

   int iPassCode = 2;

   EXPECT_EQ(pgraphics->on_begin_draw(iPassCode), nullptr);

   pgraphics->set_bitmap_source("x");

   EXPECT_EQ(tracer.count_containing("GRAPHICS::SET_BITMAP_SOURCE NOT Implemented"), 3);

   // The plain double buffer is in single-buffer mode and has no bitmap source.
   auto pdouble = ::pointer < ::graphics::double_buffer >::adopt(new ::graphics::double_buffer());

   EXPECT_TRUE(pdouble->is_single_buffer_mode());
   EXPECT_EQ(pdouble->get_bitmap_source(), "");

   // Before its frames are made, or after they are gone, a swap has nothing to hand over.
   EXPECT_EQ(pdouble->get_buffer_item(), nullptr);
   EXPECT_TRUE(pdouble->swap_buffers());

}
