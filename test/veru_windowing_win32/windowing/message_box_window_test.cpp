#include "spine_fixture.h"

#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/message_box/message_box.h"
#include "veru/micro/button.h"
#include "veru/micro/message_box.h"
#include "veru/micro/popup_button.h"
#include "veru/micro/still.h"
#include "veru/windowing/veru_window.h"
#include "veru/micro/user.h"
#include "veru/object/object.h"
#include "veru/platform/application.h"
#include "veru_windowing_win32/windowing/window.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>


void nano_graphics_gdi_factory(::factory::factory * pfactory);


namespace
{


   constexpr const wchar_t * BOX_CLASS = L"veru_window_class";
   constexpr const char * BOX_APP_ID = "vestrel_test/message_box_window";


   // Runs the thread's messages until the condition holds; false when it never does.
   template < typename PREDICATE >
   bool box_pump_until(PREDICATE predicate)
   {

      for (int iPass = 0; iPass < 500; iPass++)
      {

         spine_pump_thread_messages();

         if (predicate())
         {

            return true;

         }

         ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);

      }

      return false;

   }


   HWND box_find(const std::wstring & wstrTitle)
   {

      return ::FindWindowW(BOX_CLASS, wstrTitle.c_str());

   }


   // A press and a release of a mouse button at a client point, as the mouse sends them.
   void box_click_at(HWND hwnd, int x, int y, UINT uDown, UINT uUp)
   {

      auto lparam = MAKELPARAM(x, y);

      ::PostMessageW(hwnd, uDown, uDown == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, lparam);

      ::PostMessageW(hwnd, uUp, 0, lparam);

   }


   // A left click at the element's centre.
   void box_click(HWND hwnd, ::micro::elemental * pelemental)
   {

      auto & rectangle = pelemental->m_rectangle;

      box_click_at(hwnd, (rectangle.left + rectangle.right) / 2, (rectangle.top + rectangle.bottom) / 2, WM_LBUTTONDOWN, WM_LBUTTONUP);

   }


   ::micro::message_box * box_of(::message_box * prequest)
   {

      return dynamic_cast < ::micro::message_box * >(prequest->m_prealization.get());

   }


   std::string box_read_file(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   }


   // The application of this layer has no task yet: its send runs the procedure on the calling
   // thread, as the application's task does on its own thread.
   class box_application :
      public ::platform::application
   {
   public:


      void _send(const ::function < void() > & procedure, ::particle * pparticle, long long iParam) override
      {

         procedure();

      }


   };


   // The Win32 windowing and the GDI drawing, an application as the requests' context, and
   // its details folder emptied.
   class MessageBoxWindow :
      public spine_fixture
   {
   public:


      ::pointer < ::platform::application > m_papplication;
      ::pointer < ::object > m_powner;
      std::filesystem::path m_pathDetails;


      void SetUp() override
      {

         spine_fixture::SetUp();

         ::nano_graphics_gdi_factory(m_psystem->m_pfactoryProcess);

         ::micro::system_user()->m_ptheme.release();

         m_papplication = ::pointer < ::platform::application >::adopt(new box_application());

         m_papplication->m_strAppId = BOX_APP_ID;

         m_powner = ::pointer < ::object >::adopt(new ::object());

         m_powner->m_pcontext = m_papplication;

         auto pathHome = m_papplication->get_directory_system()->home();

         m_pathDetails = std::filesystem::path(std::u8string((const char8_t *) pathHome.c_str())) / "application" / "vestrel_test" / "message_box_window" / "details";

         std::error_code errorcode;

         std::filesystem::remove_all(m_pathDetails, errorcode);

      }


      void TearDown() override
      {

         // Boxes a failed test left open.
         while (auto hwnd = ::FindWindowW(BOX_CLASS, nullptr))
         {

            ::DestroyWindow(hwnd);

         }

         ::micro::system_user()->m_ptheme.release();

         m_powner.release();

         m_papplication.release();

         spine_fixture::TearDown();

      }


      ::pointer < ::message_box > show(const char * pszMessage, const char * pszTitle, int iBoxFlags, const char * pszDetails)
      {

         auto prequest = ::create_message_box(m_powner, pszMessage, pszTitle, iBoxFlags, pszDetails, nullptr);

         EXPECT_TRUE(prequest->run()) << pszTitle;

         return prequest;

      }


      // The interaction that a window of the windowing shows.
      template < typename TYPE >
      TYPE * shown_by(HWND hwnd)
      {

         for (auto & pwindow : m_pwindowing->m_windowa)
         {

            if (pwindow && pwindow->native_handle() == hwnd)
            {

               return dynamic_cast < TYPE * >(pwindow->m_puserinteraction.m_p);

            }

         }

         return nullptr;

      }


      std::vector < std::string > details_files()
      {

         std::vector < std::string > stra;

         std::error_code errorcode;

         for (auto & entry : std::filesystem::directory_iterator(m_pathDetails, errorcode))
         {

            stra.push_back(entry.path().filename().string());

         }

         std::sort(stra.begin(), stra.end());

         return stra;

      }


   };


} // namespace


TEST_F(MessageBoxWindow, ClickedButtonClosesTheBoxAndIsItsAnswer)
{

   struct click_case
   {

      int m_iBoxFlags;
      long long m_iButton;
      long long m_iExpected;

   };

   const click_case casea[] =
   {
      { 0, 0, 1 },
      { 1, 1, 2 },
      { 2, 1, 4 },
      { 4, 1, 7 },
      { 6, 2, 11 },
   };

   for (auto & c : casea)
   {

      auto strTitle = "Clicked " + std::to_string(c.m_iBoxFlags);

      auto prequest = show("Choose a button.", strTitle.c_str(), c.m_iBoxFlags, "");

      auto hwnd = box_find(std::wstring(strTitle.begin(), strTitle.end()));

      ASSERT_NE(hwnd, nullptr) << strTitle;

      EXPECT_TRUE(::IsWindowVisible(hwnd)) << strTitle;

      auto pbox = box_of(prequest);

      box_click(hwnd, pbox->get_button(c.m_iButton));

      EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwnd); })) << strTitle << ": the click did not close the box";

      EXPECT_FALSE(pbox->is_dialog_result_pending()) << strTitle;

      EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, c.m_iExpected)) << strTitle << " answered " << prequest->m_payloadResult.as_int64();

      prequest->finalize();

   }

}


TEST_F(MessageBoxWindow, BoxIsCentredOnTheScreenWithTheDefaultButtonFocused)
{

   auto prequest = show("Which one?", "Centred", 0x104, "");

   auto hwnd = box_find(L"Centred");

   ASSERT_NE(hwnd, nullptr);

   RECT rect{};

   ::GetWindowRect(hwnd, &rect);

   auto rectangleExpected = ::micro::message_box_rectangle({ ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) });

   ::rectangle_i32 rectangle{ rect.left, rect.top, rect.right, rect.bottom };

   EXPECT_EQ(rectangle, rectangleExpected);

   auto pwindow = dynamic_cast < ::win32::veru::windowing::window * >(box_of(prequest)->veru_windowing_window());

   ASSERT_NE(pwindow, nullptr);

   EXPECT_EQ(pwindow->m_puserinteractionKeyboardFocus.m_p, static_cast < ::veru::user::interaction * >(box_of(prequest)->get_button(1)));

   // Enter on the focused "No".
   ::PostMessageW(hwnd, WM_CHAR, VK_RETURN, 0);

   EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwnd); }));

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 7));

   prequest->finalize();

}


TEST_F(MessageBoxWindow, CloseMessageAnswersCancel)
{

   auto prequest = show("Close me.", "Closed", 4, "");

   auto hwnd = box_find(L"Closed");

   ASSERT_NE(hwnd, nullptr);

   ::PostMessageW(hwnd, WM_CLOSE, 0, 0);

   EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwnd); }));

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 2));

   prequest->finalize();

}


TEST_F(MessageBoxWindow, DetailsWindowOpensBesideTheBoxAndDumpsTheDetailsToAFile)
{

   const char * pszDetails = "Failure in step 3\n\nCallstack:\nframe one\nframe two";

   auto prequest = show("Something failed.", "Failing", 0, pszDetails);

   auto hwnd = box_find(L"Failing");

   ASSERT_NE(hwnd, nullptr);

   auto pbox = box_of(prequest);

   auto plink = pbox->find_child("details");

   ASSERT_NE(plink, nullptr);

   EXPECT_EQ(plink->m_rectangle.left, 25);

   EXPECT_EQ(plink->m_rectangle.bottom, pbox->get_button(0)->m_rectangle.bottom);

   box_click(hwnd, plink);

   HWND hwndDetails = nullptr;

   ASSERT_TRUE(box_pump_until([&]() { return (hwndDetails = box_find(L"Failing : Details")) != nullptr && ::IsWindowVisible(hwndDetails); })) << "no details window";

   EXPECT_TRUE(::IsWindow(hwnd)) << "the box stays open beside its details";

   auto pdetails = shown_by < ::micro::message_box >(hwndDetails);

   ASSERT_NE(pdetails, nullptr);

   ASSERT_EQ(pdetails->get_button_count(), 1) << "the details answer only OK";

   EXPECT_STREQ(pdetails->get_button(0)->m_strText.c_str(), "OK");

   auto plinkDump = pdetails->find_child("details");

   ASSERT_NE(plinkDump, nullptr);

   box_click(hwndDetails, plinkDump);

   ASSERT_TRUE(box_pump_until([&]() { return details_files().size() == 1; })) << "no details file in " << m_pathDetails.string();

   EXPECT_EQ(details_files()[0], "details-00000000.txt");

   EXPECT_EQ(box_read_file(m_pathDetails / details_files()[0]), pszDetails);

   // A second dump takes the next free name.
   box_click(hwndDetails, plinkDump);

   ASSERT_TRUE(box_pump_until([&]() { return details_files().size() == 2; }));

   EXPECT_EQ(details_files()[1], "details-00000001.txt");

   box_click(hwndDetails, pdetails->get_button(0));

   EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwndDetails); }));

   EXPECT_TRUE(::IsWindow(hwnd));

   box_click(hwnd, pbox->get_button(0));

   EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwnd); }));

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 1)) << "the box still gives its own answer";

   prequest->finalize();

}


TEST_F(MessageBoxWindow, RightClickMenuChoiceWritesMessageAndDetails)
{

   auto prequest = show("Message text", "Dumping", 0, "Details text");

   auto hwnd = box_find(L"Dumping");

   ASSERT_NE(hwnd, nullptr);

   // Below the caption strip: the menu of the box, not the system menu.
   box_click_at(hwnd, 100, 100, WM_RBUTTONDOWN, WM_RBUTTONUP);

   HWND hwndPopup = nullptr;

   ASSERT_TRUE(box_pump_until([&]() { return (hwndPopup = box_find(L"")) != nullptr && hwndPopup != hwnd; })) << "no popup";

   EXPECT_TRUE(::GetWindowLongW(hwndPopup, GWL_EXSTYLE) & WS_EX_TOPMOST);

   auto ppopup = shown_by < ::micro::popup_button >(hwndPopup);

   ASSERT_NE(ppopup, nullptr);

   EXPECT_STREQ(ppopup->get_button(0)->m_strText.c_str(), "Dump to File...");

   ::pointer < ::micro::popup_button > ppopupHeld(ppopup);

   box_click(hwndPopup, ppopup->get_button(0));

   ASSERT_TRUE(box_pump_until([&]() { return details_files().size() == 1; }));

   // Its answer read, the menu is let go by everything but this test.
   EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwndPopup) && ppopupHeld->m_countReference == 1; })) << ppopupHeld->m_countReference;

   ppopupHeld.release();

   EXPECT_EQ(box_read_file(m_pathDetails / details_files()[0]), "Message text\n\nDetails text");

   EXPECT_TRUE(::IsWindow(hwnd));

   ::PostMessageW(hwnd, WM_CLOSE, 0, 0);

   EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwnd); }));

   prequest->finalize();

}


TEST_F(MessageBoxWindow, MissingLibraryHandledByAnObjectReachesTheScreenAndIsAnswered)
{

   ::exception exception(::error_library_not_found, "Library draw2d_gdiplus is missing");

   m_powner->handle_exception(exception);

   auto hwnd = box_find(L"");

   ASSERT_NE(hwnd, nullptr) << "the exception's box is not on the screen";

   EXPECT_TRUE(::IsWindowVisible(hwnd));

   ::pointer < ::micro::message_box > pbox(shown_by < ::micro::message_box >(hwnd));

   ASSERT_TRUE(pbox);

   ::pointer < ::message_box > prequest(pbox->request());

   ASSERT_TRUE(prequest);

   EXPECT_STREQ(prequest->m_strMessage.c_str(), "Library draw2d_gdiplus is missing");

   box_click(hwnd, pbox->get_button(0));

   EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwnd); }));

   EXPECT_TRUE(prequest->m_payloadResult.as_atom() == ::atom(10, 1));

   prequest->finalize();

}


TEST_F(MessageBoxWindow, PopupAnswersWithItsButtonOrCancelWhenItsWindowCloses)
{

   struct popup_case
   {

      bool m_bClose;
      long long m_iExpected;

   };

   const popup_case casea[] = { { false, 6 }, { true, 2 } };

   for (auto & c : casea)
   {

      auto ppopup = ::pointer < ::micro::popup_button >::initialize_new(m_powner, new ::micro::popup_button());

      ppopup->open_popup("Choose", 0, 0, nullptr);

      ppopup->run();

      auto hwnd = (HWND) ppopup->veru_windowing_window()->native_handle();

      ASSERT_TRUE(::IsWindow(hwnd)) << "close " << c.m_bClose;

      RECT rect{};

      ::GetWindowRect(hwnd, &rect);

      EXPECT_EQ(rect.left, 10) << "kept inside the display";

      if (c.m_bClose)
      {

         ::PostMessageW(hwnd, WM_CLOSE, 0, 0);

      }
      else
      {

         box_click(hwnd, ppopup->get_button(0));

      }

      EXPECT_TRUE(box_pump_until([&]() { return !::IsWindow(hwnd); })) << "close " << c.m_bClose;

      EXPECT_TRUE(ppopup->m_payloadResult.as_atom() == ::atom(10, c.m_iExpected)) << "close " << c.m_bClose;

   }

}
