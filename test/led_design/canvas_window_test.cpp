#include "../draw2d_gdiplus/gdiplus_test_support.h"
#include "../draw2d_gdiplus/nano2d/pointer_lock.h"
#include "led_design/canvas/LiveOutputScreen.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/canvas/live_output_window.h"
#include "led_design/document/Global.h"
#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/graphics/output_purpose.h"
#include "veru/handler_manager/com_apartment.h"
#include "veru/channel/channel.h"
#include "veru/message/dispatcher.h"
#include "veru/message/message.h"
#include "veru/message/message_kind.h"
#include "veru/nanoui/screen.h"
#include "veru/platform/application.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>


void imaging_wic_factory(::factory::factory * pfactory);
void write_text_win32_factory(::factory::factory * pfactory);
void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int CANVAS_WIDTH = 700;
   constexpr int CANVAS_HEIGHT = 450;


   class canvas_application :
      public ::platform::application,
      public ::live_output_owner
   {
   };


   // A real Win32 window whose mouse messages, with the held keys, go to the screen.
   class canvas_host :
      public ::user::interaction
   {
   public:


      HWND m_hwnd = nullptr;
      int m_iPosts = 0;


      // Counted, then posted as the framework posts it.
      void post_redraw() override
      {

         m_iPosts++;

         ::user::interaction::post_redraw();

      }


      static long long key_word(WPARAM wparam)
      {

         long long iKeys = 0;

         if (wparam & MK_SHIFT)
         {

            iKeys |= (long long) e_key_word_shift;

         }

         if (wparam & MK_CONTROL)
         {

            iKeys |= (long long) e_key_word_control;

         }

         return iKeys;

      }


      static LRESULT CALLBACK window_procedure(HWND hwnd, UINT uMessage, WPARAM wparam, LPARAM lparam)
      {

         auto phost = (canvas_host *) GetWindowLongPtrW(hwnd, GWLP_USERDATA);

         if (!phost)
         {

            return DefWindowProcW(hwnd, uMessage, wparam, lparam);

         }

         const ::point_type < int > point{ (short) LOWORD(lparam), (short) HIWORD(lparam) };

         switch (uMessage)
         {
         case WM_MOUSEMOVE:
            phost->on_message_mouse_move(point, (wparam & MK_LBUTTON) != 0, key_word(wparam));
            return 0;
         case WM_LBUTTONDOWN:
            phost->on_message_button_down(::appearance::e_button_kind_left, point, key_word(wparam), false);
            return 0;
         case WM_LBUTTONUP:
            phost->on_message_button_up(::appearance::e_button_kind_left, point, key_word(wparam));
            return 0;
         default:
            return DefWindowProcW(hwnd, uMessage, wparam, lparam);
         }

      }


   };


   // The GDI+ back-end and the Win32 windowing under one system, a controller over a
   // 1280 x 800 raster, and a window whose screen holds the canvas at zoom 0.5 without pan:
   // raster point r is canvas point r / 2.
   // An earlier handler of this window takes its window-created message.
   class create_taking_live_output_window :
      public ::live_output_window
   {
   public:


      void install_message_routing(::channel * pchannel) override
      {

         pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &create_taking_live_output_window::on_message_create_taken));

         ::live_output_window::install_message_routing(pchannel);

      }


      void on_message_create_taken(::message::message * pmessage)
      {

         pmessage->m_bHandled = true;

      }


   };


   class canvas_window
   {
   public:


      // The pointer is the display's: a test elsewhere that moves it over this window would
      // add moves of its own between the posted ones.
      ::draw2d_gdiplus_test::pointer_lock m_pointerlock;
      ::draw2d_gdiplus_test::fixture m_fixture{ CANVAS_WIDTH, CANVAS_HEIGHT };
      ::pointer < canvas_application > m_papplication = ::pointer < canvas_application >::adopt(new canvas_application());
      ::pointer < ::Global > m_pglobal = ::pointer < ::Global >::adopt(new ::Global());
      ::pointer < canvas_host > m_phost = ::pointer < canvas_host >::adopt(new canvas_host());
      ::pointer < ::nanoui::Screen > m_pscreen;
      ::pointer < ::MainImpact > m_pimpact;
      WNDCLASSW m_wndclass{};


      canvas_window()
      {

         ::operating_system::initialize_single_threaded_apartment();

         m_papplication->m_pcontext = m_papplication.m_p;

         m_fixture.m_psystem->set_application(::pointer < ::platform::application >(m_papplication.m_p));

         m_fixture.m_psystem->create_file_services();

         ::imaging_wic_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::veru_windowing_win32_factory(m_fixture.m_psystem->m_pfactoryProcess);

         // The built-in layer is loaded before the back-end, as the program loads it: loaded
         // on first use, later, its window and windowing would replace the back-end's.
         m_fixture.m_psystem->defer_load_veru_windowing();

         ::windowing_win32_factory(m_fixture.m_psystem->m_pfactoryProcess);

         ::write_text_win32_factory(m_fixture.m_psystem->m_pfactoryProcess);

         m_pglobal->m_pcontext = m_papplication.m_p;

         m_pglobal->m_pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));

         m_pglobal->m_pproject->m_pcontext = m_papplication.m_p;

         m_pglobal->m_pproject->m_layera.clear();

         m_pglobal->m_pproject->m_iWidth = 1280;

         m_pglobal->m_pproject->m_iHeight = 800;

         m_pglobal->m_bAutoSelect = false;

         m_wndclass.lpfnWndProc = &canvas_host::window_procedure;

         m_wndclass.hInstance = GetModuleHandleW(nullptr);

         m_wndclass.lpszClassName = L"vestrel_canvas_window_test";

         RegisterClassW(&m_wndclass);

         // Off the window, so that the move a new window gets for the pointer lands nowhere.
         SetCursorPos(CANVAS_WIDTH + 100, CANVAS_HEIGHT + 100);

         m_phost->m_hwnd = CreateWindowExW(0, m_wndclass.lpszClassName, L"canvas", WS_POPUP | WS_VISIBLE, 0, 0, CANVAS_WIDTH, CANVAS_HEIGHT, nullptr, nullptr, m_wndclass.hInstance, nullptr);

         SetWindowLongPtrW(m_phost->m_hwnd, GWLP_USERDATA, (LONG_PTR) m_phost.get());

         m_phost->m_sizeClient = { CANVAS_WIDTH, CANVAS_HEIGHT };

         m_pscreen = ::pointer < ::nanoui::Screen >::adopt(new ::nanoui::Screen(m_phost.get(), { 0, 0 }));

         m_phost->set_appearance(m_pscreen.get());

         m_pimpact = ::pointer < ::MainImpact >::adopt(new ::MainImpact(m_pglobal, m_pscreen.get()));

         m_pimpact->m_size = { CANVAS_WIDTH, CANVAS_HEIGHT };

         m_pimpact->m_fZoom = 0.5f;

         m_pimpact->m_pointPan = { 0, 0 };

      }


      ~canvas_window()
      {

         SetWindowLongPtrW(m_phost->m_hwnd, GWLP_USERDATA, 0);

         m_pscreen->dispose();

         m_phost->m_pappearance.release();

         m_pscreen.release();

         DestroyWindow(m_phost->m_hwnd);

         UnregisterClassW(m_wndclass.lpszClassName, m_wndclass.hInstance);

         if (m_papplication->m_pliveoutputwindow)
         {

            m_papplication->m_pliveoutputwindow->destroy_live_output_window();

         }

         m_pglobal->m_pproject.release();

         m_pglobal->m_pimageFrame.release();

      }


      ::project * design() { return m_pglobal->m_pproject; }


      // An 8 by 5 screen of 128 pixel cabinets, current, drawn without its texts.
      ::pointer < ::boxes_layer > add_screen(int x, int y)
      {

         auto player = design()->add_screen_layer();

         for (auto p : { &::BoxesLayerDescription::m_bDrawScreenSize, &::BoxesLayerDescription::m_bDrawLayerName, &::BoxesLayerDescription::m_bDrawInfoLine, &::BoxesLayerDescription::m_bDrawBoxesNames })
         {

            player.m_p->*p = 0;

         }

         player->m_iCornersMode = 0;

         player->m_iOffsetX = x;

         player->m_iOffsetY = y;

         design()->set_selected(0);

         return player;

      }


      ::pointer < ::image_layer > add_picture(int x, int y, int w, int h)
      {

         auto player = design()->add_image_layer();

         player->m_bKeepAspectRatio = false;

         player->set_width(w);

         player->set_height(h);

         player->m_iOffsetX = x;

         player->m_iOffsetY = y;

         design()->set_selected(0);

         return player;

      }


      void pump()
      {

         MSG msg;

         for (int i = 0; i < 10; i++)
         {

            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {

               DispatchMessageW(&msg);

            }

            Sleep(5);

         }

      }


      // Raster point (x, y) under the mouse, the buttons and keys held as given.
      void move(int x, int y, WPARAM wparam = 0)
      {

         PostMessageW(m_phost->m_hwnd, WM_MOUSEMOVE, wparam, MAKELPARAM(x / 2, y / 2));

         pump();

      }


      void press(int x, int y, WPARAM wparamKeys = 0)
      {

         move(x, y, wparamKeys);

         PostMessageW(m_phost->m_hwnd, WM_LBUTTONDOWN, wparamKeys | MK_LBUTTON, MAKELPARAM(x / 2, y / 2));

         pump();

      }


      void release(int x, int y, WPARAM wparamKeys = 0)
      {

         PostMessageW(m_phost->m_hwnd, WM_LBUTTONUP, wparamKeys, MAKELPARAM(x / 2, y / 2));

         pump();

      }


      void click(int x, int y, WPARAM wparamKeys = 0)
      {

         press(x, y, wparamKeys);

         release(x, y, wparamKeys);

      }


      // The display's pointer at screen pixel (x, y), the window's origin, with the button
      // events given, as the hardware gives them.
      void input(int x, int y, DWORD dwFlags = 0)
      {

         INPUT input{};

         input.type = INPUT_MOUSE;

         input.mi.dx = (LONG) ((x * 65536LL + 65535) / GetSystemMetrics(SM_CXSCREEN));

         input.mi.dy = (LONG) ((y * 65536LL + 65535) / GetSystemMetrics(SM_CYSCREEN));

         input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | dwFlags;

         SendInput(1, &input, sizeof(input));

         pump();

      }


      // The canvas stands alone, without the main screen that asks its frames: each is whole.
      void draw()
      {

         m_phost->set_need_redraw({}, {});

         m_phost->draw_frame(m_fixture.graphics());

      }


      // What the host was asked to repaint since the last look: the whole window, or rectangles.
      std::vector < ::rectangle_type < int > > asked_rectangles(bool & bAll)
      {

         std::lock_guard lock(m_phost->m_mutexRedraw);

         bAll = std::exchange(m_phost->m_bRedrawAll, false);

         return std::exchange(m_phost->m_rectanglesRedraw, {});

      }


      // B, G, R of a pixel of the drawn window picture.
      unsigned int colour(int x, int y) { return m_fixture.pixel(x, y) & 0xFFFFFF; }


   };


   // R, G, B of a pixel of a native window, as its device context holds it.
   unsigned int window_colour(HWND hwnd, int x, int y)
   {

      HDC hdc = GetDC(hwnd);

      auto color = GetPixel(hdc, x, y);

      ReleaseDC(hwnd, hdc);

      return ((unsigned int) GetRValue(color) << 16) | ((unsigned int) GetGValue(color) << 8) | GetBValue(color);

   }


   // The call is made while another thread holds the window, as its drawing does: the holder
   // prepares under the lock, then looks far longer after the call began than the call takes
   // when it does not wait, and lets go.
   template < typename PREPARE, typename CALL, typename LOOK >
   void call_while_held(::user::interaction * pinteraction, PREPARE prepare, CALL call, LOOK look)
   {

      std::atomic < bool > bHeld{ false };

      std::atomic < bool > bCalling{ false };

      std::thread threadHold([&]()
      {

         ::user::interaction_lock lock(pinteraction);

         prepare();

         bHeld = true;

         while (!bCalling)
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(1));

         }

         std::this_thread::sleep_for(std::chrono::milliseconds(100));

         look();

      });

      while (!bHeld)
      {

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

      }

      bCalling = true;

      call();

      threadHold.join();

   }


   // Read while the window is held, before its graphics thread takes the request.
   bool whole_redraw_asked(::user::interaction * pinteraction)
   {

      std::lock_guard lock(pinteraction->m_mutexRedraw);

      return pinteraction->m_bRedrawAll;

   }


   unsigned int canvas_cabinet_key(int iColumn, int iRow)
   {

      return ((unsigned int) iColumn << 16) | (unsigned int) iRow;

   }


} // namespace


// At zoom 1 the 1280 x 800 raster is larger than the canvas: of its grey outline only the left
// and top edges show, and below and right of a smaller wall they run on to the canvas's edges.
// The line a user sees under the wall's left edge is that outline.
TEST(CanvasWindow, ARasterLargerThanTheCanvasShowsTheLeftAndTopEdgesOfItsOutline)
{

   canvas_window w;

   w.m_pimpact->m_fZoom = 1.0f;

   w.m_pimpact->m_pointPan = { 280, 0 };

   auto player = w.add_screen(0, 0);

   player->m_iColumns = 2;

   player->m_iRows = 2;

   // Before its first frame the design may lie anywhere on the canvas: the whole canvas is
   // asked for with the outline's edges, and not the raster reaching above and right of it.
   bool bAll = false;

   w.asked_rectangles(bAll);

   w.m_pimpact->redraw_design({});

   std::vector < ::rectangle_type < int > > rectanglesFirst{ { 0, 0, CANVAS_WIDTH, CANVAS_HEIGHT } };

   const auto rectanglesOutline = w.m_pimpact->outline_rectangles();

   rectanglesFirst.insert(rectanglesFirst.end(), rectanglesOutline.begin(), rectanglesOutline.end());

   EXPECT_EQ(w.asked_rectangles(bAll), rectanglesFirst);

   w.m_pglobal->redraw_views();

   w.draw();

   const unsigned int uBackground = 0x514c4c;

   const unsigned int uOutline = 0xb6b6b6;

   EXPECT_NE(w.colour(300, 20), uBackground) << "the 256 x 256 wall at the raster's origin";

   for (int y : { 260, 350, CANVAS_HEIGHT - 1 })
   {

      EXPECT_EQ(w.colour(280, y), uOutline) << "left edge below the wall, y " << y;

      EXPECT_EQ(w.colour(279, y), uBackground) << y;

      EXPECT_EQ(w.colour(281, y), uBackground) << y;

   }

   for (int x : { 540, 620, CANVAS_WIDTH - 1 })
   {

      EXPECT_EQ(w.colour(x, 0), uOutline) << "top edge right of the wall, x " << x;

      EXPECT_EQ(w.colour(x, 1), uBackground) << x;

   }

   EXPECT_EQ(w.colour(600, CANVAS_HEIGHT - 1), uBackground) << "the bottom edge lies outside the canvas";

   EXPECT_EQ(w.colour(CANVAS_WIDTH - 1, 300), uBackground) << "the right edge lies outside the canvas";

}


TEST(CanvasWindow, RealMessagesExcludeMoveAndDrawACustomPath)
{

   canvas_window w;

   auto player = w.add_screen(100, 100);

   w.m_pglobal->redraw_views();

   w.draw();

   // The frame is shown at half size over the screen's background, the border at its edge.
   EXPECT_FLOAT_EQ(w.m_pimpact->m_fScale, 0.5f);

   const unsigned int uBackground = 0x514c4c;

   EXPECT_NE(w.colour(82, 82), uBackground) << "cabinet (0, 0) in the frame";

   EXPECT_EQ(w.colour(20, 20), uBackground) << "the frame is clear where no layer is";

   EXPECT_EQ(w.colour(640, 20), 0xb6b6b6u) << "the grey border, right";

   EXPECT_EQ(w.colour(20, 400), 0xb6b6b6u) << "the grey border, bottom";

   EXPECT_EQ(w.colour(680, 200), uBackground) << "beyond the raster";

   // Control-click on cabinet (0, 0) excludes it; the band of that click spans no more.
   w.click(164, 164, MK_CONTROL);

   EXPECT_TRUE(player->m_setExcludeBoxes.contains(canvas_cabinet_key(0, 0)));

   EXPECT_FALSE(w.m_pimpact->m_bBandActive);

   // A band on its way asks for the canvas only, away from every cabinet it excludes none.
   bool bAll = false;

   w.press(20, 20, MK_CONTROL);

   w.asked_rectangles(bAll);

   w.move(40, 40, MK_CONTROL | MK_LBUTTON);

   EXPECT_EQ(w.asked_rectangles(bAll), (std::vector < ::rectangle_type < int > >{ { 0, 0, CANVAS_WIDTH, CANVAS_HEIGHT } }));

   EXPECT_FALSE(bAll);

   // Its frame is drawn: the top edge runs through (15, 10).
   w.draw();

   int iBandPixels = 0;

   for (int y = 9; y <= 11; y++)
   {

      iBandPixels += w.colour(15, y) != uBackground ? 1 : 0;

   }

   EXPECT_GT(iBandPixels, 0) << "the band's top edge";

   w.release(40, 40, MK_CONTROL);

   EXPECT_EQ(player->m_setExcludeBoxes.get_count(), 1);

   // Shift-drag 10 canvas pixels right moves the layer 20 raster pixels; each step asks for the
   // outline's edges and posts a frame for them.
   w.press(600, 400, MK_SHIFT);

   w.asked_rectangles(bAll);

   const int iPostsMove = w.m_phost->m_iPosts;

   w.move(620, 400, MK_SHIFT | MK_LBUTTON);

   EXPECT_FALSE(w.asked_rectangles(bAll).empty());

   EXPECT_FALSE(bAll);

   EXPECT_GT(w.m_phost->m_iPosts, iPostsMove);

   w.release(620, 400, MK_SHIFT);

   EXPECT_EQ(player->m_iOffsetX, 120);

   EXPECT_EQ(player->m_iOffsetY, 100);

   // Plain clicks on a layer in custom data-path mode build the path.
   player->m_descriptionData.m_bCustomPath = 1;

   w.click(120 + 64, 164);

   w.click(120 + 128 + 64, 164);

   ASSERT_EQ(player->m_descriptionData.m_customPaths.size(), 1u);

   EXPECT_EQ(player->m_descriptionData.m_customPaths[0], (::cabinet_path{ canvas_cabinet_key(0, 0), canvas_cabinet_key(1, 0) }));

   EXPECT_EQ(w.m_pimpact->m_pointPan, (::point_i32{ 0, 0 })) << "clicks without travel do not pan";

   // The first cabinet of a new port shows its start marker while the mouse is over it.
   ASSERT_TRUE(player->begin_custom_port(player->edited_custom_snake()));

   w.click(120 + 256 + 64, 164);

   ASSERT_EQ(player->m_descriptionData.m_customPaths.size(), 2u);

   w.draw();

   EXPECT_EQ(w.colour(220, 82), 0x00ff00u) << "at the cabinet's centre";

   EXPECT_NE(w.colour(220 + 16, 82), 0x00ff00u);

   // Off the canvas (onto a widget beside it) it goes.
   w.m_pimpact->mouse_enter_event({ 220, 82 }, false, 0);

   w.draw();

   EXPECT_NE(w.colour(220, 82), 0x00ff00u) << "the mouse left";

   // The wheel over the canvas is the canvas's: it zooms and posts the whole window again.
   w.asked_rectangles(bAll);

   const int iPostsWheel = w.m_phost->m_iPosts;

   const float fZoom = w.m_pimpact->m_fZoom;

   EXPECT_TRUE(w.m_pscreen->on_mouse_wheel({ 300, 200 }, 0.0, 1.0));

   EXPECT_FLOAT_EQ(w.m_pimpact->m_fZoom, fZoom + 0.01f);

   w.asked_rectangles(bAll);

   EXPECT_TRUE(bAll);

   EXPECT_GT(w.m_phost->m_iPosts, iPostsWheel);

}


TEST(CanvasWindow, AutoSelectOnlySelectsAndAPictureResizeAppliesTheDrawnOutline)
{

   canvas_window w;

   auto pscreen = w.add_screen(0, 0);

   auto ppicture = w.add_picture(800, 100, 200, 100);

   w.m_pglobal->redraw_views();

   w.draw();

   // The picture is current (index 0); a click on the screen layer only selects it.
   w.m_pglobal->m_bAutoSelect = true;

   // The layers are looked up under the window's lock, which its drawing holds: the press
   // waits for the frame.
   long long iSelectedWhileDrawn = -2;

   w.move(300, 500);

   call_while_held(w.m_phost.get(), []() {}, [&]() { PostMessageW(w.m_phost->m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 250)); w.pump(); }, [&]() { iSelectedWhileDrawn = w.design()->m_iSelected.load(); });

   w.release(300, 500);

   EXPECT_EQ(iSelectedWhileDrawn, 0) << "no layer is chosen under the frame being drawn";

   EXPECT_EQ(w.design()->get_selected_layer().m_p, (::app_layer *) pscreen.m_p);

   EXPECT_EQ(pscreen->m_iOffsetX, 0);

   w.m_pglobal->m_bAutoSelect = false;

   w.design()->set_selected(0);

   // Control on the right edge's handle, 20 canvas pixels further right, a frame drawn with
   // Control held, then the release: the picture ends 40 raster pixels wider.
   w.press(1000, 150, MK_CONTROL);

   EXPECT_EQ(w.m_pimpact->m_iResizeEdge, e_resize_edge_right);

   w.move(1040, 150, MK_CONTROL | MK_LBUTTON);

   w.m_pglobal->m_uKeysDown = e_key_word_control;

   w.draw();

   EXPECT_EQ(w.m_pimpact->m_rectResizePreview, (::canvas_box{ 400, 50, 120, 50 }));

   // The stretched outline's handles: the top one at the middle of the top edge, the right
   // one at the dragged edge.
   EXPECT_EQ(w.colour(463, 50), 0x7fffccu);

   EXPECT_EQ(w.colour(519, 78), 0x7fffccu);

   EXPECT_EQ(w.colour(463, 102), 0x7fffccu) << "the bottom one, below the bottom edge";

   EXPECT_EQ(w.colour(398, 80), 0x7fffccu) << "the left one, left of the left edge";

   w.release(1040, 150, MK_CONTROL);

   EXPECT_EQ(ppicture->get_width(), 240);

   EXPECT_EQ(ppicture->get_height(), 100);

   EXPECT_EQ(ppicture->m_iOffsetX, 800);

}


TEST(CanvasWindow, TheLiveOutputIsMadeOnceOnTheChosenMonitorAndHiddenAgain)
{

   canvas_window w;

   w.m_pimpact->set_live_output_screen(-1);

   EXPECT_FALSE(w.m_papplication->m_pliveoutputwindow) << "-1 before any monitor does nothing";

   // A monitor the display does not list changes nothing either.
   w.m_pimpact->set_live_output_screen(GetSystemMetrics(SM_CMONITORS));

   EXPECT_FALSE(w.m_papplication->m_pliveoutputwindow);

   w.m_pimpact->set_live_output_screen(0);

   auto pwindow = w.m_papplication->m_pliveoutputwindow;

   ASSERT_TRUE(pwindow);

   w.m_pimpact->set_live_output_screen(0);

   EXPECT_EQ(w.m_papplication->m_pliveoutputwindow.m_p, pwindow.m_p) << "made once";

   // Monitor 0 as the system enumerates it.
   MONITORINFO monitorinfo{ sizeof(monitorinfo) };

   struct first_monitor { static BOOL CALLBACK take(HMONITOR h, HDC, LPRECT, LPARAM l) { *(HMONITOR *) l = h; return FALSE; } };

   HMONITOR hmonitor = nullptr;

   EnumDisplayMonitors(nullptr, nullptr, &first_monitor::take, (LPARAM) &hmonitor);

   ASSERT_TRUE(GetMonitorInfoW(hmonitor, &monitorinfo));

   auto & rect = monitorinfo.rcMonitor;

   EXPECT_EQ(pwindow->m_rectangleMonitor, (::rectangle_i32{ rect.left, rect.top, rect.right, rect.bottom }));

   EXPECT_EQ(pwindow->m_edisplay, ::e_display_full_screen);

   EXPECT_TRUE(pwindow->is_window_visible());

   auto pimpact = pwindow->m_pscreen->m_pimpact;

   EXPECT_TRUE(pimpact->m_bLive);

   EXPECT_EQ(pimpact->m_size, (::size_type < int >{ rect.right - rect.left, rect.bottom - rect.top }));

   EXPECT_EQ(pimpact->m_pglobal, w.m_pglobal.m_p);

   {

      // The request itself sizes the canvas to the monitor, whatever the window's own layout
      // passes do: none can run while the window is held here.
      ::user::interaction_lock lock(pwindow.get());

      pimpact->m_size = { 1, 1 };

      w.m_pimpact->set_live_output_screen(0);

      EXPECT_EQ(pimpact->m_size, (::size_type < int >{ rect.right - rect.left, rect.bottom - rect.top })) << "sized by the request";

   }

   // Nor while its graphics thread draws it: the request waits for the frame to end.
   ::size_type < int > sizeWhileDrawn;

   call_while_held(pwindow.get(), [&]() { pimpact->m_size = { 1, 1 }; }, [&]() { w.m_pimpact->set_live_output_screen(0); }, [&]() { sizeWhileDrawn = pimpact->m_size; });

   EXPECT_EQ(sizeWhileDrawn, (::size_type < int >{ 1, 1 })) << "the canvas is not resized under the frame being drawn";

   EXPECT_EQ(pimpact->m_size, (::size_type < int >{ rect.right - rect.left, rect.bottom - rect.top }));

   // A native pop-up covering the monitor, shown.
   ASSERT_TRUE(pwindow->m_pwindow);

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   ASSERT_TRUE(IsWindow(hwnd));

   EXPECT_TRUE(IsWindowVisible(hwnd));

   wchar_t wszClass[256]{};

   GetClassNameW(hwnd, wszClass, 256);

   EXPECT_EQ(std::wstring(wszClass).rfind(L"windows_interaction_impl:", 0), 0u) << "a generated class of the framework";

   EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, 0) << "a main window without caption";

   EXPECT_NE(pwindow->m_eflag & ::user::e_flag_main_window, 0u);

   RECT rectWindow{};

   GetWindowRect(hwnd, &rectWindow);

   EXPECT_EQ((::rectangle_i32{ rectWindow.left, rectWindow.top, rectWindow.right, rectWindow.bottom }), (::rectangle_i32{ rect.left, rect.top, rect.right, rect.bottom }));

   // Both windows draw the frame in their own contexts: the live one on its graphics thread
   // at scale 1 without pan or border, the main one still at half size.
   w.add_screen(100, 100);

   w.m_pglobal->redraw_views();

   w.draw();

   const unsigned int uCabinet = w.colour(82, 82);

   ASSERT_NE(uCabinet, 0x514c4cu);

   w.m_papplication->redraw_live_output();

   // The window's thread takes its messages while the graphics thread paints.
   for (int i = 0; i < 1000 && window_colour(hwnd, 164, 164) != uCabinet; i++)
   {

      w.pump();

   }

   EXPECT_EQ(window_colour(hwnd, 164, 164), uCabinet) << "cabinet (0, 0) in both";

   {

      // Over the shown window a part asked before does not narrow the request's frame, nor a
      // new frame of the design: each is the whole window's.
      ::user::interaction_lock lock(pwindow.get());

      pwindow->set_need_redraw({ { 0, 0, 1, 1 } }, {});

      w.m_papplication->redraw_live_output();

      EXPECT_TRUE(whole_redraw_asked(pwindow.get())) << "a new frame";

   }

   for (int i = 0; i < 1000 && whole_redraw_asked(pwindow.get()); i++)
   {

      w.pump();

   }

   ASSERT_FALSE(whole_redraw_asked(pwindow.get())) << "taken by the window's next frame";

   {

      ::user::interaction_lock lock(pwindow.get());

      pwindow->set_need_redraw({ { 0, 0, 1, 1 } }, {});

      pwindow->m_pscreen->m_bNeedLayout = false;

      w.m_pimpact->set_live_output_screen(0);

      EXPECT_TRUE(whole_redraw_asked(pwindow.get())) << "the request";

      EXPECT_TRUE(pwindow->m_pscreen->m_bNeedLayout) << "a new layout";

   }

   EXPECT_FLOAT_EQ(pimpact->m_fScale, 1.0f);

   EXPECT_NE(window_colour(hwnd, 1280, 20), 0xb6b6b6u) << "no border on the live output";

   // The live window's mouse messages reach its canvas. Sent, and read at once: the window
   // covers the display, whose own mouse moves come to it too.
   SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(300, 200));

   {

      ::user::interaction_lock lock(pwindow.get());

      EXPECT_EQ(pimpact->m_pointMouse, (::point_i32{ 300, 200 }));

   }

   w.m_pimpact->set_live_output_screen(-1);

   EXPECT_FALSE(pwindow->is_window_visible());

   EXPECT_FALSE(IsWindowVisible(hwnd));

   EXPECT_EQ(w.m_papplication->m_pliveoutputwindow.m_p, pwindow.m_p) << "hidden, not destroyed";

   // An earlier handler that takes the window-created message leaves the window without a
   // screen.
   auto pwindowTaken = ::pointer < create_taking_live_output_window >::adopt(new create_taking_live_output_window());

   pwindowTaken->initialize(w.m_papplication.m_p);

   pwindowTaken->initialize_live_output_window(w.m_pglobal, pwindow->m_rectangleMonitor);

   EXPECT_TRUE(pwindowTaken->m_pwindow) << "the native window was made";

   EXPECT_FALSE(pwindowTaken->m_pscreen);

   // Closed by the window system, a window without a screen swallows the close all the same.
   auto hwndTaken = (HWND) pwindowTaken->m_pwindow->native_handle();

   SendMessageW(hwndTaken, WM_CLOSE, 0, 0);

   EXPECT_TRUE(IsWindow(hwndTaken));

   pwindowTaken->destroy_live_output_window();

}


// A design change the controller reports reaches the live output too: shown, it is drawn
// again with the change, without being asked by anything else.
TEST(CanvasWindow, ADesignChangeTheControllerReportsRedrawsTheLiveOutput)
{

   canvas_window w;

   auto pscreen = w.add_screen(100, 100);

   w.m_pimpact->set_live_output_screen(0);

   auto pwindow = w.m_papplication->m_pliveoutputwindow;

   ASSERT_TRUE(pwindow && pwindow->m_pwindow);

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   w.m_pglobal->redraw_views();

   w.draw();

   const unsigned int uCabinet = w.colour(82, 82);

   w.m_papplication->redraw_live_output();

   for (int i = 0; i < 1000 && window_colour(hwnd, 164, 164) != uCabinet; i++)
   {

      w.pump();

   }

   ASSERT_EQ(window_colour(hwnd, 164, 164), uCabinet);

   pscreen->m_coloraBox[0] = { 10, 200, 30, 255 };

   pscreen->m_bChanged = true;

   w.m_pglobal->redraw_design({});

   w.draw();

   const unsigned int uChanged = w.colour(82, 82);

   ASSERT_NE(uChanged, uCabinet);

   for (int i = 0; i < 1000 && window_colour(hwnd, 164, 164) != uChanged; i++)
   {

      w.pump();

   }

   EXPECT_EQ(window_colour(hwnd, 164, 164), uChanged) << "the live output shows the change";

   w.m_pimpact->set_live_output_screen(-1);

}


namespace
{


   // The system's monitors in its own order, which the display's indices follow.
   std::vector < ::rectangle_i32 > system_monitor_rectangles()
   {

      std::vector < ::rectangle_i32 > rectanglea;

      struct each { static BOOL CALLBACK add(HMONITOR hmonitor, HDC, LPRECT, LPARAM lparam)
      {
         MONITORINFO monitorinfo{ sizeof(monitorinfo) };
         GetMonitorInfoW(hmonitor, &monitorinfo);
         auto & r = monitorinfo.rcMonitor;
         ((std::vector < ::rectangle_i32 > *) lparam)->push_back({ r.left, r.top, r.right, r.bottom });
         return TRUE;
      } };

      EnumDisplayMonitors(nullptr, nullptr, &each::add, (LPARAM) &rectanglea);

      return rectanglea;

   }


   ::rectangle_i32 native_window_rectangle(::live_output_window * pwindow)
   {

      RECT rect{};

      GetWindowRect((HWND) pwindow->m_pwindow->native_handle(), &rect);

      return { rect.left, rect.top, rect.right, rect.bottom };

   }


   long long screen_purpose_count(::live_output_window * pwindow)
   {

      long long c = 0;

      for (auto & ppurpose : pwindow->m_pwindow->m_outputpurposea)
      {

         c += (ppurpose->m_iPurpose & 0x8000) ? 1 : 0;

      }

      return c;

   }


   // A wall of 128 pixel cabinets over the whole 1920 x 1080 raster, its last row cut.
   void fill_full_hd_raster(canvas_window & w)
   {

      w.design()->m_iWidth = 1920;

      w.design()->m_iHeight = 1080;

      auto player = w.add_screen(0, 0);

      player->m_iColumns = 15;

      player->m_iRows = 9;

   }


   // The live window's pixel once its graphics thread drew the frame.
   unsigned int drawn_live_colour(canvas_window & w, HWND hwnd, int x, int y, unsigned int uExpected)
   {

      for (int i = 0; i < 1000 && window_colour(hwnd, x, y) != uExpected; i++)
      {

         w.pump();

      }

      return window_colour(hwnd, x, y);

   }


   unsigned int frame_colour(canvas_window & w, int x, int y)
   {

      auto pimage = w.m_pglobal->m_pimageFrame;

      pimage->map();

      return pimage->m_pimage32[y * (pimage->m_iScan / 4) + x] & 0xFFFFFF;

   }


} // namespace


// The window system's close (Alt+F4 on the live output) is swallowed by the window's own close
// handler: it stays, shown and full screen.
TEST(CanvasWindow, TheLiveOutputSwallowsTheCloseAndIsShownAgainAsTheSameObjects)
{

   canvas_window w;

   w.m_pimpact->set_live_output_screen(0);

   auto pwindow = w.m_papplication->m_pliveoutputwindow;

   ASSERT_TRUE(pwindow && pwindow->m_pscreen && pwindow->m_pwindow);

   EXPECT_EQ(pwindow->m_pglobal, w.m_pglobal.m_p);

   EXPECT_EQ(pwindow->m_pscreen->m_pglobal, w.m_pglobal.m_p);

   EXPECT_EQ(pwindow->m_pappearance.m_p, static_cast < ::appearance::appearance * >(pwindow->m_pscreen.m_p)) << "the screen takes the window's input";

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   auto pmessage = pwindow->create_message(::e_message_close, 0, 0, ::e_message_kind_plain);

   pwindow->send_message(pmessage.get());

   EXPECT_TRUE(pmessage->m_bHandled);

   SendMessageW(hwnd, WM_CLOSE, 0, 0);

   w.pump();

   EXPECT_TRUE(IsWindow(hwnd));

   // The answer the native window asks for when no handler took the close: kept, not destroyed.
   EXPECT_TRUE(pwindow->on_message_close());

   EXPECT_TRUE(IsWindowVisible(hwnd));

   EXPECT_EQ(pwindow->m_edisplay, ::e_display_full_screen);

   auto pscreen = pwindow->m_pscreen;

   auto pimpact = pscreen->m_pimpact;

   w.m_pimpact->set_live_output_screen(-1);

   w.m_pimpact->set_live_output_screen(0);

   EXPECT_EQ(w.m_papplication->m_pliveoutputwindow.m_p, pwindow.m_p);

   EXPECT_EQ(pwindow->m_pscreen.m_p, pscreen.m_p);

   EXPECT_EQ(pwindow->m_pscreen->m_pimpact.m_p, pimpact.m_p);

   EXPECT_EQ(pwindow->m_pwindow->native_handle(), (void *) hwnd);

   EXPECT_TRUE(IsWindowVisible(hwnd));

   EXPECT_EQ(screen_purpose_count(pwindow), 1) << "drawn continuously, asked once";

   // Released, the window ends and the screen lets go of it.
   w.m_papplication->release_live_output();

   EXPECT_FALSE(w.m_papplication->m_pliveoutputwindow);

   EXPECT_FALSE(IsWindow(hwnd));

   EXPECT_FALSE(pscreen->m_phost);

   // Its canvas, left without a window, asks for no frame.
   pimpact->redraw_window();

}


// The owner's end ends the live window it made.
TEST(CanvasWindow, TheLiveOutputEndsWithItsOwner)
{

   canvas_window w;

   HWND hwnd = nullptr;

   ::pointer < ::LiveOutputScreen > pscreen;

   {

      ::live_output_owner owner;

      owner.m_pliveoutputwindow = ::pointer < ::live_output_window >::adopt(new ::live_output_window());

      owner.m_pliveoutputwindow->initialize(w.m_papplication.m_p);

      owner.m_pliveoutputwindow->initialize_live_output_window(w.m_pglobal, { 0, 0, 640, 400 });

      ASSERT_TRUE(owner.m_pliveoutputwindow->m_pwindow && owner.m_pliveoutputwindow->m_pscreen);

      EXPECT_EQ(owner.m_pliveoutputwindow->m_edisplay, ::e_display_full_screen) << "made full screen";

      hwnd = (HWND) owner.m_pliveoutputwindow->m_pwindow->native_handle();

      pscreen = owner.m_pliveoutputwindow->m_pscreen;

   }

   EXPECT_FALSE(IsWindow(hwnd));

   EXPECT_FALSE(pscreen->m_phost);

}


// A framework window smaller than the display with a canvas over it (the live output's, its
// screen covered): the pointer leaves it on a drag and the button is let go outside. The canvas
// hears the way there and the release, so the drag ends where it was let go.
TEST(CanvasWindow, ADragLetGoOutsideTheWindowEndsThere)
{

   canvas_window w;

   w.add_screen(0, 0);

   auto pwindow = ::pointer < ::live_output_window >::adopt(new ::live_output_window());

   pwindow->initialize(w.m_papplication.m_p);

   pwindow->initialize_live_output_window(w.m_pglobal, { 0, 0, 640, 400 });

   ASSERT_TRUE(pwindow->m_pwindow && pwindow->m_pscreen);

   auto pimpact = pwindow->m_pscreen->m_pimpact;

   {

      ::user::interaction_lock lock(pwindow.get());

      pwindow->place_on({ 0, 0, 640, 400 });

      pwindow->m_pscreen->cover({ 640, 400 });

   }

   pwindow->display(::e_display_full_screen);

   // Over the windows other tests show meanwhile: the press lands on it.
   SetWindowPos((HWND) pwindow->m_pwindow->native_handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

   // The window's own thread takes its input: each step is looked at once it was heard.
   auto heard = [&](auto look)
   {

      for (int i = 0; i < 200; i++)
      {

         {

            ::user::interaction_lock lock(pwindow.get());

            if (look())
            {

               return true;

            }

         }

         w.pump();

      }

      return false;

   };

   w.input(200, 200);

   w.input(200, 200, MOUSEEVENTF_LEFTDOWN);

   ASSERT_TRUE(heard([&]() { return is_point_set(pimpact->m_pointPanAnchor); })) << "a pan begins";

   // The window's own thread holds the pointer from the press to the release.
   const auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   auto capture = [hwnd]()
   {

      GUITHREADINFO info{};

      info.cbSize = sizeof(info);

      return GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info) ? info.hwndCapture : (HWND) INVALID_HANDLE_VALUE;

   };

   EXPECT_EQ(capture(), hwnd) << "held from the press";

   const auto pointPan = pimpact->m_pointPan;

   w.input(300, 250);

   w.input(900, 600);

   w.input(900, 600, MOUSEEVENTF_LEFTUP);

   EXPECT_TRUE(heard([&]() { return !is_point_set(pimpact->m_pointPanAnchor); })) << "the release outside ended the pan";

   EXPECT_EQ(pimpact->m_pointPan, (::point_i32{ pointPan.x + 700, pointPan.y + 400 })) << "panned as far as the pointer went";

   EXPECT_EQ(capture(), nullptr) << "let go with the button";

   // Back over the window without the button, the pointer pans no more.
   w.input(400, 300);

   EXPECT_TRUE(heard([&]() { return pimpact->m_pointMouse == ::point_i32{ 400, 300 }; }));

   EXPECT_EQ(pimpact->m_pointPan, (::point_i32{ pointPan.x + 700, pointPan.y + 400 }));

   SetCursorPos(CANVAS_WIDTH + 100, CANVAS_HEIGHT + 100);

   pwindow->destroy_live_output_window();

}


// A resize of the live screen keeps the canvas over all of it.
TEST(CanvasWindow, TheLiveCanvasCoversTheScreenAfterAResize)
{

   canvas_window w;

   w.m_pimpact->set_live_output_screen(0);

   auto pwindow = w.m_papplication->m_pliveoutputwindow;

   ASSERT_TRUE(pwindow && pwindow->m_pscreen);

   auto pimpact = pwindow->m_pscreen->m_pimpact;

   {

      ::user::interaction_lock lock(pwindow.get());

      pimpact->m_point = { 7, 9 };

      // What the screen's layout pass calls with the window's client size.
      EXPECT_TRUE(pwindow->m_pscreen->on_resize({ 640, 480 }));

   }

   EXPECT_EQ(pimpact->m_point, (::point_type < int >{ 0, 0 }));

   EXPECT_EQ(pimpact->m_size, (::size_type < int >{ 640, 480 }));

   // The screen's whole layout pass, over a design of another size than the window's: the
   // canvas keeps the window's size, not the design's.
   w.design()->m_iWidth = 300;

   w.design()->m_iHeight = 200;

   ::size_type < int > sizeWindow;

   {

      ::user::interaction_lock lock(pwindow.get());

      pwindow->m_pscreen->on_layout(w.m_fixture.graphics());

      const auto sizeClient = pwindow->client_size();

      sizeWindow = { (int) sizeClient.cx, (int) sizeClient.cy };

   }

   ASSERT_NE(sizeWindow, (::size_type < int >{ 300, 200 }));

   EXPECT_EQ(pimpact->m_point, (::point_type < int >{ 0, 0 }));

   EXPECT_EQ(pimpact->m_size, sizeWindow);

}


// One design pixel is one monitor pixel from the monitor's corner: no pan, no frame, scale 1.
TEST(CanvasWindow, AFullHdDesignFillsAFullHdMonitorPixelForPixel)
{

   canvas_window w;

   const auto rectanglea = system_monitor_rectangles();

   ASSERT_FALSE(rectanglea.empty());

   if (rectanglea[0].width() != 1920 || rectanglea[0].height() != 1080)
   {

      GTEST_SKIP() << "needs a 1920 x 1080 first monitor";

   }

   fill_full_hd_raster(w);

   w.m_pimpact->m_pointPan = { 300, 200 };

   w.m_pimpact->set_live_output_screen(0);

   auto pwindow = w.m_papplication->m_pliveoutputwindow;

   ASSERT_TRUE(pwindow && pwindow->m_pwindow);

   w.m_pglobal->redraw_views();

   w.draw();

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   struct case_t { int x; int y; };

   const case_t cases[] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 128, 128 }, { 960, 540 }, { 1919, 1079 } };

   for (const auto & c : cases)
   {

      const auto uDesign = frame_colour(w, c.x, c.y);

      EXPECT_EQ(drawn_live_colour(w, hwnd, c.x, c.y, uDesign), uDesign) << c.x << ", " << c.y;

   }

   EXPECT_NE(frame_colour(w, 0, 0), 0x514c4cu) << "the wall, not the screen's background";

}


// Runs for real only on the two monitors side by side of its CTest step: 1920 x 1080 and
// 1280 x 1024 to its right.
TEST(LiveOutputMonitors, TheLiveOutputFillsTheChosenMonitorAndFollowsItToAnotherAtItsPlace)
{

   if (!::GetEnvironmentVariableW(L"VESTREL_TWO_MONITORS", nullptr, 0))
   {

      GTEST_SKIP() << "only under the two-screen server";

   }

   canvas_window w;

   const auto rectanglea = system_monitor_rectangles();

   ASSERT_EQ(rectanglea.size(), 2u);

   ASSERT_EQ(rectanglea[0], (::rectangle_i32{ 0, 0, 1920, 1080 }));

   ASSERT_EQ(rectanglea[1], (::rectangle_i32{ 1920, 0, 3200, 1024 }));

   fill_full_hd_raster(w);

   w.m_pimpact->set_live_output_screen(2);

   EXPECT_FALSE(w.m_papplication->m_pliveoutputwindow) << "past the last monitor: ignored";

   ::live_output_window * pwindowFirst = nullptr;

   for (int iRequest = 0; iRequest < 2; iRequest++)
   {

      w.m_pimpact->set_live_output_screen(0);

      auto pwindow = w.m_papplication->m_pliveoutputwindow;

      ASSERT_TRUE(pwindow && pwindow->m_pwindow && pwindow->m_pscreen);

      if (!pwindowFirst)
      {

         pwindowFirst = pwindow.m_p;

      }

      EXPECT_EQ(pwindow.m_p, pwindowFirst) << "made once";

      EXPECT_EQ(screen_purpose_count(pwindow), 1) << "request " << iRequest;

      EXPECT_EQ(pwindow->m_rectangleMonitor, rectanglea[0]) << "request " << iRequest;

      EXPECT_EQ(native_window_rectangle(pwindow), rectanglea[0]) << "request " << iRequest;

      EXPECT_EQ(pwindow->m_edisplay, ::e_display_full_screen);

      auto pimpact = pwindow->m_pscreen->m_pimpact;

      EXPECT_EQ(pimpact->m_point, (::point_type < int >{ 0, 0 }));

      EXPECT_EQ(pimpact->m_size, (::size_type < int >{ 1920, 1080 }));

   }

   auto pwindow = w.m_papplication->m_pliveoutputwindow;

   auto hwnd = (HWND) pwindow->m_pwindow->native_handle();

   w.m_pglobal->redraw_views();

   w.draw();

   const auto uDesign = frame_colour(w, 0, 0);

   EXPECT_EQ(drawn_live_colour(w, hwnd, 0, 0, uDesign), uDesign) << "buffer pixel (0, 0) is the design's";

   w.m_pimpact->set_live_output_screen(1);

   // A frame drawn after the move has been laid out after it: the design is moved so that
   // the live window's pixel (0, 0) changes, and the test waits until it shows the change.
   auto player = w.design()->get_selected_screen_layer();

   player->m_iOffsetX = -64;

   player->m_iOffsetY = -64;

   player->m_bChanged = true;

   w.m_pglobal->redraw_views();

   w.draw();

   const auto uMoved = frame_colour(w, 0, 0);

   ASSERT_NE(uMoved, uDesign) << "the moved design shows another pixel";

   EXPECT_EQ(drawn_live_colour(w, hwnd, 0, 0, uMoved), uMoved);

   EXPECT_EQ(pwindow->m_rectangleMonitor, rectanglea[1]);

   EXPECT_EQ(native_window_rectangle(pwindow), rectanglea[1]);

   {

      ::user::interaction_lock lock(pwindow.get());

      EXPECT_EQ(pwindow->m_pscreen->m_pimpact->m_point, (::point_type < int >{ 0, 0 }));

      EXPECT_EQ(pwindow->m_pscreen->m_pimpact->m_size, (::size_type < int >{ 1280, 1024 })) << "the canvas is the second monitor's size, not the design's";

   }

   EXPECT_EQ(screen_purpose_count(pwindow), 1);

}
