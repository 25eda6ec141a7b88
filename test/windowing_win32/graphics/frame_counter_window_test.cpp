#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include "veru/graphics/output_purpose.h"
#include "veru/image/image.h"
#include "veru/user/thread/graphics_thread.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <future>
#include <mutex>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int COUNTER_SIDE = 64;


   // Paints its frame number into the frame: red the low byte, green the next one. On the
   // graphics thread it also notes where that thread's current frame slot began.
   class frame_counter_element :
      public ::user::interaction
   {
   public:


      std::mutex m_mutexFrames;
      int m_iFrame = 0;
      std::vector < ::veru::time > m_timeaSlotStart;


      bool on_message_close() override { return true; }


      void _001OnDraw(::draw2d::graphics * pgraphics) override
      {

         int iFrame;

         {

            std::lock_guard lock(m_mutexFrames);

            iFrame = ++m_iFrame;

            if (auto pwindow = windowing_window(); ::is_set(pwindow) && pwindow->m_pusergraphicsthread)
            {

               m_timeaSlotStart.push_back(pwindow->m_pusergraphicsthread->m_timeFrameStart);

            }

         }

         pgraphics->fill_rectangle(::rectangle_type < double >(0, 0, COUNTER_SIDE, COUNTER_SIDE), ::color::color((unsigned char) (iFrame & 0xFF), (unsigned char) ((iFrame >> 8) & 0xFF), 0x40));

      }


      int frames()
      {

         std::lock_guard lock(m_mutexFrames);

         return m_iFrame;

      }


   };


   // A real window drawing continuously on the element's own graphics thread.
   struct FrameCounterWindow :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < frame_counter_element > m_pelement = ::pointer < frame_counter_element >::adopt(new frame_counter_element());
      ::pointer < ::image::image > m_pimageCopy;


      FrameCounterWindow()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

            pfactory->add_factory_item < ::user::graphics_thread, ::user::graphics_thread >();

         }

         m_pimageCopy = m_fixture.make < ::image::image >();

         m_pelement->on_initialize(0, 0, 0);

         m_pelement->add_output_purpose_for(m_pelement, ::graphics::e_output_purpose_continuous | 0x8000);

         // Shown from the start, as a program's window asks to be.
         m_pelement->m_layout.sketch().m_edisplay = ::e_display_normal;

      }


      ~FrameCounterWindow() override
      {

         m_pelement->destroy_host_window();

      }


      // The last frame as the window keeps it: its buffer's screen frame, or, while the
      // window draws into a picture of its own, that picture, read under the element's lock
      // that the drawing holds.
      ::color::color kept_frame_pixel(int x, int y)
      {

         auto pwindow = m_pelement->m_pwindow;

         if (pwindow->copy_buffer_image(m_pimageCopy))
         {

            return m_pimageCopy->get_pixel(x, y);

         }

         ::user::interaction_lock lock(m_pelement);

         auto pimage = pwindow->m_pimageBuffer;

         if (!pimage || pimage->m_size.cx <= x || pimage->m_size.cy <= y)
         {

            return {};

         }

         return pimage->get_pixel(x, y);

      }


      // Read on another thread while this one, the window's, serves what is sent to it: the
      // presentation of a window without the layered style sends its paint here and waits,
      // holding the frame the reader waits for.
      ::color::color frame_pixel(int x, int y)
      {

         auto future = std::async(std::launch::async, [this, x, y]() { return kept_frame_pixel(x, y); });

         while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
         {

            MSG msg;

            PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);

         }

         return future.get();

      }


      // The frame number the window holds now; 0 before the first frame.
      int buffered_frame()
      {

         auto color = frame_pixel(COUNTER_SIDE / 2, COUNTER_SIDE / 2);

         if (color.m_uchBlue != 0x40)
         {

            return 0;

         }

         return color.m_uchRed | (color.m_uchGreen << 8);

      }


      // Runs this thread's window messages until the buffer holds a frame after the given one.
      int frame_after(int iFrame)
      {

         int iBuffered = 0;

         for (int i = 0; i < 2000 && (iBuffered = buffered_frame()) <= iFrame; i++)
         {

            MSG msg;

            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {

               DispatchMessageW(&msg);

            }

            Sleep(5);

         }

         return iBuffered;

      }


   };


} // namespace


TEST_F(FrameCounterWindow, AContinuousWindowDrawsFrameAfterFrameOnItsGraphicsThreadInWholeFrameSlots)
{

   ASSERT_TRUE(m_pelement->create_host_window({ 120, 120, 120 + COUNTER_SIDE, 120 + COUNTER_SIDE }));

   ShowWindow((HWND) m_pelement->m_pwindow->native_handle(), SW_SHOWNOACTIVATE);

   auto pthread = m_pelement->m_pwindow->m_pusergraphicsthread;

   ASSERT_TRUE(pthread) << "the element's graphics thread, not the simple one";

   EXPECT_FALSE(m_pelement->m_pwindow->m_pgraphicsthread);

   // No redraw is asked for: the continuous purpose alone brings each frame.
   const int iFirst = frame_after(0);

   ASSERT_GT(iFirst, 0) << "no frame reached the window; drawn " << m_pelement->frames();

   const int iLater = frame_after(iFirst + 2);

   EXPECT_GT(iLater, iFirst + 2);

   EXPECT_LE(iLater, m_pelement->frames()) << "the buffer holds a frame that was drawn";

   const long long iPeriod = pthread->frame_period().m_iSecond * 1'000'000'000LL + pthread->frame_period().m_iNanosecond;

   ASSERT_EQ(iPeriod, 16'666'666) << "60 frames a second";

   std::vector < ::veru::time > timeaSlotStart;

   {

      std::lock_guard lock(m_pelement->m_mutexFrames);

      timeaSlotStart = m_pelement->m_timeaSlotStart;

   }

   ASSERT_GE(timeaSlotStart.size(), 3u);

   long long iPrevious = -1;

   long long cSlot = 0;

   for (auto & time : timeaSlotStart)
   {

      const long long iStart = time.m_iSecond * 1'000'000'000LL + time.m_iNanosecond;

      EXPECT_EQ(iStart % iPeriod, 0) << iStart << " is not a slot's start";

      EXPECT_GE(iStart, iPrevious) << "slots only move on";

      cSlot += iStart != iPrevious;

      iPrevious = iStart;

   }

   EXPECT_GT(iPrevious, 0) << "frames after the first are paced";

   // Each frame waits for the end of its slot; a wake just short of the end (no wait under
   // 1 ms is made) may let a second frame into a slot, not more.
   EXPECT_LE((long long) timeaSlotStart.size(), 2 * cSlot) << timeaSlotStart.size() << " frames in " << cSlot << " slots";

}
