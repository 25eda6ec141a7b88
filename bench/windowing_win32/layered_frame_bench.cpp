#include "veru/color/color.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/factory.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/task/time.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/windowing/graphics_thread.h"
#include "windowing_win32/graphics/buffer.h"
#include "windowing_win32/graphics/layered_window_buffer.h"
#include "windowing_win32/windowing/window.h"

#include <benchmark/benchmark.h>

#include <windows.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iWidth = 1920;
   constexpr int g_iHeight = 1080;
   constexpr long long g_iPeriodNanoseconds = 16'666'666;
   constexpr long long g_iRunNanoseconds = 10'000'000'000LL;


   class layered_bench_window :
      public ::windowing_win32::window
   {
   public:


      void get_creation_styles(unsigned int & uExStyle, unsigned int & uStyle) override
      {

         uExStyle = WS_EX_LAYERED;

         uStyle = WS_POPUP;

      }


   };


   // Each frame: a fill and the frame's number as a row of sixteen black or white squares.
   class counter_interaction :
      public ::user::interaction
   {
   public:


      std::mutex m_mutexTimes;
      std::vector < long long > m_iaFrameNanoseconds;


      void draw_frame(::draw2d::graphics * pgraphics) override
      {

         const long long iNow = ::veru::time::now_in_nanoseconds();

         long long iFrame = 0;

         {

            std::lock_guard lock(m_mutexTimes);

            m_iaFrameNanoseconds.push_back(iNow);

            iFrame = (long long) m_iaFrameNanoseconds.size();

         }

         pgraphics->fill_rectangle(::rectangle_type < double >(0, 0, g_iWidth, g_iHeight), ::color::color(40, 60, (unsigned char) (iFrame & 0xFF), 255));

         for (int iBit = 0; iBit < 16; iBit++)
         {

            const unsigned char uch = (iFrame >> iBit) & 1 ? 255 : 0;

            pgraphics->fill_rectangle(::rectangle_type < double >(10 + iBit * 20, 10, 26 + iBit * 20, 26), ::color::color(uch, uch, uch, 255));

         }

      }


      long long frame_count()
      {

         std::lock_guard lock(m_mutexTimes);

         return (long long) m_iaFrameNanoseconds.size();

      }


   };


   struct layered_bench_scope
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < counter_interaction > m_pelement = ::pointer < counter_interaction >::adopt(new counter_interaction());
      HWND m_hwnd = nullptr;


      layered_bench_scope()
      {

         for (auto pfactory : { m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            draw2d_gdiplus_factory(pfactory);

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

            // Under the interface the element asks for, after the back-end's own window.
            pfactory->add_factory_item < layered_bench_window, ::veru::windowing::window >();

         }

         m_pelement->on_initialize(0, 0, 0);

         const ::rectangle_i32 rectangle(0, 0, g_iWidth, g_iHeight);

         if (!m_pelement->create_host_window(rectangle))
         {

            return;

         }

         // Nothing for the presentation to place: the window shows what the element asks.
         for (auto elayout : { ::user::e_layout_sketch, ::user::e_layout_design, ::user::e_layout_window })
         {

            auto & state = m_pelement->m_layout.state(elayout);

            state.m_point = rectangle.top_left();

            state.m_size = rectangle.size();

            state.m_edisplay = ::e_display_normal;

         }

         m_hwnd = (HWND) m_pelement->m_pwindow->native_handle();

         ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);

      }


      ~layered_bench_scope()
      {

         if (m_pelement->m_pwindow)
         {

            m_pelement->destroy_host_window();

         }

         for (auto pfactory : { m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            windowing_win32_factory(pfactory);

         }

      }


      ::windowing::graphics_thread * graphics_thread() { return m_pelement->m_pwindow->m_pgraphicsthread.get(); }


      long long graphics_thread_cpu_nanoseconds()
      {

         auto hthread = (HANDLE) ::pthread_gethandle(graphics_thread()->m_thread.native_handle());

         FILETIME filetimeCreation{}, filetimeExit{}, filetimeKernel{}, filetimeUser{};

         if (!::GetThreadTimes(hthread, &filetimeCreation, &filetimeExit, &filetimeKernel, &filetimeUser))
         {

            return -1;

         }

         auto value = [](const FILETIME & filetime) { return ((long long) filetime.dwHighDateTime << 32 | filetime.dwLowDateTime) * 100; };

         return value(filetimeKernel) + value(filetimeUser);

      }


   };


   void pump_for(long long iNanoseconds)
   {

      const long long iEnd = ::veru::time::now_in_nanoseconds() + iNanoseconds;

      while (::veru::time::now_in_nanoseconds() < iEnd)
      {

         MSG msg;

         while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {

            ::DispatchMessageW(&msg);

         }

         ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);

      }

   }


   // A 1920 x 1080 layered window drawn continuously at 60 frames per second for 10 s.
   void BM_LayeredWindowContinuousFrames(benchmark::State & state)
   {

      layered_bench_scope scope;

      if (!scope.m_hwnd)
      {

         state.SkipWithError("no window");

         return;

      }

      for (auto _ : state)
      {

         scope.graphics_thread()->set_frame_rate(60.0);

         scope.graphics_thread()->set_continuous(true);

         scope.graphics_thread()->post_redraw();

         pump_for(g_iRunNanoseconds);

         scope.graphics_thread()->set_continuous(false);

      }

      scope.graphics_thread()->finish();

      std::vector < long long > iaTimes;

      {

         std::lock_guard lock(scope.m_pelement->m_mutexTimes);

         iaTimes = scope.m_pelement->m_iaFrameNanoseconds;

      }

      if (iaTimes.size() < 3)
      {

         state.SkipWithError("too few frames");

         return;

      }

      std::vector < double > daInterval;

      long long iMissed = 0;

      for (size_t i = 1; i < iaTimes.size(); i++)
      {

         const long long iInterval = iaTimes[i] - iaTimes[i - 1];

         daInterval.push_back((double) iInterval);

         iMissed += std::max(0LL, (iInterval + g_iPeriodNanoseconds / 2) / g_iPeriodNanoseconds - 1);

      }

      double dSum = 0.0;

      for (auto d : daInterval) dSum += d;

      const double dMean = dSum / (double) daInterval.size();

      double dSquares = 0.0;

      for (auto d : daInterval) dSquares += (d - dMean) * (d - dMean);

      std::sort(daInterval.begin(), daInterval.end());

      const double dP99 = daInterval[std::min(daInterval.size() - 1, (size_t) std::ceil(daInterval.size() * 0.99) - 1)];

      auto pbuffer = dynamic_cast < ::windowing_win32::buffer * >(scope.m_pelement->m_pwindow->get_graphics());

      state.counters["frames"] = (double) iaTimes.size();

      state.counters["mean_interval_ms"] = dMean / 1e6;

      state.counters["mean_vs_period"] = dMean / (double) g_iPeriodNanoseconds;

      state.counters["stddev_ms"] = std::sqrt(dSquares / (double) daInterval.size()) / 1e6;

      state.counters["p99_ms"] = dP99 / 1e6;

      state.counters["missed"] = (double) iMissed;

      state.counters["hosted"] = pbuffer && pbuffer->m_bHosted ? 1.0 : 0.0;

      state.counters["presented"] = pbuffer && pbuffer->m_bPresented ? 1.0 : 0.0;

   }


   // The same window with nothing to redraw for 10 s: frames drawn and the graphics thread's CPU time.
   void BM_LayeredWindowIdle(benchmark::State & state)
   {

      layered_bench_scope scope;

      if (!scope.m_hwnd)
      {

         state.SkipWithError("no window");

         return;

      }

      // The first frame goes out, then nothing is asked for.
      scope.graphics_thread()->post_redraw();

      pump_for(500'000'000LL);

      const long long iFramesBefore = scope.m_pelement->frame_count();

      const long long iCpuBefore = scope.graphics_thread_cpu_nanoseconds();

      for (auto _ : state)
      {

         pump_for(g_iRunNanoseconds);

      }

      state.counters["frames_drawn_idle"] = (double) (scope.m_pelement->frame_count() - iFramesBefore);

      state.counters["graphics_thread_cpu_ms"] = (double) (scope.graphics_thread_cpu_nanoseconds() - iCpuBefore) / 1e6;

   }


   // One UpdateLayeredWindow of the window's 1920 x 1080 DIB, and beside it a plain BitBlt of it.
   void BM_PresentFullDib(benchmark::State & state)
   {

      layered_bench_scope scope;

      if (!scope.m_hwnd)
      {

         state.SkipWithError("no window");

         return;

      }

      scope.graphics_thread()->post_redraw();

      pump_for(300'000'000LL);

      scope.graphics_thread()->finish();

      auto pbuffer = dynamic_cast < ::windowing_win32::buffer * >(scope.m_pelement->m_pwindow->get_graphics());

      // The frame drawn last is the one shown; the buffer has moved on to the next.
      auto pitem = pbuffer ? pbuffer->get_screen_item() : nullptr;

      auto playered = pitem ? dynamic_cast < ::windowing_win32::layered_window_buffer * >(pitem->m_pparticleOsBuffer.m_p) : nullptr;

      if (!playered)
      {

         state.SkipWithError("no DIB");

         return;

      }

      const bool bLayeredUpdate = state.range(0) != 0;

      HDC hdcScreen = ::GetDCEx(scope.m_hwnd, nullptr, DCX_WINDOW | DCX_CACHE);

      // The plain copy goes to a window of its own, without WS_EX_LAYERED.
      HWND hwndPlain = bLayeredUpdate ? nullptr : ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, g_iWidth, g_iHeight, nullptr, nullptr, nullptr, nullptr);

      HDC hdcPlain = hwndPlain ? ::GetDC(hwndPlain) : nullptr;

      BLENDFUNCTION blendfunction{ AC_SRC_OVER, 0, 255, AC_SRC_ALPHA };

      POINT pointDestination{ 0, 0 };

      SIZE size{ g_iWidth, g_iHeight };

      POINT pointSource{ 0, 0 };

      long long iFailed = 0;

      for (auto _ : state)
      {

         const bool bDone = bLayeredUpdate
            ? ::UpdateLayeredWindow(scope.m_hwnd, hdcScreen, &pointDestination, &size, playered->m_hdcMemory, &pointSource, 0, &blendfunction, ULW_ALPHA) != FALSE
            : ::BitBlt(hdcPlain, 0, 0, g_iWidth, g_iHeight, playered->m_hdcMemory, 0, 0, SRCCOPY) != FALSE;

         ::GdiFlush();

         iFailed += !bDone;

      }

      state.counters["failed"] = (double) iFailed;

      if (hdcPlain)
      {

         ::ReleaseDC(hwndPlain, hdcPlain);

         ::DestroyWindow(hwndPlain);

      }

      ::ReleaseDC(scope.m_hwnd, hdcScreen);

   }


} // namespace


BENCHMARK(BM_LayeredWindowContinuousFrames)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayeredWindowIdle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentFullDib)->ArgName("layered")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
