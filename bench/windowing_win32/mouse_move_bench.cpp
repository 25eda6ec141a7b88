#include "veru/factory/factory.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <benchmark/benchmark.h>

#include <windows.h>


void draw2d_gdiplus_factory(::factory::factory * pfactory);
void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iMouseMoves = 100'000;
   constexpr int g_iMoveSpan = 200;


   // Each move lands on a new point, so none is dropped as a repeat.
   LPARAM move_lparam(int i)
   {

      return MAKELPARAM(i % g_iMoveSpan, (i / g_iMoveSpan) % g_iMoveSpan);

   }


   // A real window of the back-end: the framework's class procedure, the window's procedure,
   // the typed message and the element's handler.
   void BM_MouseMoveThroughTheWindowProcedure(benchmark::State & state)
   {

      auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

      for (auto pfactory : { psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
      {

         draw2d_gdiplus_factory(pfactory);

         veru_windowing_win32_factory(pfactory);

         windowing_win32_factory(pfactory);

      }

      auto pelement = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

      pelement->on_initialize(0, 0, 0);

      if (!pelement->create_host_window({ 0, 0, g_iMoveSpan, g_iMoveSpan }))
      {

         state.SkipWithError("no window");

         return;

      }

      const HWND hwnd = (HWND) pelement->m_pwindow->native_handle();

      // With the focus here the Alt state is kept between key messages; without it, each
      // mouse message asks the keyboard's state.
      const bool bFocus = state.range(0) != 0;

      if (bFocus)
      {

         ::SetFocus(hwnd);

      }

      state.counters["focused"] = ::GetFocus() == hwnd ? 1.0 : 0.0;

      int iMove = 0;

      for (auto _ : state)
      {

         for (int i = 0; i < g_iMouseMoves; i++)
         {

            benchmark::DoNotOptimize(::SendMessageW(hwnd, WM_MOUSEMOVE, 0, move_lparam(iMove++)));

         }

      }

      state.SetItemsProcessed((long long) state.iterations() * g_iMouseMoves);

      pelement->destroy_host_window();

   }


   // The reference: the same messages sent to a window whose class procedure is the system's default one.
   void BM_MouseMoveDefaultProcedureReference(benchmark::State & state)
   {

      WNDCLASSEXW wndclass{};

      wndclass.cbSize = sizeof(wndclass);

      wndclass.lpfnWndProc = &::DefWindowProcW;

      wndclass.hInstance = ::GetModuleHandleW(nullptr);

      wndclass.lpszClassName = L"mouse_move_bench_default";

      ::RegisterClassExW(&wndclass);

      const HWND hwnd = ::CreateWindowExW(0, wndclass.lpszClassName, L"", WS_POPUP, 0, 0, g_iMoveSpan, g_iMoveSpan, nullptr, nullptr, wndclass.hInstance, nullptr);

      int iMove = 0;

      for (auto _ : state)
      {

         for (int i = 0; i < g_iMouseMoves; i++)
         {

            benchmark::DoNotOptimize(::SendMessageW(hwnd, WM_MOUSEMOVE, 0, move_lparam(iMove++)));

         }

      }

      state.SetItemsProcessed((long long) state.iterations() * g_iMouseMoves);

      ::DestroyWindow(hwnd);

   }


} // namespace


BENCHMARK(BM_MouseMoveThroughTheWindowProcedure)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseMoveDefaultProcedureReference)->Unit(benchmark::kMillisecond);
