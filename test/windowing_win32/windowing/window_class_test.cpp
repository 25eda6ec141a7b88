#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include "veru/image/image.h"
#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"
#include "veru_windowing_win32/windowing/window_procedure.h"
#include "windowing_win32/windowing/cursor.h"
#include "windowing_win32/windowing/dpi.h"
#include "windowing_win32/windowing/hwnd_array.h"
#include "windowing_win32/windowing/imm_context.h"
#include "windowing_win32/windowing/window.h"
#include "windowing_win32/windowing/windowing.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <imm.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


void veru_windowing_win32_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   std::wstring class_of(HWND hwnd)
   {

      wchar_t wsz[256]{};

      ::GetClassNameW(hwnd, wsz, 256);

      return wsz;

   }


   long long count_of(const std::wstring & wstr, wchar_t wch)
   {

      return std::count(wstr.begin(), wstr.end(), wch);

   }


   // Real native windows of the back-end's elements, made through the factory.
   struct WindowClasses :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < ::windowing_win32::windowing > m_pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());
      std::vector < ::pointer < ::user::interaction > > m_elementa;


      WindowClasses()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            veru_windowing_win32_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

      }


      ~WindowClasses() override
      {

         for (auto & pelement : m_elementa)
         {

            pelement->destroy_host_window();

         }

         m_pwindowing->finalize();

      }


      HWND make_window(bool bFrame, const char * pszClassName = nullptr)
      {

         auto pelement = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

         pelement->on_initialize(0, 0, 0);

         pelement->m_bFrameWindow = bFrame;

         if (pszClassName)
         {

            pelement->find_or_add_property("class_name") = ::payload(::string(pszClassName));

         }

         m_elementa.push_back(pelement);

         if (!pelement->create_host_window({ 50, 50, 250, 200 }))
         {

            return nullptr;

         }

         return (HWND) pelement->m_pwindow->native_handle();

      }


      // Two plain windows, the first and second of the element list.
      bool make_two_windows(HWND & hwndFirst, HWND & hwndSecond)
      {

         hwndFirst = make_window(false);

         hwndSecond = make_window(false);

         return IsWindow(hwndFirst) && IsWindow(hwndSecond);

      }


   };


} // namespace


TEST_F(WindowClasses, FrameElementsShareTheFrameClassRegisteredOnce)
{

   const HWND hwndFirst = make_window(true);

   ASSERT_TRUE(IsWindow(hwndFirst));

   EXPECT_EQ(class_of(hwndFirst), L"zv8_frame");

   WNDCLASSEXW wndclass{};

   wndclass.cbSize = sizeof(wndclass);

   ASSERT_TRUE(GetClassInfoExW(::windows::framework_window_module(), L"zv8_frame", &wndclass));

   EXPECT_EQ(wndclass.style, 0x2Bu);
   EXPECT_EQ(wndclass.cbClsExtra, 40);
   EXPECT_EQ(wndclass.cbWndExtra, 40);
   EXPECT_EQ((unsigned long long) wndclass.hbrBackground, 6u);
   EXPECT_EQ(wndclass.hCursor, nullptr);

   // Registering it again would fail and give the element a generated class instead.
   const HWND hwndSecond = make_window(true);

   ASSERT_TRUE(IsWindow(hwndSecond));

   EXPECT_EQ(class_of(hwndSecond), L"zv8_frame");

   // Registered once, and found afterwards; the application's icon goes with the second.
   WNDCLASSEXW wndclassNew{};

   wndclassNew.cbSize = sizeof(wndclassNew);

   wndclassNew.lpfnWndProc = &::DefWindowProcW;

   wndclassNew.hInstance = ::windows::framework_window_module();

   wndclassNew.lpszClassName = L"window_class_test_registered";

   EXPECT_TRUE(m_pwindowing->register_class(wndclassNew));

   EXPECT_TRUE(m_pwindowing->register_class(wndclassNew)) << "already there";

   EXPECT_TRUE(m_pwindowing->register_class_with_application_icon(wndclassNew, L"window_class_test_with_icon"));

   ASSERT_TRUE(GetClassInfoExW(::windows::framework_window_module(), L"window_class_test_with_icon", &wndclass));

   EXPECT_EQ(wndclass.hIcon, ::LoadIconW(nullptr, IDI_APPLICATION));

}


TEST_F(WindowClasses, OtherElementsGetAGeneratedClassOrTheirOwnClassName)
{

   const HWND hwndPlain = make_window(false);

   ASSERT_TRUE(IsWindow(hwndPlain));

   auto wstrPlain = class_of(hwndPlain);

   EXPECT_EQ(wstrPlain.rfind(L"windows_interaction_impl:", 0), 0u) << "the generated form";

   EXPECT_EQ(count_of(wstrPlain, L','), 1) << "no cursor, brush or icon";

   EXPECT_EQ(GetClassLongW(hwndPlain, GCL_STYLE), 0u);

   const HWND hwndNamed = make_window(false, "led_output_surface");

   ASSERT_TRUE(IsWindow(hwndNamed));

   EXPECT_EQ(class_of(hwndNamed), L"led_output_surface");

   const HWND hwndNamedFrame = make_window(true, "led_main_surface");

   ASSERT_TRUE(IsWindow(hwndNamedFrame));

   EXPECT_EQ(class_of(hwndNamedFrame), L"led_main_surface");

   EXPECT_EQ(GetClassLongW(hwndNamedFrame, GCL_STYLE), 0x2Bu);

}


TEST_F(WindowClasses, EqualRequestsGiveOneGeneratedNameAndADifferentBrushAnother)
{

   auto hbrushBlack = GetStockObject(BLACK_BRUSH);

   auto hbrushWhite = GetStockObject(WHITE_BRUSH);

   auto wstrBare = m_pwindowing->register_interaction_class(CS_DBLCLKS, L"", nullptr, nullptr, nullptr);

   EXPECT_EQ(wstrBare, m_pwindowing->register_interaction_class(CS_DBLCLKS, L"", nullptr, nullptr, nullptr));

   std::wstring wstrBareText(wstrBare.c_str());

   EXPECT_EQ(wstrBareText.rfind(L"windows_interaction_impl:", 0), 0u);

   EXPECT_EQ(count_of(wstrBareText, L','), 1);

   auto wstrBlack = m_pwindowing->register_interaction_class(CS_DBLCLKS, L"", nullptr, hbrushBlack, nullptr);

   std::wstring wstrBlackText(wstrBlack.c_str());

   EXPECT_EQ(count_of(wstrBlackText, L','), 4);

   EXPECT_EQ(wstrBlack, m_pwindowing->register_interaction_class(CS_DBLCLKS, L"", nullptr, hbrushBlack, nullptr));

   EXPECT_NE(wstrBlack, m_pwindowing->register_interaction_class(CS_DBLCLKS, L"", nullptr, hbrushWhite, nullptr));

   EXPECT_NE(wstrBare, m_pwindowing->register_interaction_class(0, L"", nullptr, nullptr, nullptr)) << "the style is in the name";

   WNDCLASSEXW wndclass{};

   wndclass.cbSize = sizeof(wndclass);

   ASSERT_TRUE(GetClassInfoExW(::windows::framework_window_module(), wstrBlack.c_str(), &wndclass));

   EXPECT_EQ(wndclass.hbrBackground, hbrushBlack);
   EXPECT_EQ(wndclass.style, (UINT) CS_DBLCLKS);
   EXPECT_EQ(wndclass.lpfnWndProc, &::windows::window_procedure);

}


TEST_F(WindowClasses, OnlyLiveFrameworkWindowsOfThisLayerAreFoundByHandle)
{

   const HWND hwndFramework = make_window(false);

   ASSERT_TRUE(IsWindow(hwndFramework));

   const HWND hwndForeign = CreateWindowExW(0, L"STATIC", L"not ours", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);

   const HWND hwndDead = CreateWindowExW(0, L"STATIC", L"dead", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);

   DestroyWindow(hwndDead);

   auto pwindowExpected = dynamic_cast < ::windowing_win32::window * >(m_elementa.back()->m_pwindow.m_p);

   ASSERT_NE(pwindowExpected, nullptr);

   EXPECT_EQ(m_pwindowing->window_from_handle(hwndFramework), pwindowExpected);

   EXPECT_EQ(m_pwindowing->window(hwndFramework), static_cast < ::windowing::window * >(pwindowExpected));

   EXPECT_TRUE(m_pwindowing->is_window(hwndFramework));

   EXPECT_FALSE(m_pwindowing->is_window(hwndDead));

   struct case_t { const char * m_pszName; void * m_oswindow; };

   const case_t cases[] =
   {
      { "null", nullptr },
      { "0xFFFF", (void *) 0xFFFF },
      { "a destroyed window", hwndDead },
      { "the desktop", GetDesktopWindow() },
      { "a window of no framework object", hwndForeign },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(m_pwindowing->window_from_handle(c.m_oswindow), nullptr) << c.m_pszName;

   }

   DestroyWindow(hwndForeign);

   m_elementa.back()->destroy_window();

   EXPECT_EQ(m_pwindowing->window_from_handle(hwndFramework), nullptr) << "once destroyed";

}


TEST_F(WindowClasses, TheMouseCaptureIsReleasedOnlyByTheWindowHoldingIt)
{

   HWND hwndFirst = nullptr;

   HWND hwndSecond = nullptr;

   ASSERT_TRUE(make_two_windows(hwndFirst, hwndSecond));

   auto pwindowFirst = m_elementa[0]->m_pwindow.m_p;

   auto pwindowSecond = m_elementa[1]->m_pwindow.m_p;

   ReleaseCapture();

   EXPECT_FALSE(m_pwindowing->release_mouse_capture(nullptr, pwindowFirst)) << "nobody holds it";

   SetCapture(hwndFirst);

   ASSERT_EQ(GetCapture(), hwndFirst);

   EXPECT_FALSE(m_pwindowing->release_mouse_capture(nullptr, pwindowSecond));

   EXPECT_EQ(GetCapture(), hwndFirst) << "another window's capture stays";

   EXPECT_TRUE(m_pwindowing->release_mouse_capture(nullptr, pwindowFirst));

   EXPECT_EQ(GetCapture(), nullptr);

   // From another thread: released, and that thread's input is its own again afterwards.
   auto ptask = ::pointer < ::task >::adopt(new ::task());

   ptask->m_uThreadId = GetCurrentThreadId();

   SetActiveWindow(hwndFirst);

   SetFocus(hwndFirst);

   SetCapture(hwndFirst);

   ASSERT_EQ(GetCapture(), hwndFirst);

   bool bReleased = false;

   HWND hwndFocusAfter = (HWND) 1;

   std::atomic < bool > bDone{ false };

   std::thread thread([&]()
   {

      bReleased = m_pwindowing->release_mouse_capture(ptask, pwindowFirst);

      hwndFocusAfter = GetFocus();

      bDone = true;

   });

   // The window's thread keeps serving: the release tells the window it lost the capture.
   while (!bDone)
   {

      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);

      MSG msg{};

      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      {

         DispatchMessageW(&msg);

      }

   }

   thread.join();

   EXPECT_TRUE(bReleased);

   EXPECT_EQ(GetCapture(), nullptr);

   EXPECT_EQ(hwndFocusAfter, nullptr) << "detached again: the other thread has no focus of its own";

   // A capture whose window goes goes with it.
   ::pointer < ::windowing::window > pwindowGoing(pwindowSecond);

   SetCapture(hwndSecond);

   m_elementa[1]->destroy_window();

   EXPECT_EQ(m_pwindowing->get_mouse_capture(nullptr), nullptr);

   EXPECT_FALSE(m_pwindowing->release_mouse_capture(nullptr, pwindowGoing));

}


TEST_F(WindowClasses, TheThreadsCaptureFocusAndActiveWindowAreFoundAmongFrameworkWindowsOnly)
{

   HWND hwndFirst = nullptr;

   HWND hwndSecond = nullptr;

   ASSERT_TRUE(make_two_windows(hwndFirst, hwndSecond));

   auto pwindowFirst = m_elementa[0]->m_pwindow.m_p;

   auto pwindowSecond = m_elementa[1]->m_pwindow.m_p;

   const HWND hwndForeign = CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);

   ASSERT_TRUE(IsWindow(hwndForeign));

   ReleaseCapture();

   EXPECT_EQ(m_pwindowing->get_mouse_capture(nullptr), nullptr) << "nobody holds it";

   SetCapture(hwndSecond);

   EXPECT_EQ(m_pwindowing->get_mouse_capture(nullptr), pwindowSecond);

   SetCapture(hwndForeign);

   EXPECT_EQ(m_pwindowing->get_mouse_capture(nullptr), nullptr) << "not a framework window";

   ReleaseCapture();

   // This thread's own answers, through its thread information.
   auto ptask = ::pointer < ::task >::adopt(new ::task());

   ptask->m_uThreadId = GetCurrentThreadId();

   SetActiveWindow(hwndFirst);

   SetFocus(hwndFirst);

   ASSERT_EQ(GetFocus(), hwndFirst);

   EXPECT_EQ(m_pwindowing->get_keyboard_focus(ptask), pwindowFirst);

   EXPECT_EQ(m_pwindowing->get_active_window(ptask), pwindowFirst);

   SetActiveWindow(hwndForeign);

   SetFocus(hwndForeign);

   ASSERT_EQ(GetFocus(), hwndForeign);

   EXPECT_EQ(m_pwindowing->get_keyboard_focus(ptask), nullptr) << "not a framework window";

   EXPECT_EQ(m_pwindowing->get_active_window(ptask), nullptr);

   DestroyWindow(hwndForeign);

}


TEST_F(WindowClasses, TopLevelListsHoldTheHandlesInTheirOrder)
{

   HWND hwndFirst = nullptr;

   HWND hwndSecond = nullptr;

   ASSERT_TRUE(make_two_windows(hwndFirst, hwndSecond));

   auto pelementWithout = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   ::pointer_array < ::user::interaction > interactiona;

   interactiona.add(m_elementa[1]);

   interactiona.add(nullptr);

   interactiona.add(pelementWithout);

   interactiona.add(m_elementa[0]);

   auto phwndaElements = m_pwindowing->hwnd_array_from_interactions(interactiona);

   ASSERT_EQ(phwndaElements->get_count(), 4);

   EXPECT_EQ((*phwndaElements)[0], hwndSecond);

   EXPECT_EQ((*phwndaElements)[1], nullptr) << "no element";

   EXPECT_EQ((*phwndaElements)[2], nullptr) << "an element without a window";

   EXPECT_EQ((*phwndaElements)[3], hwndFirst);

   ShowWindow(hwndFirst, SW_SHOWNOACTIVATE);

   ShowWindow(hwndSecond, SW_HIDE);

   auto phwndaAll = ::pointer < ::windows::hwnd_array >::adopt(new ::windows::hwnd_array());

   phwndaAll->add(nullptr);

   ASSERT_TRUE(m_pwindowing->list_top_level_windows(phwndaAll));

   EXPECT_EQ((*phwndaAll)[0], nullptr) << "appended after what the array held";

   EXPECT_TRUE(phwndaAll->contains(hwndFirst));

   EXPECT_TRUE(phwndaAll->contains(hwndSecond)) << "hidden windows too";

   auto phwndaVisible = ::windowing_win32::list_visible_desktop_windows();

   EXPECT_TRUE(phwndaVisible->contains(hwndFirst));

   EXPECT_FALSE(phwndaVisible->contains(hwndSecond));

   EXPECT_LT(phwndaVisible->get_count(), phwndaAll->get_count());

}


TEST_F(WindowClasses, TheDpiOfAWindowIsTheScreensUnderThisDesktop)
{

   const HWND hwnd = make_window(false);

   ASSERT_TRUE(IsWindow(hwnd));

   EXPECT_EQ(::windowing_win32::get_screen_dpi(), 96u);

   EXPECT_EQ(::windowing_win32::get_dpi_for_window(hwnd), 96u);

   EXPECT_TRUE(::windowing_win32::is_windows_vista_or_later());

}


TEST(CursorFromImage, ThePicturesPixelsAndHotSpotMakeTheCursor)
{

   EXPECT_EQ(::windowing_win32::create_cursor_from_image(nullptr, 0, 0), nullptr);

   auto pimageEmpty = ::pointer < ::image::image >::adopt(new ::image::image());

   EXPECT_EQ(::windowing_win32::create_cursor_from_image(pimageEmpty, 0, 0), nullptr) << "no pixels";

   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

   ASSERT_TRUE(pimage->create({ 4, 3 }));

   for (int y = 0; y < 3; y++)
   {

      for (int x = 0; x < 4; x++)
      {

         *pimage->pixel_address(x, y) = 0x80000000u | (unsigned int) (y * 16 + x);

      }

   }

   auto hcursor = (HCURSOR) ::windowing_win32::create_cursor_from_image(pimage, 1, 2);

   ASSERT_NE(hcursor, nullptr);

   ICONINFO iconinfo{};

   ASSERT_TRUE(GetIconInfo(hcursor, &iconinfo));

   EXPECT_FALSE(iconinfo.fIcon);

   EXPECT_EQ(iconinfo.xHotspot, 1u);

   EXPECT_EQ(iconinfo.yHotspot, 2u);

   BITMAP bitmap{};

   ASSERT_TRUE(GetObjectW(iconinfo.hbmColor, sizeof(bitmap), &bitmap));

   EXPECT_EQ(bitmap.bmWidth, 4);

   EXPECT_EQ(bitmap.bmHeight, 3);

   BITMAPINFO bitmapinfo{};

   bitmapinfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);

   bitmapinfo.bmiHeader.biWidth = 4;

   bitmapinfo.bmiHeader.biHeight = -3;

   bitmapinfo.bmiHeader.biPlanes = 1;

   bitmapinfo.bmiHeader.biBitCount = 32;

   bitmapinfo.bmiHeader.biCompression = BI_RGB;

   unsigned int uaPixel[12]{};

   HDC hdc = GetDC(nullptr);

   EXPECT_EQ(GetDIBits(hdc, iconinfo.hbmColor, 0, 3, uaPixel, &bitmapinfo, DIB_RGB_COLORS), 3);

   ReleaseDC(nullptr, hdc);

   EXPECT_EQ(uaPixel[0], 0x80000000u);

   EXPECT_EQ(uaPixel[4 * 2 + 3], 0x80000023u) << "the last row's last pixel";

   DeleteObject(iconinfo.hbmColor);

   DeleteObject(iconinfo.hbmMask);

   DestroyCursor(hcursor);

}


namespace
{


   // A 16 x 16 icon of one 32-bit colour, as an icon file holds it.
   std::vector < unsigned char > icon_file_bytes()
   {

      constexpr int SIZE = 16;

      std::vector < unsigned char > bytes;

      auto put16 = [&bytes](unsigned int u) { bytes.push_back((unsigned char) u); bytes.push_back((unsigned char) (u >> 8)); };

      auto put32 = [&put16](unsigned int u) { put16(u & 0xFFFF); put16(u >> 16); };

      const unsigned int uImageBytes = 40 + SIZE * SIZE * 4 + SIZE * 4;

      put16(0); put16(1); put16(1);

      bytes.push_back(SIZE); bytes.push_back(SIZE); bytes.push_back(0); bytes.push_back(0);

      put16(1); put16(32); put32(uImageBytes); put32(22);

      put32(40); put32(SIZE); put32(SIZE * 2); put16(1); put16(32); put32(0); put32(SIZE * SIZE * 4); put32(0); put32(0); put32(0); put32(0);

      for (int i = 0; i < SIZE * SIZE; i++)
      {

         put32(0xFF2080C0);

      }

      bytes.resize(bytes.size() + SIZE * 4, 0);

      return bytes;

   }


} // namespace


TEST_F(WindowClasses, AnIconComesFromTheFirstFolderThatHoldsTheFile)
{

   auto pathRoot = std::filesystem::temp_directory_path() / ("window_class_icons_" + std::to_string(GetCurrentProcessId()));

   auto pathEmpty = pathRoot / "empty";

   auto pathHolding = pathRoot / "holding";

   std::filesystem::create_directories(pathEmpty);

   std::filesystem::create_directories(pathHolding);

   auto bytes = icon_file_bytes();

   std::ofstream((pathHolding / "icon.ico").string(), std::ios::binary).write((const char *) bytes.data(), (std::streamsize) bytes.size());

   ::string_array straNone;

   EXPECT_EQ(m_pwindowing->load_icon(straNone, "icon.ico", 16, 16), nullptr);

   ::string_array straEmptyOnly;

   straEmptyOnly.add(::string(pathEmpty.string().c_str()));

   EXPECT_EQ(m_pwindowing->load_icon(straEmptyOnly, "icon.ico", 16, 16), nullptr);

   ::string_array straBoth;

   straBoth.add(::string(pathEmpty.string().c_str()));

   straBoth.add(::string(pathHolding.string().c_str()));

   auto hicon = (HICON) m_pwindowing->load_icon(straBoth, "icon.ico", 16, 16);

   ASSERT_NE(hicon, nullptr);

   ICONINFO iconinfo{};

   ASSERT_TRUE(GetIconInfo(hicon, &iconinfo));

   BITMAP bitmap{};

   GetObjectW(iconinfo.hbmColor, sizeof(bitmap), &bitmap);

   EXPECT_EQ(bitmap.bmWidth, 16);

   DeleteObject(iconinfo.hbmColor);

   DeleteObject(iconinfo.hbmMask);

   DestroyIcon(hicon);

   std::filesystem::remove_all(pathRoot);

}


TEST_F(WindowClasses, TheFoldersIconGivesTheElementsClassACopyCarryingIt)
{

   auto pathRoot = std::filesystem::temp_directory_path() / ("window_class_with_icon_" + std::to_string(GetCurrentProcessId()));

   auto pathEmpty = pathRoot / "empty";

   auto pathHolding = pathRoot / "holding";

   std::filesystem::create_directories(pathEmpty);

   std::filesystem::create_directories(pathHolding);

   auto bytes = icon_file_bytes();

   std::ofstream((pathHolding / "icon.ico").string(), std::ios::binary).write((const char *) bytes.data(), (std::streamsize) bytes.size());

   auto pelement = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   pelement->m_bFrameWindow = true;

   EXPECT_EQ(m_pwindowing->get_window_class_with_icon(pelement, ::string(pathEmpty.string().c_str())), ::wstring(L"zv8_frame")) << "no icon: the element's own class";

   auto wstrWithIcon = m_pwindowing->get_window_class_with_icon(pelement, ::string(pathHolding.string().c_str()));

   std::wstring wstrWithIconText(wstrWithIcon.c_str());

   EXPECT_EQ(wstrWithIconText.rfind(L"windows_interaction_impl:", 0), 0u);

   EXPECT_EQ(count_of(wstrWithIconText, L','), 4);

   WNDCLASSEXW wndclass{};

   wndclass.cbSize = sizeof(wndclass);

   ASSERT_TRUE(GetClassInfoExW(::windows::framework_window_module(), wstrWithIcon.c_str(), &wndclass));

   EXPECT_EQ(wndclass.style, 0x2Bu) << "the frame class's style";

   EXPECT_NE(wndclass.hIcon, nullptr);

   EXPECT_EQ(m_pwindowing->get_window_class_with_icon(pelement, ::string(pathHolding.string().c_str())), wstrWithIcon) << "the icon is loaded once: one class";

   std::filesystem::remove_all(pathRoot);

}


TEST_F(WindowClasses, TheInputMethodContextComesWithTheElementsWindowAndGivesItsCompositionText)
{

   const HWND hwnd = make_window(false);

   ASSERT_TRUE(IsWindow(hwnd));

   EXPECT_EQ(::windowing_win32::imm_context::get_composition_string(nullptr, GCS_COMPSTR), "") << "no context";

   ::windowing_win32::imm_context immcontextNone(nullptr);

   EXPECT_EQ(immcontextNone.m_himc, nullptr) << "no element, no window";

   ::windowing_win32::imm_context immcontext(m_elementa[0]);

   const HIMC himc = ImmGetContext(hwnd);

   ImmReleaseContext(hwnd, himc);

   ASSERT_EQ(immcontext.m_himc, himc);

   ASSERT_NE(immcontext.m_himc, nullptr);

   EXPECT_EQ(::windowing_win32::imm_context::get_composition_string(immcontext.m_himc, GCS_COMPSTR), "") << "nothing composed";

   const wchar_t wszText[] = L"a\u00e9\u6f22";

   if (!ImmSetCompositionStringW(immcontext.m_himc, SCS_SETSTR, (void *) wszText, sizeof(wszText) - sizeof(wchar_t), nullptr, 0))
   {

      GTEST_SKIP() << "the system keeps no composition text without an input method";

   }

   EXPECT_EQ(::windowing_win32::imm_context::get_composition_string(immcontext.m_himc, GCS_COMPSTR), "a\xc3\xa9\xe6\xbc\xa2");

   // The text ends at a surrogate without its partner; a whole pair passes.
   const wchar_t wszUnpaired[] = { L'a', (wchar_t) 0xD83D, (wchar_t) 0xDE00, L'b', (wchar_t) 0xD800, L'c' };

   ASSERT_TRUE(ImmSetCompositionStringW(immcontext.m_himc, SCS_SETSTR, (void *) wszUnpaired, sizeof(wszUnpaired), nullptr, 0));

   EXPECT_EQ(::windowing_win32::imm_context::get_composition_string(immcontext.m_himc, GCS_COMPSTR), "a\xf0\x9f\x98\x80" "b");

}
