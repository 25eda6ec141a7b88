#include "../windowing/system_windowing_fixture.h"

#include "aura/application/application.h"
#include "veru/exception/exception.h"
#include "veru/handler/request.h"
#include "veru/user/interaction/interaction_array.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/frame/main_window.h"
#include "veru/user/frame/user_frame_interaction.h"
#include "veru/user/interaction/veru_tool.h"
#include "veru/memory/memory.h"
#include "veru/user/interaction/system.h"
#include "veru/user/frame/window_data_accessor.h"
#include "veru/user/frame/window_display_and_layout.h"
#include "veru/windowing/icon.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <vector>


namespace
{


   // A frame whose close requests are counted; it keeps its window.
   class counted_close_frame :
      public ::user::frame_interaction
   {
   public:


      std::atomic < int > m_iCloses{ 0 };


      bool on_message_close() override { m_iCloses++; return true; }


   };


   // Its last frame gone posts the close; the posts are counted.
   class window_lists_application :
      public ::aura::application
   {
   public:


      std::atomic < int > m_iCloses{ 0 };


      void post_message(unsigned int uMessage, unsigned long long wparam, long long lparam) override
      {

         m_iCloses += uMessage == 16 && wparam == 0 && lparam == 0 ? 1 : 0;

      }


      int frames() { std::scoped_lock lock(m_mutexUserInteraction); return m_puserinteractionaFrame ? (int) m_puserinteractionaFrame->m_interactiona.get_count() : -1; }

      int windows() { std::scoped_lock lock(m_mutexUserInteraction); return m_puserinteractiona ? (int) m_puserinteractiona->m_interactiona.get_count() : -1; }


   };


   class FrameCreation :
      public ::windowing_win32_test::system_windowing
   {
   public:


      ::pointer < counted_close_frame > m_pframe = ::pointer < counted_close_frame >::adopt(new counted_close_frame());


      FrameCreation()
      {

         m_pframe->m_id = ::atom("frame");

         m_pframe->on_initialize(0, 0, 0);

      }


      ~FrameCreation() override
      {

         m_pframe->destroy_host_window();

         m_pframe->finalize();

      }


      // The close the frame posts to itself arrives on its user thread.
      int closes_after_posts(int iExpected)
      {

         for (int i = 0; i < 40 && m_pframe->m_iCloses < iExpected; i++)
         {

            MSG msg;

            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {

               ::DispatchMessageW(&msg);

            }

            ::Sleep(5);

         }

         return m_pframe->m_iCloses;

      }


      HWND hwnd() { return m_pframe->m_pwindow ? (HWND) m_pframe->m_pwindow->native_handle() : nullptr; }


      static std::string text_of(const RECT & rect)
      {

         return std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) + ", " + std::to_string(rect.bottom);

      }


      std::string window_rectangle()
      {

         RECT rect{};

         ::GetWindowRect(hwnd(), &rect);

         return text_of(rect);

      }


   };


} // namespace


TEST_F(FrameCreation, TheHostStandsAtTheSketchRectangleAndIsMadeOnce)
{

   m_pframe->place({ 100, 80, 700, 480 }, ::user::e_layout_sketch, nullptr);

   m_pframe->create_window();

   ASSERT_TRUE(::IsWindow(hwnd()));

   EXPECT_EQ(window_rectangle(), "100, 80, 700, 480");

   EXPECT_NE(::GetWindowLongW(hwnd(), GWL_STYLE) & WS_CAPTION, 0) << "a frame has its caption";

   const HWND hwndFirst = hwnd();

   long long iStatus = 0;

   try
   {

      m_pframe->create_window();

   }
   catch (const ::exception & exception)
   {

      iStatus = exception.m_estatus.as_i64();

   }

   EXPECT_EQ(iStatus, -2);

   EXPECT_EQ(hwnd(), hwndFirst) << "nothing new was created";

}


TEST_F(FrameCreation, CloseComesAsWmCloseAndAsCommandQ)
{

   m_pframe->place({ 60, 60, 460, 360 }, ::user::e_layout_sketch, nullptr);

   m_pframe->create_window();

   ASSERT_TRUE(::IsWindow(hwnd()));

   ::SendMessageW(hwnd(), WM_CLOSE, 0, 0);

   EXPECT_EQ(m_pframe->m_iCloses, 1);

   EXPECT_TRUE(::IsWindow(hwnd()));

   ::SendMessageW(hwnd(), WM_KEYDOWN, 'Q', 0x00100001);

   EXPECT_EQ(closes_after_posts(2), 1) << "Q alone";

   ::SendMessageW(hwnd(), WM_KEYDOWN, VK_LWIN, 0x015B0001);

   ::SendMessageW(hwnd(), WM_KEYDOWN, 'Q', 0x00100001);

   EXPECT_EQ(closes_after_posts(2), 2) << "the Windows key with Q";

   ::SendMessageW(hwnd(), WM_KEYUP, VK_LWIN, (LPARAM) 0xC15B0001);

   ::SendMessageW(hwnd(), WM_KEYDOWN, 'Q', 0x00100001);

   EXPECT_EQ(closes_after_posts(3), 2) << "the Windows key released";

}


TEST_F(FrameCreation, ResizingTheNativeWindowDetectsBroadAndCompact)
{

   m_pframe->place({ 100, 100, 900, 700 }, ::user::e_layout_sketch, nullptr);

   m_pframe->create_window();

   ASSERT_TRUE(::IsWindow(hwnd()));

   for (auto & state : m_pframe->m_layout.m_statea)
   {

      state.m_edisplay = ::e_display_normal;

   }

   RECT rectWork{};

   ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rectWork, 0);

   ::MoveWindow(hwnd(), rectWork.left, rectWork.top, rectWork.right - rectWork.left, rectWork.bottom - rectWork.top, FALSE);

   EXPECT_EQ(m_pframe->m_layout.sketch().m_edisplay, ::e_display_broad) << "the whole work area";

   RECT rectClient{};

   ::GetClientRect(hwnd(), &rectClient);

   EXPECT_EQ(m_pframe->m_windowdisplayandlayout.m_rectangleBroad.width(), rectClient.right) << "the client rectangle the window reported";

   ::MoveWindow(hwnd(), 50, 50, 320, 240, FALSE);

   EXPECT_EQ(m_pframe->m_layout.sketch().m_edisplay, ::e_display_compact);

   for (int i = 0; i < ::user::e_layout_count; i++)
   {

      EXPECT_EQ(m_pframe->m_layout.m_statea[i].m_edisplay, ::e_display_compact) << "layout state " << i;

   }

}


TEST_F(FrameCreation, AMainWindowKeepsItsRequestAndItsRectangleIsItsClientArea)
{

   auto pwindow = ::pointer < ::user::main_window >::adopt(new ::user::main_window());

   pwindow->m_id = ::atom("main");

   pwindow->on_initialize(0, 0, 0);

   pwindow->m_rectangleRatio = { 0.05, 0.05, 0.5, 0.5 };

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   pwindow->create_main_window(prequest);

   const HWND hwndMain = pwindow->m_pwindow ? (HWND) pwindow->m_pwindow->native_handle() : nullptr;

   ASSERT_TRUE(::IsWindow(hwndMain));

   EXPECT_EQ(pwindow->m_pwindow->m_prequest.get(), prequest.get()) << "the native window takes the request over";

   EXPECT_FALSE(pwindow->m_pusersystem) << "and the creation record goes";

   RECT rectWindow{};

   ::GetWindowRect(hwndMain, &rectWindow);

   EXPECT_EQ(text_of(rectWindow), "96, 54, 960, 540") << "the ratio of the 1920 x 1080 screen";

   // Moved by the system: the configure notice gives the element its client area.
   ::MoveWindow(hwndMain, 100, 60, 864, 486, FALSE);

   POINT point{};

   ::ClientToScreen(hwndMain, &point);

   ::rectangle_i32 rectangle;

   pwindow->get_window_rectangle(rectangle);

   // The native caption is outside the client area the element stands on: no inset.
   EXPECT_EQ(rectangle.top_left(), (::point_i32{ (int) point.x, (int) point.y }));

   EXPECT_EQ(rectangle, pwindow->get_rectangle(::user::e_layout_design));

   EXPECT_GT(point.y, rectWindow.top) << "the caption";

   pwindow->destroy_host_window();

   pwindow->finalize();

}


TEST_F(FrameCreation, TheNativeCreateMessageReachesTheMainWindowsOwnHandlerWhichAddsTheCaptionButtons)
{

   auto pwindow = ::pointer < ::user::main_window >::adopt(new ::user::main_window());

   pwindow->m_id = ::atom("main");

   pwindow->on_initialize(0, 0, 0);

   pwindow->m_rectangleRatio = { 0.05, 0.05, 0.5, 0.5 };

   pwindow->create_main_window(::pointer < ::request >::adopt(new ::request()));

   ASSERT_TRUE(pwindow->m_pwindow && ::IsWindow((HWND) pwindow->m_pwindow->native_handle()));

   auto ptool = pwindow->tool();

   int iCaptionButtons = 0;

   for (::collection::index i = 0; i < ptool->get_item_count(); i++)
   {

      iCaptionButtons += ::is_set(dynamic_cast < ::user::caption_button_item * >(ptool->m_pitema->element_at(i).m_p));

   }

   EXPECT_EQ(iCaptionButtons, 3);

   pwindow->destroy_host_window();

   pwindow->finalize();

}


namespace
{


   // One stored record under one key, and the keys saved.
   class frame_record_store :
      public ::user::window_data_accessor
   {
   public:


      std::string m_strKey;
      ::memory m_memory;


      bool data_load(const ::string & strKey, ::memory & memory) override
      {

         if (m_strKey != strKey.c_str())
         {

            return false;

         }

         memory.assign(m_memory.data(), m_memory.size());

         return true;

      }


      void data_save(const ::string &, const ::block &) override
      {

      }


   };


} // namespace


TEST_F(FrameCreation, AFrameLeavingItsParentGetsItsOwnWindowAtItsRestoredRecord)
{

   auto pparent = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   pparent->on_initialize(0, 0, 0);

   auto pstore = ::pointer < frame_record_store >::adopt(new frame_record_store());

   ::user::window_display_and_layout record;

   record.m_edisplay = ::e_display_normal;
   record.m_edisplayPrevious = ::e_display_normal;
   record.m_edisplayLastNormal = ::e_display_normal;
   record.m_rectangleNormal = { 220, 160, 820, 610 };
   record.m_rectangleWindow = record.m_rectangleNormal;

   record.write(pstore->m_memory);

   m_pframe->m_pwindowdataaccessor = pstore;

   m_pframe->m_bSaveWindowDisplayAndLayout = true;

   m_pframe->m_bSavePlacement = true;

   m_pframe->place({ 10, 10, 110, 110 }, ::user::e_layout_sketch, nullptr);

   // The top-level key, as the frame names it once it has left its parent.
   pstore->m_strKey = m_pframe->calculate_data_key(m_pframe->calculate_display_key()).c_str();

   EXPECT_EQ(m_pframe->set_parent(pparent), nullptr);

   EXPECT_FALSE(m_pframe->m_bSaveTopLevelWindowDisplayAndLayout);

   m_pframe->m_eflag |= ::user::e_flag_before_top_level_hook;

   EXPECT_EQ(m_pframe->set_parent(nullptr), pparent.get()) << "the old parent";

   EXPECT_EQ(m_pframe->get_parent(), nullptr);

   EXPECT_TRUE(m_pframe->m_bSaveTopLevelWindowDisplayAndLayout) << "a top-level frame is saved again";

   ASSERT_TRUE(::IsWindow(hwnd())) << "its own native window";

   EXPECT_EQ(window_rectangle(), "220, 160, 820, 610") << "at the record restored before the window was made";

   m_pframe->m_pwindowdataaccessor.release();

   pparent->finalize();

}


TEST_F(FrameCreation, AFramesIconIsMadeOnceOverTheIconHandleItsNativeWindowCarries)
{

   EXPECT_EQ(m_pframe->get_icon(), nullptr) << "no native window, no handle";

   m_pframe->place({ 100, 80, 500, 380 }, ::user::e_layout_sketch, nullptr);

   m_pframe->create_window();

   ASSERT_TRUE(::IsWindow(hwnd()));

   // An icon handed to the native window by someone else.
   std::vector < unsigned int > pixels(32 * 32, 0xFF1E28C8);

   auto hbmColour = ::CreateBitmap(32, 32, 1, 32, pixels.data());

   auto hbmMask = ::CreateBitmap(32, 32, 1, 1, nullptr);

   ICONINFO info{ TRUE, 0, 0, hbmMask, hbmColour };

   auto hicon = ::CreateIconIndirect(&info);

   ASSERT_TRUE(hicon);

   ::SendMessageW(hwnd(), WM_SETICON, ICON_BIG, (LPARAM) hicon);

   auto picon = m_pframe->get_icon();

   ASSERT_NE(picon, nullptr);

   EXPECT_EQ(picon->get_os_icon(32), (void *) hicon) << "the handle itself, borrowed";

   EXPECT_EQ(m_pframe->get_icon(), picon) << "kept";

   m_pframe->destroy_host_window();

   EXPECT_TRUE(::DestroyIcon(hicon)) << "the frame's icon did not destroy the borrowed handle";

   ::DeleteObject(hbmColour);

   ::DeleteObject(hbmMask);

}


TEST_F(FrameCreation, AFrameIsListedByItsApplicationWhileItStandsInAWindowOfItsOwn)
{

   auto papplication = ::pointer < window_lists_application >::adopt(new window_lists_application());

   papplication->initialize(papplication);

   auto pcontextPrevious = m_pframe->m_pcontext;

   m_pframe->m_pcontext = papplication;

   auto pparent = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   pparent->on_initialize(0, 0, 0);

   m_pframe->place({ 120, 90, 520, 390 }, ::user::e_layout_sketch, nullptr);

   m_pframe->set_parent(pparent);

   EXPECT_EQ(papplication->windows(), 0) << "a child frame has no window of its own";

   m_pframe->set_parent(nullptr);

   ASSERT_TRUE(::IsWindow(hwnd())) << "its own native window";

   EXPECT_EQ(papplication->windows(), 1);

   EXPECT_EQ(papplication->frames(), 1);

   EXPECT_EQ(papplication->main_interaction().get(), m_pframe.m_p) << "the first window listed";

   const HWND hwndFrame = hwnd();

   m_pframe->destroy_window();

   for (int i = 0; i < 200 && (::IsWindow(hwndFrame) || papplication->m_iCloses == 0); i++)
   {

      MSG msg;

      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {

         ::DispatchMessageW(&msg);

      }

      ::Sleep(5);

   }

   EXPECT_FALSE(::IsWindow(hwndFrame));

   EXPECT_EQ(papplication->frames(), 0) << "the destroyed frame left the lists";

   EXPECT_EQ(papplication->windows(), 0);

   EXPECT_EQ(papplication->main_interaction().get(), nullptr);

   EXPECT_EQ(papplication->m_iCloses, 1) << "its last frame gone, the application is asked to close";

   m_pframe->m_pcontext = pcontextPrevious;

   pparent->finalize();

   papplication->m_puserinteractiona.release();

   papplication->m_puserinteractionaFrame.release();

}
