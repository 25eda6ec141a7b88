#include <gtest/gtest.h>

#include <windows.h>
#include <gdiplus.h>

namespace
{
   class gdiplus_session
   {
   public:
      ULONG_PTR m_token = 0;
      gdiplus_session()
      {
         Gdiplus::GdiplusStartupInput input;
         Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
      }
      ~gdiplus_session() { Gdiplus::GdiplusShutdown(m_token); }
   };

   LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
   {
      return DefWindowProcW(hwnd, message, wparam, lparam);
   }

   void pump_messages()
   {
      MSG msg;
      for (int i = 0; i < 50; i++)
      {
         while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
         {
            DispatchMessageW(&msg);
         }
         Sleep(10);
      }
   }
}

TEST(Window, GdiplusBitmapPixelReadsBack)
{
   gdiplus_session session;
   Gdiplus::Bitmap bitmap(64, 32, PixelFormat32bppARGB);
   {
      Gdiplus::Graphics graphics(&bitmap);
      Gdiplus::SolidBrush brush(Gdiplus::Color(255, 200, 30, 10));
      graphics.FillRectangle(&brush, 16, 8, 32, 16);
   }
   Gdiplus::Color inside, outside;
   ASSERT_EQ(bitmap.GetPixel(20, 10, &inside), Gdiplus::Ok);
   ASSERT_EQ(bitmap.GetPixel(2, 2, &outside), Gdiplus::Ok);
   EXPECT_EQ(inside.GetValue(), 0xFFC81E0Au);
   EXPECT_EQ(outside.GetA(), 0);
}

TEST(Window, RealWindowShowsWhatIsDrawnIntoIt)
{
   gdiplus_session session;
   WNDCLASSW wndclass{};
   wndclass.lpfnWndProc = &window_procedure;
   wndclass.hInstance = GetModuleHandleW(nullptr);
   wndclass.lpszClassName = L"vestrel_window_pixel_test";
   ASSERT_NE(RegisterClassW(&wndclass), 0);
   HWND hwnd = CreateWindowExW(0, wndclass.lpszClassName, L"pixel test", WS_POPUP | WS_VISIBLE,
      100, 100, 120, 80, nullptr, nullptr, wndclass.hInstance, nullptr);
   ASSERT_NE(hwnd, nullptr);
   pump_messages();

   HDC hdc = GetDC(hwnd);
   {
      Gdiplus::Bitmap bitmap(120, 80, PixelFormat32bppARGB);
      Gdiplus::Graphics graphicsBitmap(&bitmap);
      graphicsBitmap.Clear(Gdiplus::Color(255, 0, 0, 255));
      Gdiplus::Graphics graphicsWindow(hdc);
      graphicsWindow.DrawImage(&bitmap, 0, 0);
      graphicsWindow.Flush(Gdiplus::FlushIntentionSync);
   }
   GdiFlush();
   COLORREF color = GetPixel(hdc, 60, 40);
   ReleaseDC(hwnd, hdc);
   DestroyWindow(hwnd);
   UnregisterClassW(wndclass.lpszClassName, wndclass.hInstance);
   EXPECT_EQ(color, RGB(0, 0, 255));
}
