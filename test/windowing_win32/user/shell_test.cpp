#include "../windowing/application_windowing_fixture.h"
#include "../../veru/trace/debugger_capture.h"

#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_list.h"
#include "veru/user/interaction.h"
#include "windowing_win32/user/shell.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>



namespace
{


   constexpr int SHELL_NOT_YET = (int) 0x80000000;


   // An element that counts the redraws the icon service asks of it.
   class redraw_counter :
      public ::user::interaction
   {
   public:


      std::atomic < int > m_iRedraws = 0;


      void post_redraw() override { m_iRedraws++; }


   };


   // A shortcut as the system writes one.
   void write_shortcut(const std::string & strLink, const std::string & strTarget)
   {

      ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

      IShellLinkW * pshelllink = nullptr;

      ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **) &pshelllink)));

      std::wstring wstrTarget(strTarget.begin(), strTarget.end());

      pshelllink->SetPath(wstrTarget.c_str());

      IPersistFile * ppersistfile = nullptr;

      ASSERT_TRUE(SUCCEEDED(pshelllink->QueryInterface(IID_IPersistFile, (void **) &ppersistfile)));

      std::wstring wstrLink(strLink.begin(), strLink.end());

      EXPECT_TRUE(SUCCEEDED(ppersistfile->Save(wstrLink.c_str(), TRUE))) << strLink;

      ppersistfile->Release();

      pshelllink->Release();

   }


   class Win32Shell :
      public ::windowing_win32_test::application_windowing
   {
   public:


      ::pointer < ::windowing_win32::shell > m_pshell = ::pointer < ::windowing_win32::shell >::adopt(new ::windowing_win32::shell());


      Win32Shell() :
         application_windowing("win32_shell_test")
      {

         m_pshell->initialize(m_papplication);

      }


      ~Win32Shell() override
      {

         m_pshell->request_finish();

         for (int i = 0; i < 2000 && m_pshell->has_running_thread(); i++)
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(2));

         }

         m_pshell->finalize();

      }


      // Polls (never a timed assertion) until the worker has answered for the path.
      int wait_answer(const std::string & strPath, int iKindAsked = 0)
      {

         for (int i = 0; i < 2500; i++)
         {

            int iKind = iKindAsked;

            auto iImage = m_pshell->get_file_image(strPath.c_str(), iKind, 0);

            if (iImage != SHELL_NOT_YET)
            {

               return iImage;

            }

            std::this_thread::sleep_for(std::chrono::milliseconds(4));

         }

         return SHELL_NOT_YET;

      }


      ::pointer < ::image::image > image_at(int iImage, int iSize)
      {

         auto pimagelist = m_pshell->image_list(iSize);

         return pimagelist ? pimagelist->get_image(iImage) : nullptr;

      }


      static int opaque_pixels(::image::image * pimage)
      {

         pimage->map();

         int c = 0;

         for (int y = 0; y < pimage->m_size.cy; y++)
         {

            for (int x = 0; x < pimage->m_size.cx; x++)
            {

               c += (*pimage->pixel_address(x, y) >> 24) != 0;

            }

         }

         return c;

      }


      static bool same_pixels(::image::image * pimageA, ::image::image * pimageB)
      {

         pimageA->map();

         pimageB->map();

         for (int y = 0; y < pimageA->m_size.cy; y++)
         {

            if (::memcmp(pimageA->pixel_address(0, y), pimageB->pixel_address(0, y), (size_t) pimageA->m_size.cx * 4))
            {

               return false;

            }

         }

         return true;

      }


   };


} // namespace


TEST_F(Win32Shell, AFileIsNotYetThenGetsAnIndexAndItsWaitersHearOfIt)
{

   const auto strPath = path_of("report.txt");

   std::ofstream(strPath) << "text";

   auto pelement = ::pointer < redraw_counter >::adopt(new redraw_counter());

   ::pointer_array < ::user::interaction > interactiona;

   interactiona.add(pelement.m_p);

   // The notice names the path as the framework writes it.
   m_pshell->add_waiting(::string(::file::path(strPath.c_str())), interactiona);

   int iKind = 0;

   EXPECT_EQ(m_pshell->get_file_image(strPath.c_str(), iKind, 0), SHELL_NOT_YET);

   const int iImage = wait_answer(strPath);

   ASSERT_GE(iImage, 0);

   EXPECT_GE(pelement->m_iRedraws.load(), 1) << "the image-ready notice redraws the waiting element";

   EXPECT_EQ(m_pshell->get_file_image(strPath.c_str(), iKind, 0), iImage) << "answered from the cache";

   for (int iSize : { 16, 32 })
   {

      auto pimage = image_at(iImage, iSize);

      ASSERT_TRUE(pimage) << iSize;

      EXPECT_EQ(pimage->m_size, ::size_type < int >(iSize, iSize));

      EXPECT_GT(opaque_pixels(pimage), 0) << iSize;

   }

}


TEST_F(Win32Shell, FilesOfOneExtensionShareTheIconOfTheirTypeAndFoldersDifferAt16And32Pixels)
{

   // Missing files: the shell cannot name them, so the extension or the folder flag decides.
   const int iText = wait_answer(path_of("a.txt"));

   ASSERT_GE(iText, 0);

   EXPECT_EQ(wait_answer(path_of("b.txt")), iText) << "one index for the type";

   const int iFolder = wait_answer(path_of("folder"), 2);

   ASSERT_GE(iFolder, 0);

   EXPECT_NE(iFolder, iText);

   for (int iSize : { 16, 32 })
   {

      auto pimageText = image_at(iText, iSize);

      auto pimageFolder = image_at(iFolder, iSize);

      ASSERT_TRUE(pimageText && pimageFolder) << iSize;

      EXPECT_GT(opaque_pixels(pimageText), 0) << iSize;

      EXPECT_GT(opaque_pixels(pimageFolder), 0) << iSize;

      EXPECT_FALSE(same_pixels(pimageText, pimageFolder)) << "a text file and a folder look different at " << iSize;

   }

}


TEST_F(Win32Shell, AMissingIconFileWritesItsErrorForEverySize)
{

   // A request of this thread's own, beside the worker's.
   ::windowing_win32::shell::thread_data data;

   auto pdata = &data;

   m_pshell->reset_image_lists();

   debugger_capture capture;

   m_pshell->set_image_ico(path_of("missing.ico").c_str(), pdata);

   auto str = capture.finish();

   size_t c = 0;

   for (size_t i = str.find("LastError = 2"); i != std::string::npos; i = str.find("LastError = 2", i + 1))
   {

      c++;

   }

   EXPECT_EQ(c, 5u) << str;

   ASSERT_GE(pdata->m_iImage, 0) << "the key keeps its reserved index";

   EXPECT_FALSE(image_at(pdata->m_iImage, 16) && opaque_pixels(image_at(pdata->m_iImage, 16)) > 0) << "an empty picture";

}


TEST_F(Win32Shell, ShortcutsToMissingOrUnreadableTargetsAndCyclesEndAtAnExtensionIcon)
{

   write_shortcut(path_of("program.lnk"), path_of("gone.exe"));

   write_shortcut(path_of("letter.lnk"), path_of("gone.doc"));

   std::ofstream(path_of("broken.lnk"), std::ios::binary) << "no shortcut record";

   std::ofstream(path_of("broken2.lnk"), std::ios::binary) << "nor this";

   write_shortcut(path_of("one.lnk"), path_of("two.lnk"));

   write_shortcut(path_of("two.lnk"), path_of("one.lnk"));

   struct case_t { const char * m_pszLink; std::string m_strSameAs; };

   const case_t cases[] =
   {
      { "program.lnk", "foo.exe" },
      { "letter.lnk", "foo" },
      { "broken.lnk", "foo.lnk" },
      { "broken2.lnk", "foo.lnk" },
      { "one.lnk", "foo.lnk" },
   };

   for (const auto & c : cases)
   {

      const int iImage = wait_answer(path_of(c.m_pszLink));

      ASSERT_GE(iImage, 0) << c.m_pszLink;

      EXPECT_EQ(wait_answer(c.m_strSameAs), iImage) << c.m_pszLink << " shows as " << c.m_strSameAs;

   }

}


TEST_F(Win32Shell, AnIconStateOtherThanNormalOrOpenGivesNoImage)
{

   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   const auto strPath = path_of("state.txt");

   std::ofstream(strPath) << "text";

   m_pshell->reset_image_lists();

   struct case_t { int m_iState; bool m_bHandled; bool m_bImage; };

   const case_t cases[] = { { 2, false, false }, { 0, true, true }, { 1, true, true } };

   for (const auto & c : cases)
   {

      // A request of this thread's own, beside the worker's.
      ::windowing_win32::shell::thread_data data;

      data.m_key.m_strPath = strPath.c_str();

      data.m_key.m_iVariant = c.m_iState;

      EXPECT_EQ(m_pshell->fetch_image(&data), c.m_bHandled) << c.m_iState;

      EXPECT_EQ(data.m_iImage >= 0, c.m_bImage) << c.m_iState;

   }

}


TEST_F(Win32Shell, ADriveLetterAloneIsADriveRootAndWithASeparatorAnItem)
{

   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   m_pshell->reset_image_lists();

   struct case_t { const char * m_pszPath; bool m_bDriveRoot; };

   const case_t cases[] = { { "C:", true }, { "C:\\", false } };

   for (const auto & c : cases)
   {

      ::windowing_win32::shell::thread_data data;

      data.m_key.m_strPath = c.m_pszPath;

      EXPECT_TRUE(m_pshell->fetch_image(&data)) << c.m_pszPath;

      EXPECT_GE(data.m_iImage, 0) << c.m_pszPath;

      // A drive root is keyed by the icon file its location names; the item route keys by the
      // system list ("::system") or, failing that, by extension (no path).
      const std::string strKey = data.m_key.m_strPath.c_str();

      EXPECT_EQ(!strKey.empty() && strKey != "::system", c.m_bDriveRoot) << c.m_pszPath << " keyed as " << strKey;

   }

}
