#include "../windowing/application_windowing_fixture.h"
#include "../windowing/icon_file.h"
#include "../../veru/trace/debugger_capture.h"

#include "veru/file/directory_system.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_list.h"
#include "veru/user/interaction/interaction.h"
#include "windowing_win32/user/shell.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <shlwapi.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>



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
   void write_shortcut(const std::string & strLink, const std::string & strTarget, const std::string & strIcon = {})
   {

      ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

      IShellLinkW * pshelllink = nullptr;

      ASSERT_TRUE(SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **) &pshelllink)));

      std::wstring wstrTarget(strTarget.begin(), strTarget.end());

      pshelllink->SetPath(wstrTarget.c_str());

      if (!strIcon.empty())
      {

         std::wstring wstrIcon(strIcon.begin(), strIcon.end());

         pshelllink->SetIconLocation(wstrIcon.c_str(), 0);

      }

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

         stop_worker();

         m_pshell->finalize();

      }


      void stop_worker()
      {

         m_pshell->request_finish();

         for (int i = 0; i < 2000 && m_pshell->has_running_thread(); i++)
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(2));

         }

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

   // A handler location naming no file does not replace the icon of an unreadable shortcut.
   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_iIcon = 0;

   data.m_iImage = -1;

   m_pshell->use_icon_location(path_of("broken.lnk").c_str(), true, L"missing.dll", "missing.dll", 0, nullptr, &data);

   EXPECT_EQ(data.m_iImage, wait_answer("foo.lnk"));

   EXPECT_TRUE(data.m_key.m_strPath.is_empty()) << data.m_key.m_strPath.c_str();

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


namespace
{


   // The name the shell's folder gives the item, as the item route names it.
   std::string shell_display_name(const std::wstring & wstrPath)
   {

      PIDLIST_ABSOLUTE pidl = nullptr;

      IShellFolder * pshellfolder = nullptr;

      PCUITEMID_CHILD pidlChild = nullptr;

      std::string strName;

      STRRET strret{};

      wchar_t * pwszName = nullptr;

      if (SUCCEEDED(::SHParseDisplayName(wstrPath.c_str(), nullptr, &pidl, 0, nullptr))
         && SUCCEEDED(::SHBindToParent(pidl, IID_IShellFolder, (void **) &pshellfolder, &pidlChild))
         && SUCCEEDED(pshellfolder->GetDisplayNameOf(pidlChild, SHGDN_NORMAL, &strret))
         && SUCCEEDED(::StrRetToStrW(&strret, pidlChild, &pwszName)))
      {

         strName = ::string(pwszName).c_str();

         ::CoTaskMemFree(pwszName);

      }

      if (pshellfolder)
      {

         pshellfolder->Release();

      }

      ::CoTaskMemFree(pidl);

      return strName;

   }


} // namespace


TEST_F(Win32Shell, ADriveLetterAloneIsADriveRootAndWithASeparatorAnItem)
{

   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   m_pshell->reset_image_lists();

   const std::string strName = shell_display_name(L"C:\\");

   ASSERT_FALSE(strName.empty());

   struct case_t { const char * m_pszPath; bool m_bDriveRoot; };

   const case_t cases[] = { { "C:", true }, { "C:\\", false } };

   for (const auto & c : cases)
   {

      ::windowing_win32::shell::thread_data data;

      data.m_key.m_strPath = c.m_pszPath;

      debugger_capture capture;

      EXPECT_TRUE(m_pshell->fetch_image(&data)) << c.m_pszPath;

      const auto strOutput = capture.finish();

      EXPECT_GE(data.m_iImage, 0) << c.m_pszPath;

      // The item route names the item it binds to the debugger; the drive root asks the
      // shell for the drive's icon location alone.
      EXPECT_EQ(strOutput.find(strName) != std::string::npos, !c.m_bDriveRoot) << c.m_pszPath << " wrote \"" << strOutput << "\"";

   }

}


TEST_F(Win32Shell, AMissingIconFileLeavesAnEmptyPictureAtEverySize)
{

   ::windowing_win32::shell::thread_data data;

   m_pshell->reset_image_lists();

   m_pshell->set_image_ico(path_of("absent.ico").c_str(), &data);

   ASSERT_GE(data.m_iImage, 0);

   for (int iSize : { 16, 24, 32, 48, 256 })
   {

      auto pimage = image_at(data.m_iImage, iSize);

      ASSERT_TRUE(pimage) << "a picture is stored at " << iSize;

      EXPECT_EQ(opaque_pixels(pimage), 0) << iSize;

   }

}


TEST_F(Win32Shell, TheExtractionLoopAsksSmallIconsInTheHighWordAndLargeOnesInTheLow)
{

   struct case_t { int iSize; unsigned int uArgument; };

   const case_t cases[] = { { 16, 0x00100000u }, { 8, 0x00080000u }, { 24, 24u }, { 48, 48u }, { 256, 256u } };

   for (auto & c : cases)
   {

      EXPECT_EQ(::windowing_win32::shell_extract_size_argument(c.iSize), c.uArgument) << c.iSize;

   }

   // The system list of each size: small up to 16, large up to 32, extra large up to 48.
   struct list_case_t { int iSize; int iList; };

   const list_case_t listcases[] = { { 16, 0 }, { 17, 1 }, { 32, 1 }, { 33, 2 }, { 48, 2 }, { 49, 3 }, { 256, 3 } };

   for (auto & c : listcases)
   {

      EXPECT_EQ(::windowing_win32::shell_image_list_for_size(c.iSize), c.iList) << c.iSize;

   }

}


namespace
{


   // The shell's own extract-icon handler of a file, as a folder gives it.
   class file_icon_handler
   {
   public:


      IShellFolder * m_pshellfolder = nullptr;
      PIDLIST_ABSOLUTE m_pidl = nullptr;
      PCUITEMID_CHILD m_pidlChild = nullptr;
      IExtractIconW * m_pextracticon = nullptr;


      explicit file_icon_handler(const std::string & strPath)
      {

         std::wstring wstrPath(strPath.begin(), strPath.end());

         if (FAILED(::SHParseDisplayName(wstrPath.c_str(), nullptr, &m_pidl, 0, nullptr))
            || FAILED(::SHBindToParent(m_pidl, IID_IShellFolder, (void **) &m_pshellfolder, &m_pidlChild))
            || FAILED(m_pshellfolder->GetUIObjectOf(nullptr, 1, &m_pidlChild, IID_IExtractIconW, nullptr, (void **) &m_pextracticon)))
         {

            m_pextracticon = nullptr;

         }

      }


      ~file_icon_handler()
      {

         if (m_pextracticon) m_pextracticon->Release();

         if (m_pshellfolder) m_pshellfolder->Release();

         ::CoTaskMemFree(m_pidl);

      }


   };


} // namespace


TEST_F(Win32Shell, TheExtractionLoopFillsEverySizeFromTheShellsOwnHandler)
{

   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   const auto strPath = path_of("handled.txt");

   std::ofstream(strPath) << "text";

   file_icon_handler handler(strPath);

   ASSERT_TRUE(handler.m_pextracticon) << "the folder gives its extract-icon handler";

   wchar_t wszLocation[1560] = {};

   int iIndex = 0;

   UINT uFlags = 0;

   ASSERT_TRUE(SUCCEEDED(handler.m_pextracticon->GetIconLocation(0, wszLocation, 1560, &iIndex, &uFlags)));

   m_pshell->reset_image_lists();

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strPath = "extracted";

   data.m_key.m_iIcon = iIndex;

   data.m_iImage = m_pshell->reserve_image(data.m_key);

   m_pshell->extract_icon_sizes(handler.m_pextracticon, wszLocation, &data);

   for (int iSize : { 16, 24, 32, 48 })
   {

      auto pimage = image_at(data.m_iImage, iSize);

      ASSERT_TRUE(pimage) << iSize;

      EXPECT_GT(opaque_pixels(pimage), 0) << iSize;

      // The same icon at the same index of the tinted list, covered with the tint.
      auto pimageTinted = m_pshell->tinted_image_list(iSize)->get_image(data.m_iImage);

      ASSERT_TRUE(pimageTinted) << iSize;

      EXPECT_GT(opaque_pixels(pimageTinted), 0) << iSize;

      EXPECT_FALSE(same_pixels(pimage, pimageTinted)) << iSize;

   }

}


TEST_F(Win32Shell, AFileWithoutASystemIndexTakesItsIconFromTheHandlersLocation)
{

   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   const auto strPath = path_of("located.txt");

   std::ofstream(strPath) << "text";

   file_icon_handler handler(strPath);

   ASSERT_TRUE(handler.m_pshellfolder);

   m_pshell->reset_image_lists();

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strPath = strPath.c_str();

   data.m_key.m_iIcon = 0;

   m_pshell->get_image_by_icon_handler(handler.m_pshellfolder, handler.m_pidlChild, strPath.c_str(), &data);

   ASSERT_GE(data.m_iImage, 0) << "keyed as " << data.m_key.m_strPath.c_str();

   for (int iSize : { 16, 32 })
   {

      auto pimage = image_at(data.m_iImage, iSize);

      ASSERT_TRUE(pimage) << iSize;

      EXPECT_GT(opaque_pixels(pimage), 0) << iSize;

   }

   wchar_t wszLocation[1560] = {};

   int iIndex = 0;

   UINT uFlags = 0;

   ASSERT_TRUE(handler.m_pextracticon && SUCCEEDED(handler.m_pextracticon->GetIconLocation(0, wszLocation, 1560, &iIndex, &uFlags)));

   EXPECT_STREQ(data.m_key.m_strPath.c_str(), ::string(wszLocation).c_str()) << "keyed by the handler's location";

   EXPECT_EQ(data.m_key.m_iIcon, iIndex);

}


TEST_F(Win32Shell, AThemesIconFileIsLoadedOnceForItsExtension)
{

   const std::string strTheme = "shell78dark";

   auto pathConfig = std::filesystem::path(((::string) m_papplication->get_directory_system()->config()).c_str()) / "shell" / "app_theme" / strTheme;

   std::filesystem::create_directories(pathConfig);

   const auto bytes = ::icon_file_test::icon_file({ 16, 32, 48 });

   std::ofstream(pathConfig / "txt.ico", std::ios::binary).write((const char *) bytes.data(), (std::streamsize) bytes.size());

   m_pshell->reset_image_lists();

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strIconTheme = strTheme.c_str();

   EXPECT_TRUE(m_pshell->get_image_by_theme(path_of("letter.txt").c_str(), &data));

   const int iImage = data.m_iImage;

   ASSERT_GE(iImage, 0);

   EXPECT_STREQ(data.m_key.m_strPath.c_str(), (strTheme + "foo.txt").c_str());

   EXPECT_EQ(data.m_key.m_iIcon, 0) << "a themed key has icon number 0";

   for (int iSize : { 16, 32, 48 })
   {

      EXPECT_GT(opaque_pixels(image_at(iImage, iSize)), 0) << iSize;

   }

   ::windowing_win32::shell::thread_data dataAgain;

   dataAgain.m_key.m_strIconTheme = strTheme.c_str();

   EXPECT_TRUE(m_pshell->get_image_by_theme(path_of("other.txt").c_str(), &dataAgain));

   EXPECT_EQ(dataAgain.m_iImage, iImage) << "the themed key is found";

   ::windowing_win32::shell::thread_data dataNone;

   dataNone.m_key.m_strIconTheme = strTheme.c_str();

   dataNone.m_key.m_strExtension = "csv";

   EXPECT_FALSE(m_pshell->get_image_by_theme(path_of("sheet.csv").c_str(), &dataNone)) << "no icon file for the extension";

   EXPECT_TRUE(dataNone.m_key.m_strPath.is_empty() && dataNone.m_key.m_strExtension == "csv") << "the request keeps its own key";

   std::filesystem::remove_all(pathConfig);

}


namespace
{


   // A top-down 32-bit section of one colour.
   HBITMAP solid_section(int iSize, unsigned int uColour)
   {

      BITMAPINFO info{};

      info.bmiHeader.biSize = sizeof(info.bmiHeader);

      info.bmiHeader.biWidth = iSize;

      info.bmiHeader.biHeight = -iSize;

      info.bmiHeader.biPlanes = 1;

      info.bmiHeader.biBitCount = 32;

      void * pbits = nullptr;

      auto hbitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pbits, nullptr, 0);

      std::fill((unsigned int *) pbits, (unsigned int *) pbits + iSize * iSize, uColour);

      return hbitmap;

   }


} // namespace


TEST_F(Win32Shell, SizesWithoutAThumbnailReuseTheNextLargerOneAndNoneAtAllLeavesNoIndex)
{

   m_pshell->reset_image_lists();

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strPath = "picture.png";

   std::vector < int > iaAsked;

   const bool bStored = m_pshell->store_thumbnails(&data, [&](int iSize) -> HBITMAP
   {

      iaAsked.push_back(iSize);

      return iSize == 256 ? solid_section(iSize, 0xFF0000FFu) : iSize == 48 ? solid_section(iSize, 0xFFFF0000u) : nullptr;

   });

   ASSERT_TRUE(bStored);

   EXPECT_EQ(iaAsked, (std::vector < int >{ 256, 48, 32, 24, 16 })) << "from the last size to the first";

   struct case_t { int iSize; unsigned int uColour; };

   const case_t cases[] = { { 256, 0xFF0000FFu }, { 48, 0xFFFF0000u }, { 32, 0xFFFF0000u }, { 24, 0xFFFF0000u }, { 16, 0xFFFF0000u } };

   for (auto & c : cases)
   {

      auto pimage = image_at(data.m_iImage, c.iSize);

      ASSERT_TRUE(pimage) << c.iSize;

      pimage->map();

      EXPECT_EQ(*pimage->pixel_address(c.iSize / 2, c.iSize / 2) & 0xFFFFFF, c.uColour & 0xFFFFFF) << c.iSize;

   }

   ::windowing_win32::shell::thread_data dataNone;

   dataNone.m_key.m_strPath = "nothing.png";

   EXPECT_FALSE(m_pshell->store_thumbnails(&dataNone, [](int) -> HBITMAP { return nullptr; }));

   EXPECT_LT(dataNone.m_iImage, 0);

   EXPECT_FALSE(m_pshell->find_image(&dataNone)) << "no index stays reserved and empty";

}


TEST_F(Win32Shell, APictureTheShellHasNoThumbnailForIsLoadedAsItIs)
{

   // Wine's shell folders give no thumbnail handler factory: the portable loader answers.
   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   const auto strPath = path_of("thumb.bmp");

   // A 2 x 2 green 24-bit BMP.
   const unsigned char bmp[] =
   {
      'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,
      40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0,
   };

   std::ofstream(strPath, std::ios::binary).write((const char *) bmp, sizeof(bmp));

   m_pshell->reset_image_lists();

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strPath = strPath.c_str();

   EXPECT_FALSE(m_pshell->get_shell_thumbnail(&data));

   EXPECT_TRUE(m_pshell->load_image_file_icon(&data));

   ASSERT_GE(data.m_iImage, 0);

   auto pimage = image_at(data.m_iImage, 32);

   ASSERT_TRUE(pimage);

   pimage->map();

   EXPECT_EQ(*pimage->pixel_address(16, 16) & 0xFFFFFF, 0x00FF00u);

}


TEST_F(Win32Shell, BothPathFormsAskTheIconOfThePathAsGiven)
{

   const std::string strPath = path_of("both.txt");

   int iKind = 0;

   const int iImage = wait_answer(strPath);

   ASSERT_GE(iImage, 0);

   EXPECT_EQ(m_pshell->get_image_by_path(5, ::string(strPath.c_str())), iImage);

   EXPECT_EQ(m_pshell->get_image_by_path(5, ::wstring(strPath.c_str(), (long long) strPath.size())), iImage);

   EXPECT_EQ(m_pshell->get_file_image(strPath.c_str(), iKind, 0), iImage);

}


TEST_F(Win32Shell, AKnownFolderIconTextIsAModuleAndANumberOrTheNextCasesDecide)
{

   struct case_t { const char * pszIcon; bool bParts; const char * pszModule; int iIcon; };

   const case_t cases[] =
   {
      { "%SystemRoot%\\system32\\imageres.dll,-183", true, "%SystemRoot%\\system32\\imageres.dll", -183 },
      { "shell32.dll,4", true, "shell32.dll", 4 },
      { "shell32.dll", false, "", 0 },
      { "a.dll,1,2", false, "", 0 },
      { "a.dll,,2", false, "", 0 },
      { "", false, "", 0 },
   };

   for (auto & c : cases)
   {

      ::string strModule;

      int iIcon = 0;

      EXPECT_EQ(::windowing_win32::shell_known_folder_icon(c.pszIcon, strModule, iIcon), c.bParts) << c.pszIcon;

      if (c.bParts)
      {

         EXPECT_STREQ(strModule.c_str(), c.pszModule);

         EXPECT_EQ(iIcon, c.iIcon) << c.pszIcon;

      }

   }

   // Wine's known-folder definitions carry no icon text: each scheme goes on to the drive-root
   // and item cases, and so does a path inside a known folder or an unknown scheme.
   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   m_pshell->reset_image_lists();

   for (auto pszPath : { "desktop://", "DOCUMENT://", "download://", "desktop://x", "desk://" })
   {

      ::windowing_win32::shell::thread_data data;

      ASSERT_TRUE(data.m_pknownfoldermanager) << "the known-folder manager is made for the thread";

      data.m_key.m_strPath = pszPath;

      data.m_key.m_iIcon = 0;

      EXPECT_FALSE(m_pshell->get_known_folder_image(&data)) << pszPath;

      EXPECT_STREQ(data.m_key.m_strPath.c_str(), pszPath) << "left for the next cases";

      EXPECT_EQ(data.m_key.m_iIcon, 0) << pszPath;

   }

   // Without a known-folder manager no scheme is asked.
   {

      ::windowing_win32::shell::thread_data data;

      data.m_pknownfoldermanager->Release();

      data.m_pknownfoldermanager = nullptr;

      data.m_key.m_strPath = "desktop://";

      EXPECT_FALSE(m_pshell->get_known_folder_image(&data));

   }

   // The thread's record lets its known-folder manager go when it ends.
   IKnownFolderManager * pmanager = nullptr;

   {

      ::windowing_win32::shell::thread_data data;

      pmanager = data.m_pknownfoldermanager;

      ASSERT_TRUE(pmanager);

      pmanager->AddRef();

   }

   EXPECT_EQ(pmanager->Release(), 0u);

}


TEST_F(Win32Shell, AnAuraFileIsReadForItsPromptAndGetsNoImage)
{

   const auto strPath = path_of("note.Aura");

   std::ofstream(strPath, std::ios::binary) << "zv8prompt\r\n\t open the wall \r\n";

   EXPECT_STREQ(m_pshell->read_aura_file(strPath.c_str()).c_str(), "open the wall");

   // After a reset the worker registers the scheme icons in the new lists: it is ended first,
   // so that the count is this thread's fetch alone.
   stop_worker();

   ASSERT_FALSE(m_pshell->has_running_thread());

   m_pshell->reset_image_lists();

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strPath = strPath.c_str();

   EXPECT_FALSE(m_pshell->fetch_image(&data));

   EXPECT_EQ(data.m_iImage, SHELL_NOT_YET);

   EXPECT_EQ(m_pshell->image_list(16)->get_image_count(), 0) << "nothing reserved";

}


TEST_F(Win32Shell, AnIconFileIsLoadedIntoEverySizeAtItsIndex)
{

   const auto strIcon = path_of("loaded.ico");

   const auto bytes = ::icon_file_test::icon_file({ 16, 32, 48 });

   std::ofstream(strIcon, std::ios::binary).write((const char *) bytes.data(), (std::streamsize) bytes.size());

   m_pshell->reset_image_lists();

   ::user::shell::image_key key;

   key.m_strPath = "loaded";

   const int iImage = m_pshell->reserve_image(key);

   ASSERT_GE(iImage, 0);

   m_pshell->load_icon_file(iImage, ::file::path(strIcon.c_str()));

   for (int iSize : { 16, 32, 48 })
   {

      auto pimage = image_at(iImage, iSize);

      ASSERT_TRUE(pimage) << iSize;

      pimage->map();

      EXPECT_EQ(*pimage->pixel_address(iSize * 3 / 4, iSize / 2) & 0xFFFFFF, 0xFF0000u) << iSize;

   }

   // A handler location that is an icon file is keyed by that file alone, at number 0.
   ::windowing_win32::shell::thread_data data;

   data.m_key.m_iIcon = 7;

   data.m_iImage = -1;

   const std::wstring wstrIcon(strIcon.begin(), strIcon.end());

   m_pshell->use_icon_location(path_of("typed.txt").c_str(), true, wstrIcon.c_str(), strIcon.c_str(), 0, nullptr, &data);

   EXPECT_STREQ(data.m_key.m_strPath.c_str(), strIcon.c_str());

   EXPECT_EQ(data.m_key.m_iIcon, 0);

   ASSERT_GE(data.m_iImage, 0);

   auto pimageLocated = image_at(data.m_iImage, 32);

   ASSERT_TRUE(pimageLocated);

   pimageLocated->map();

   EXPECT_EQ(*pimageLocated->pixel_address(24, 16) & 0xFFFFFF, 0xFF0000u);

}


TEST_F(Win32Shell, AShortcutWithAnExistingIconFileShowsThatFile)
{

   const auto strIcon = path_of("wall.ico");

   const auto bytes = ::icon_file_test::icon_file({ 16, 32, 48 });

   std::ofstream(strIcon, std::ios::binary).write((const char *) bytes.data(), (std::streamsize) bytes.size());

   std::ofstream(path_of("plan.txt")) << "text";

   write_shortcut(path_of("plan.lnk"), path_of("plan.txt"), strIcon);

   const int iImage = wait_answer(path_of("plan.lnk"));

   ASSERT_GE(iImage, 0);

   EXPECT_NE(wait_answer(path_of("other.txt")), iImage) << "not the target's type icon";

   for (int iSize : { 16, 32, 48 })
   {

      auto pimage = image_at(iImage, iSize);

      ASSERT_TRUE(pimage) << iSize;

      pimage->map();

      // The icon file's right half is red, its left half transparent.
      EXPECT_EQ(*pimage->pixel_address(iSize * 3 / 4, iSize / 2) & 0xFFFFFF, 0xFF0000u) << iSize;

      EXPECT_EQ(*pimage->pixel_address(iSize / 4, iSize / 2) >> 24, 0u) << iSize;

   }

}


TEST_F(Win32Shell, AHandlerLocationOfAStarGivesTheIconOfTheIncomingPathsExtension)
{

   // Wine's handlers always name a file, so the answer "*" is given as a handler gives it:
   // no icon number, the incoming path's extension, no path.
   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   m_pshell->reset_image_lists();

   const int iText = wait_answer("foo.txt");

   ASSERT_GE(iText, 0);

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_iIcon = (int) 0x80000000;

   data.m_key.m_strExtension = "txt";

   data.m_iImage = -1;

   m_pshell->use_icon_location(path_of("starred.txt").c_str(), true, L"*", ::string(), 0, nullptr, &data);

   ASSERT_GE(data.m_iImage, 0);

   EXPECT_TRUE(data.m_key.m_strPath.is_empty());

   for (int iSize : { 16, 32 })
   {

      auto pimage = image_at(data.m_iImage, iSize);

      auto pimageText = image_at(iText, iSize);

      ASSERT_TRUE(pimage && pimageText) << iSize;

      EXPECT_GT(opaque_pixels(pimage), 0) << iSize;

      EXPECT_TRUE(same_pixels(pimage, pimageText)) << "the .txt icon at " << iSize;

   }

}



namespace
{


   // Handlers a folder of another program may give and Wine's folders do not: an image
   // extractor, and an icon handler whose icons are made rather than named by a file. Each
   // writes down what it is asked and counts the references it is handed out with; the test
   // owns them, so none is freed at zero.
   class recorded_image_extractor :
      public IExtractImage
   {
   public:


      std::wstring m_wstrAnswer = L"*";
      std::vector < std::string > m_straAsked;
      ULONG m_cReference = 1;


      HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void ** ppv) override
      {

         if (riid == IID_IUnknown || riid == IID_IExtractImage) { *ppv = this; return S_OK; }

         *ppv = nullptr;

         return E_NOINTERFACE;

      }


      ULONG STDMETHODCALLTYPE AddRef() override { return ++m_cReference; }
      ULONG STDMETHODCALLTYPE Release() override { return --m_cReference; }


      HRESULT STDMETHODCALLTYPE GetLocation(LPWSTR pwszPath, DWORD cch, DWORD *, const SIZE * psize, DWORD dwDepth, DWORD *) override
      {

         m_straAsked.push_back(std::to_string(cch) + " " + std::to_string(psize->cx) + "x" + std::to_string(psize->cy) + " " + std::to_string(dwDepth));

         ::wcscpy(pwszPath, m_wstrAnswer.c_str());

         return S_OK;

      }


      HRESULT STDMETHODCALLTYPE Extract(HBITMAP *) override { return E_NOTIMPL; }


   };


   class made_icon_handler :
      public IExtractIconW
   {
   public:


      // The size argument that is refused, as the loop hands it over.
      UINT m_uRefused = 24;
      std::vector < UINT > m_uaAsked;
      ULONG m_cReference = 1;
      // A failing handler may still leave a handle behind: it must not be taken.
      HICON m_hiconLeft = nullptr;


      ~made_icon_handler() { if (m_hiconLeft) ::DestroyIcon(m_hiconLeft); }


      HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void ** ppv) override
      {

         if (riid == IID_IUnknown || riid == IID_IExtractIconW) { *ppv = this; return S_OK; }

         *ppv = nullptr;

         return E_NOINTERFACE;

      }


      ULONG STDMETHODCALLTYPE AddRef() override { return ++m_cReference; }
      ULONG STDMETHODCALLTYPE Release() override { return --m_cReference; }


      HRESULT STDMETHODCALLTYPE GetIconLocation(UINT, LPWSTR pwszIconFile, UINT, int * piIndex, UINT * puFlags) override
      {

         ::wcscpy(pwszIconFile, L"made");

         *piIndex = 0;

         *puFlags = GIL_NOTFILENAME;

         return S_OK;

      }


      HRESULT STDMETHODCALLTYPE Extract(LPCWSTR, UINT, HICON * phiconLarge, HICON * phiconSmall, UINT uSize) override
      {

         m_uaAsked.push_back(uSize);

         auto hicon = ::CopyIcon(::LoadIconW(nullptr, (LPCWSTR) IDI_APPLICATION));

         *(phiconLarge ? phiconLarge : phiconSmall) = hicon;

         if (uSize == m_uRefused)
         {

            m_hiconLeft = hicon;

            return E_FAIL;

         }

         return S_OK;

      }


   };


   class handing_folder :
      public IShellFolder
   {
   public:


      IExtractImage * m_pextractimage = nullptr;
      IExtractIconW * m_pextracticon = nullptr;
      std::vector < std::string > m_straAsked;


      HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void ** ppv) override
      {

         if (riid == IID_IUnknown || riid == IID_IShellFolder) { *ppv = this; return S_OK; }

         *ppv = nullptr;

         return E_NOINTERFACE;

      }


      ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
      ULONG STDMETHODCALLTYPE Release() override { return 1; }
      HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx *, LPWSTR, ULONG *, PIDLIST_RELATIVE *, ULONG *) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList **) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE BindToObject(PCUIDLIST_RELATIVE, IBindCtx *, REFIID, void **) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE BindToStorage(PCUIDLIST_RELATIVE, IBindCtx *, REFIID, void **) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, PCUIDLIST_RELATIVE, PCUIDLIST_RELATIVE) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void **) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, PCUITEMID_CHILD_ARRAY, SFGAOF *) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE GetDisplayNameOf(PCUITEMID_CHILD, SHGDNF, STRRET *) override { return E_NOTIMPL; }
      HRESULT STDMETHODCALLTYPE SetNameOf(HWND, PCUITEMID_CHILD, LPCWSTR, SHGDNF, PITEMID_CHILD *) override { return E_NOTIMPL; }


      HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT cidl, PCUITEMID_CHILD_ARRAY, REFIID riid, UINT *, void ** ppv) override
      {

         const bool bImage = riid == IID_IExtractImage;

         m_straAsked.push_back(std::string(bImage ? "image " : riid == IID_IExtractIconW ? "icon " : "other ") + std::to_string(cidl));

         IUnknown * p = bImage ? (IUnknown *) m_pextractimage : riid == IID_IExtractIconW ? (IUnknown *) m_pextracticon : nullptr;

         if (p)
         {

            p->AddRef();

         }

         *ppv = p;

         return p ? S_OK : E_NOINTERFACE;

      }


   };


} // namespace


TEST_F(Win32Shell, AnImageExtractorIsAskedForTheOneItemAt48PixelsOf32BitsAndItsStarGivesTheExtensionsIcon)
{

   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   m_pshell->reset_image_lists();

   recorded_image_extractor extractor;

   made_icon_handler handler;

   handing_folder folder;

   folder.m_pextractimage = &extractor;

   folder.m_pextracticon = &handler;

   const auto strPath = path_of("picture.png");

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strPath = strPath.c_str();

   data.m_key.m_iIcon = 0;

   m_pshell->get_image_by_icon_handler(&folder, nullptr, strPath.c_str(), &data);

   EXPECT_EQ(folder.m_straAsked, (std::vector < std::string > { "image 1" })) << "no icon handler once an extractor answers";

   EXPECT_EQ(extractor.m_straAsked, (std::vector < std::string > { "1560 48x48 32" }));

   EXPECT_TRUE(data.m_key.m_strPath.is_empty());

   EXPECT_STREQ(data.m_key.m_strExtension.c_str(), "png");

   EXPECT_GE(data.m_iImage, 0) << "the icon of the extension";

   EXPECT_EQ(extractor.m_cReference, 1u) << "let go of";

   // Without an extractor the icon handler is asked, and let go of too.
   folder.m_pextractimage = nullptr;

   folder.m_straAsked.clear();

   ::windowing_win32::shell::thread_data dataIcon;

   dataIcon.m_key.m_strPath = strPath.c_str();

   dataIcon.m_key.m_iIcon = 0;

   m_pshell->get_image_by_icon_handler(&folder, nullptr, strPath.c_str(), &dataIcon);

   EXPECT_EQ(folder.m_straAsked, (std::vector < std::string > { "image 1", "icon 1" }));

   EXPECT_GE(dataIcon.m_iImage, 0);

   EXPECT_FALSE(handler.m_uaAsked.empty()) << "its icons extracted";

   EXPECT_EQ(handler.m_cReference, 1u) << "let go of";

}


TEST_F(Win32Shell, AnIconHandlerThatNamesNoFileHasEverySizeExtractedOnceAndARefusedSizeStaysEmpty)
{

   ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

   m_pshell->reset_image_lists();

   made_icon_handler handler;

   ::windowing_win32::shell::thread_data data;

   data.m_key.m_strPath = "made";

   data.m_key.m_iIcon = 0;

   data.m_iImage = -1;

   m_pshell->use_icon_location("made.bin", true, L"made", "made", GIL_NOTFILENAME, &handler, &data);

   EXPECT_EQ(handler.m_uaAsked, (std::vector < UINT > { 0x00100000u, 24u, 32u, 48u, 256u }));

   ASSERT_GE(data.m_iImage, 0);

   for (int iSize : { 16, 32, 48 })
   {

      auto pimage = image_at(data.m_iImage, iSize);

      ASSERT_TRUE(pimage) << iSize;

      EXPECT_GT(opaque_pixels(pimage), 0) << iSize;

   }

   auto pimageRefused = image_at(data.m_iImage, 24);

   ASSERT_TRUE(pimageRefused) << "the slot of every size is there";

   EXPECT_EQ(opaque_pixels(pimageRefused), 0) << "nothing drawn at the refused size";

   // The key is cached now: a second request extracts nothing.
   ::windowing_win32::shell::thread_data dataAgain;

   dataAgain.m_key = data.m_key;

   dataAgain.m_iImage = -1;

   m_pshell->use_icon_location("made.bin", true, L"made", "made", GIL_NOTFILENAME, &handler, &dataAgain);

   EXPECT_EQ(handler.m_uaAsked.size(), 5u);

   // Without a handler nothing can be extracted.
   ::windowing_win32::shell::thread_data dataNone;

   dataNone.m_key.m_strPath = "made elsewhere";

   dataNone.m_key.m_iIcon = 0;

   dataNone.m_iImage = -1;

   m_pshell->use_icon_location("made.bin", true, L"made", "made elsewhere", GIL_NOTFILENAME, nullptr, &dataNone);

   EXPECT_EQ(dataNone.m_iImage, -1);

}


TEST_F(Win32Shell, DeviceAndRawNamespacePathsTakeTheIconOfTheirExtension)
{

   const auto strPicture = path_of("raw.bmp");

   std::ofstream(strPicture) << "not a picture";

   for (const std::string & strPath : { std::string("\\\\.\\NUL"), std::string("\\\\.\\PhysicalDrive0"), std::string("\\\\.\\C:"), std::string("\\\\?\\C:\\windows"), "\\\\?\\" + strPicture })
   {

      EXPECT_GE(wait_answer(strPath), 0) << strPath;

   }

}
