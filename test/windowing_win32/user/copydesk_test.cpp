#include "../windowing/system_windowing_fixture.h"

#include "veru/base64/base64.h"
#include "veru/draw2d/graphics.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/memory/memory.h"
#include "veru/string_array/path_array.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_family.h"
#include "windowing_win32/user/copydesk.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


void imaging_wic_factory(::factory::factory * pfactory);


namespace
{


   // Counts the clipboard questions that reach the system.
   class clipboard_counting_copydesk :
      public ::windowing_win32::copydesk
   {
   public:


      int m_iPriorityQueries = 0;


      int get_priority_text_format() override
      {

         if (m_iPriorityTextFormat == -2)
         {

            m_iPriorityQueries++;

         }

         return ::windowing_win32::copydesk::get_priority_text_format();

      }


   };


   // The raw clipboard as another program sees it, through a window of its own.
   class clipboard_of_another_program
   {
   public:


      HWND m_hwnd = ::CreateWindowExW(0, L"STATIC", L"other program", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);


      ~clipboard_of_another_program() { ::DestroyWindow(m_hwnd); }


      bool open() { return ::OpenClipboard(m_hwnd); }


      void put(std::initializer_list < std::pair < unsigned int, std::vector < unsigned char > > > formata)
      {

         EXPECT_TRUE(open());

         ::EmptyClipboard();

         for (auto & format : formata)
         {

            HGLOBAL hglobal = ::GlobalAlloc(GMEM_MOVEABLE, format.second.size());

            ::memcpy(::GlobalLock(hglobal), format.second.data(), format.second.size());

            ::GlobalUnlock(hglobal);

            ::SetClipboardData(format.first, hglobal);

         }

         ::CloseClipboard();

      }


      void clear() { put({}); }


      // The bytes of the format, empty when absent.
      std::vector < unsigned char > bytes(unsigned int uFormat)
      {

         std::vector < unsigned char > bytes;

         EXPECT_TRUE(open());

         if (HANDLE h = ::GetClipboardData(uFormat))
         {

            auto p = (const unsigned char *) ::GlobalLock(h);

            bytes.assign(p, p + ::GlobalSize(h));

            ::GlobalUnlock(h);

         }

         ::CloseClipboard();

         return bytes;

      }


      std::wstring wide_text()
      {

         auto data = bytes(CF_UNICODETEXT);

         return data.empty() ? std::wstring() : std::wstring((const wchar_t *) data.data());

      }


      std::string ansi_text()
      {

         auto data = bytes(CF_TEXT);

         return data.empty() ? std::string() : std::string((const char *) data.data());

      }


      bool has(unsigned int uFormat) { return ::IsClipboardFormatAvailable(uFormat); }


   };


   std::vector < unsigned char > clipboard_wide_bytes(const std::wstring & wstr)
   {

      auto p = (const unsigned char *) wstr.c_str();

      return std::vector < unsigned char >(p, p + (wstr.size() + 1) * sizeof(wchar_t));

   }


   // A DROPFILES block of the names, each ended by a NUL, and one NUL more.
   std::vector < unsigned char > clipboard_hdrop_bytes(std::initializer_list < std::wstring > names)
   {

      DROPFILES dropfiles{};

      dropfiles.pFiles = sizeof(DROPFILES);

      dropfiles.fWide = TRUE;

      std::vector < unsigned char > bytes((const unsigned char *) &dropfiles, (const unsigned char *) &dropfiles + sizeof(dropfiles));

      std::wstring wstrNames;

      for (auto & wstr : names)
      {

         wstrNames += wstr;

         wstrNames.push_back(L'\0');

      }

      wstrNames.push_back(L'\0');

      auto p = (const unsigned char *) wstrNames.data();

      bytes.insert(bytes.end(), p, p + wstrNames.size() * sizeof(wchar_t));

      return bytes;

   }


   class Clipboard :
      public ::windowing_win32_test::system_windowing
   {
   public:


      clipboard_of_another_program m_raw;
      ::pointer < clipboard_counting_copydesk > m_pcopydesk;
      std::filesystem::path m_pathFolder = std::filesystem::temp_directory_path() / "clipboard_test";


      Clipboard()
      {

         // Images are made, encoded and decoded by the system's picture service; clipboard
         // lines are probed through its file services.
         imaging_wic_factory(m_psystem->m_pfactoryProcess);

         m_psystem->create_file_services();

         m_pcopydesk = ::pointer < clipboard_counting_copydesk >::adopt(new clipboard_counting_copydesk());

         m_pcopydesk->initialize(m_pwindowing.get());

         std::filesystem::create_directories(m_pathFolder);

         for (auto psz : { "one.txt", "two.txt" })
         {

            std::ofstream(m_pathFolder / psz) << psz;

         }

         m_raw.clear();

         pump();

      }


      ~Clipboard() override
      {

         m_raw.clear();

         m_pcopydesk->finalize();

         m_pcopydesk.release();

         std::error_code error;

         std::filesystem::remove_all(m_pathFolder, error);

      }


      // The change notices that wait for this thread.
      void pump()
      {

         MSG msg;

         for (int i = 0; i < 20; i++)
         {

            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {

               ::DispatchMessageW(&msg);

            }

            ::Sleep(5);

         }

      }


      std::string file(const char * pszName) { return (m_pathFolder / pszName).string(); }
      // The same as the framework writes a path.
      std::string framework_path(const std::string & str) { return ::file::path(str.c_str()).c_str(); }


   };


   std::string clipboard_text_of(const ::string & str) { return str.c_str(); }


} // namespace


TEST_F(Clipboard, AnEmptyFileListIsAHeaderAndOneNulWithEmptyTexts)
{

   ::file::path_array patha;

   ASSERT_TRUE(m_pcopydesk->_set_file_list(patha));

   auto bytes = m_raw.bytes(CF_HDROP);

   ASSERT_EQ(bytes.size(), 22u);

   DROPFILES dropfiles;

   ::memcpy(&dropfiles, bytes.data(), sizeof(dropfiles));

   EXPECT_EQ(dropfiles.pFiles, 20u);
   EXPECT_EQ(dropfiles.fWide, 1);
   EXPECT_EQ(dropfiles.fNC, 1);
   EXPECT_EQ(bytes[20] | bytes[21], 0);
   EXPECT_EQ(m_raw.wide_text(), L"");
   EXPECT_EQ(m_raw.ansi_text(), "");

}


TEST_F(Clipboard, TwoPathsAreBothTextFormatsOnTwoLinesAndTheFileList)
{

   ::file::path_array patha;

   patha.add(::file::path(file("one.txt").c_str()));

   patha.add(::file::path(file("two.txt").c_str()));

   ASSERT_TRUE(m_pcopydesk->_set_file_list(patha));

   const auto strJoined = framework_path(file("one.txt")) + "\r\n" + framework_path(file("two.txt"));

   EXPECT_EQ(m_raw.ansi_text(), strJoined);
   EXPECT_EQ(m_raw.wide_text(), std::wstring(strJoined.begin(), strJoined.end()));

   pump();

   ::file::path_array pathaRead;

   ASSERT_TRUE(m_pcopydesk->_get_file_list(pathaRead, nullptr));

   ASSERT_EQ(pathaRead.get_count(), 2);
   EXPECT_EQ(std::string(pathaRead[0].c_str()), framework_path(file("one.txt")));
   EXPECT_EQ(std::string(pathaRead[1].c_str()), framework_path(file("two.txt")));

}


TEST_F(Clipboard, TextNamingExistingFilesIsAlsoAFileListOtherTextIsNot)
{

   ASSERT_TRUE(m_pcopydesk->_set_plain_text("hello\r\nC:\\no-such-folder\\x.txt"));

   EXPECT_TRUE(m_raw.has(CF_UNICODETEXT));
   EXPECT_FALSE(m_raw.has(CF_HDROP));

   ASSERT_TRUE(m_pcopydesk->_set_plain_text((file("one.txt") + "\r\n" + file("two.txt")).c_str()));

   ASSERT_TRUE(m_raw.has(CF_HDROP));

   ASSERT_TRUE(m_raw.open());

   auto hdrop = (HDROP) ::GetClipboardData(CF_HDROP);

   ASSERT_EQ(::DragQueryFileW(hdrop, 0xFFFFFFFF, nullptr, 0), 2u);

   wchar_t wsz[MAX_PATH];

   ::DragQueryFileW(hdrop, 1, wsz, MAX_PATH);

   ::CloseClipboard();

   const auto strTwo = framework_path(file("two.txt"));

   EXPECT_EQ(std::wstring(wsz), std::wstring(strTwo.begin(), strTwo.end()));

}


TEST_F(Clipboard, EightBitTextIsWrittenInTheAnsiCodePage)
{

   ASSERT_TRUE(m_pcopydesk->_set_plain_text("caf\xC3\xA9"));

   EXPECT_EQ(m_raw.wide_text(), L"caf\u00e9");

   const char szExpected[] = { 'c', 'a', 'f', (char) (::GetACP() == 1252 ? 0xE9 : '?'), '\0' };

   EXPECT_EQ(m_raw.ansi_text(), szExpected) << "code page " << ::GetACP();

}


TEST_F(Clipboard, AnAddressIsPreferredToTextAndEmptyOrForeignClipboardsHaveNoText)
{

   const unsigned int uUrl = ::RegisterClipboardFormatW(L"UniformResourceLocatorW");

   m_raw.put({ { CF_UNICODETEXT, clipboard_wide_bytes(L"the page") }, { uUrl, clipboard_wide_bytes(L"https://example.test/page") } });

   pump();

   ::string str;

   ASSERT_TRUE(m_pcopydesk->_get_plain_text(str));

   EXPECT_EQ(clipboard_text_of(str), "https://example.test/page");

   m_raw.clear();

   pump();

   EXPECT_EQ(m_pcopydesk->get_priority_text_format(), 0);
   EXPECT_FALSE(m_pcopydesk->_get_plain_text(str));
   EXPECT_FALSE(m_pcopydesk->_has_plain_text());

   m_raw.put({ { ::RegisterClipboardFormatW(L"vestrel-test-other"), { 1, 2, 3 } } });

   pump();

   EXPECT_EQ(m_pcopydesk->get_priority_text_format(), -1);
   EXPECT_FALSE(m_pcopydesk->_get_plain_text(str));

}


// Another program's block need not end in a NUL: the text is the whole block and no byte past it.
TEST_F(Clipboard, TextWithoutATerminatingNulIsTheWholeBlockAndNothingPastIt)
{

   const unsigned int uUrl = ::RegisterClipboardFormatW(L"UniformResourceLocatorW");

   for (const int iUnits : { 1, 7, 4093 })
   {

      const std::wstring wstr((::size_t) iUnits, L'x');

      auto bytes = clipboard_wide_bytes(wstr);

      bytes.resize(bytes.size() - sizeof(wchar_t));

      m_raw.put({ { uUrl, bytes } });

      pump();

      ::string str;

      ASSERT_TRUE(m_pcopydesk->_get_plain_text(str)) << iUnits;

      EXPECT_EQ(clipboard_text_of(str), std::string((::size_t) iUnits, 'x')) << iUnits;

   }

}


TEST_F(Clipboard, AnswersAreCachedUntilAnotherProgramChangesTheClipboard)
{

   m_pcopydesk->m_iPriorityQueries = 0;

   EXPECT_FALSE(m_pcopydesk->_has_plain_text());
   EXPECT_FALSE(m_pcopydesk->_has_plain_text());
   EXPECT_FALSE(m_pcopydesk->_has_image());
   EXPECT_FALSE(m_pcopydesk->_has_file_list());

   EXPECT_EQ(m_pcopydesk->m_iPriorityQueries, 1);

   // Another program puts text and files; until its notice is handled the answers stay.
   m_raw.put({ { CF_UNICODETEXT, clipboard_wide_bytes(L"new") }, { CF_HDROP, clipboard_hdrop_bytes({ L"C:\\a", L"C:\\b" }) } });

   EXPECT_FALSE(m_pcopydesk->_has_plain_text());
   EXPECT_FALSE(m_pcopydesk->_has_file_list());
   EXPECT_EQ(m_pcopydesk->get_priority_text_format(), 0) << "the format found before the change is kept";
   EXPECT_EQ(m_pcopydesk->m_iPriorityQueries, 1);

   pump();

   EXPECT_TRUE(m_pcopydesk->_has_plain_text());
   EXPECT_TRUE(m_pcopydesk->_has_file_list());
   EXPECT_EQ(m_pcopydesk->get_file_count(), 2);
   EXPECT_EQ(m_pcopydesk->m_iPriorityQueries, 2);

}


TEST_F(Clipboard, AnImageKeepsItsSizeAndColours)
{

   auto pimage = m_psystem->image_context()->create_image({ 3, 2 }, nullptr, 0);

   ASSERT_TRUE(pimage);

   pimage->map();

   const unsigned int uaPixel[] = { 0xff102030, 0xff405060, 0xff708090, 0xffa0b0c0, 0xffd0e0f0, 0xff010203 };

   for (int i = 0; i < 6; i++)
   {

      ((unsigned int *) ((unsigned char *) pimage->m_pimage32 + pimage->m_iScan * (i / 3)))[i % 3] = uaPixel[i];

   }

   ASSERT_TRUE(m_pcopydesk->_set_image(pimage));

   pump();

   ASSERT_TRUE(m_pcopydesk->_has_image()) << "the system offers the bitmap converted from the DIB";

   auto pimageRead = m_psystem->image_context()->new_image();

   ASSERT_TRUE(m_pcopydesk->_get_image(pimageRead));

   ASSERT_EQ(pimageRead->m_size.cx, 3);
   ASSERT_EQ(pimageRead->m_size.cy, 2);

   pimageRead->map();

   for (int i = 0; i < 6; i++)
   {

      auto u = ((unsigned int *) ((unsigned char *) pimageRead->m_pimage32 + pimageRead->m_iScan * (i / 3)))[i % 3];

      EXPECT_EQ(u & 0xffffff, uaPixel[i] & 0xffffff) << "pixel " << i;
      EXPECT_EQ(u >> 24, 0xffu) << "visible: pixel " << i;

   }

}


TEST_F(Clipboard, APictureWithoutAlphaFromAnotherProgramReadsBackOpaque)
{

   // A 2 x 1 bottom-up 24-bit DIB, rows padded to four bytes: blue, then red.
   BITMAPINFOHEADER header{};

   header.biSize = sizeof(header);
   header.biWidth = 2;
   header.biHeight = 1;
   header.biPlanes = 1;
   header.biBitCount = 24;
   header.biCompression = BI_RGB;

   std::vector < unsigned char > bytes((const unsigned char *) &header, (const unsigned char *) &header + sizeof(header));

   for (unsigned char u : { 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00 })
   {

      bytes.push_back(u);

   }

   m_raw.put({ { CF_DIB, bytes } });

   pump();

   auto pimage = m_psystem->image_context()->new_image();

   ASSERT_TRUE(m_pcopydesk->_get_image(pimage));

   ASSERT_EQ(pimage->m_size.cx, 2);

   pimage->map();

   EXPECT_EQ(pimage->m_pimage32[0], 0xff0000ffu) << "blue, visible";
   EXPECT_EQ(pimage->m_pimage32[1], 0xffff0000u) << "red, visible";

}


TEST_F(Clipboard, ANameOutsideTheBasicPlaneComesBackAsFourByteUtf8)
{

   m_raw.put({ { CF_HDROP, clipboard_hdrop_bytes({ L"C:\\smile\U0001F600.txt" }) } });

   pump();

   ::file::path_array patha;

   ASSERT_TRUE(m_pcopydesk->_get_file_list(patha, nullptr));

   ASSERT_EQ(patha.get_count(), 1);

   EXPECT_EQ(std::string(patha[0].c_str()), framework_path("C:\\smile\xF0\x9F\x98\x80.txt"));
   EXPECT_NE(std::string(patha[0].c_str()).find("\xF0\x9F\x98\x80"), std::string::npos);

}


TEST_F(Clipboard, WhileAnotherThreadHoldsTheClipboardEveryOperationAnswersFalseAndNothingIsKept)
{

   m_raw.put({ { CF_UNICODETEXT, clipboard_wide_bytes(L"held") }, { CF_HDROP, clipboard_hdrop_bytes({ L"C:\\a" }) } });

   pump();

   ASSERT_EQ(m_pcopydesk->get_file_count(), 1);

   std::atomic < int > iStage = 0;

   std::thread thread([&]()
   {

      clipboard_of_another_program raw;

      if (raw.open())
      {

         iStage = 1;

         while (iStage == 1)
         {

            ::Sleep(2);

         }

         ::CloseClipboard();

      }

      iStage = 3;

   });

   while (iStage == 0)
   {

      ::Sleep(2);

   }

   ASSERT_EQ(iStage, 1) << "the other thread holds the clipboard";

   ::string str;

   ::file::path_array patha;

   EXPECT_FALSE(m_pcopydesk->_get_file_list(patha, nullptr)) << "files counted before, but the clipboard is busy";

   // Forgets the count, as a change notice would.
   m_pcopydesk->on_message_clipboard_update(nullptr);

   EXPECT_FALSE(m_pcopydesk->_set_plain_text("mine"));
   EXPECT_FALSE(m_pcopydesk->_get_plain_text(str));
   EXPECT_EQ(m_pcopydesk->get_file_count(), 0);
   EXPECT_FALSE(m_pcopydesk->_get_file_list(patha, nullptr));

   iStage = 2;

   thread.join();

   EXPECT_EQ(m_pcopydesk->get_file_count(), 1) << "a busy clipboard's count is not kept";

   ASSERT_TRUE(m_pcopydesk->_get_plain_text(str));

   EXPECT_EQ(clipboard_text_of(str), "held");

}


TEST_F(Clipboard, ThePublicOperationsRunOverTheSystemClipboard)
{

   ::file::path_array patha;

   for (auto psz : { "one.txt", "two.txt" })
   {

      patha.add(::file::path(file(psz).c_str()));

   }

   patha.add(::file::path("C:\\third.txt"));

   ASSERT_TRUE(m_pcopydesk->set_file_list(patha));

   pump();

   ::string str;

   ASSERT_TRUE(m_pcopydesk->get_plain_text(str, true));

   EXPECT_EQ(clipboard_text_of(str), framework_path(file("one.txt")) + "\r\n" + framework_path(file("two.txt")) + "\r\n" + framework_path("C:\\third.txt"));

   EXPECT_FALSE(m_pcopydesk->set_plain_text("", false));

   pump();

   EXPECT_TRUE(m_pcopydesk->has_file_list()) << "an empty copy left the clipboard alone";

   ASSERT_TRUE(m_pcopydesk->set_plain_text("", true));

   pump();

   EXPECT_FALSE(m_pcopydesk->has_file_list());

   EXPECT_TRUE(m_raw.has(CF_UNICODETEXT));

   EXPECT_EQ(m_raw.wide_text(), L"");

}


TEST_F(Clipboard, AnImageIsPastedAsThePngDataAddressOfItsPixels)
{

   auto pimage = m_psystem->image_context()->create_image({ 2, 1 }, nullptr, 0);

   pimage->map();

   pimage->m_pimage32[0] = 0xffff0000;

   pimage->m_pimage32[1] = 0xff0000ff;

   ASSERT_TRUE(m_pcopydesk->set_image(pimage));

   pump();

   ::string str;

   ASSERT_TRUE(m_pcopydesk->get_plain_text(str, false));

   const std::string strPrefix = "data:image/png;base64,";

   ASSERT_EQ(clipboard_text_of(str).substr(0, strPrefix.size()), strPrefix);

   EXPECT_EQ(clipboard_text_of(str).find_first_of("\r\n"), std::string::npos);

   ::memory memory;

   ASSERT_TRUE(::base64().decode_to_memory(memory, ::string(clipboard_text_of(str).substr(strPrefix.size()).c_str())));

   ASSERT_GT(memory.size(), 8);

   EXPECT_EQ(std::memcmp(memory.data(), "\x89PNG\r\n\x1a\n", 8), 0);

   auto pimageDecoded = m_psystem->image_context()->new_image();

   m_psystem->image_context()->_decode_image(pimageDecoded, memory);

   ASSERT_EQ(pimageDecoded->m_size.cx, 2);

   pimageDecoded->map();

   EXPECT_EQ(pimageDecoded->m_pimage32[0], 0xffff0000u);
   EXPECT_EQ(pimageDecoded->m_pimage32[1], 0xff0000ffu);

   EXPECT_FALSE(m_pcopydesk->get_plain_text(str, true)) << "text only: the image is not text";

}


// With only text on the clipboard the picture asked for is the text drawn in black on a
// transparent image just large enough for it; nothing measurable or too large gives none.
TEST_F(Clipboard, TextAloneIsDrawnIntoAnImageOfItsMeasuredSize)
{

   ASSERT_TRUE(m_pcopydesk->m_pfont) << "the service's font";

   ASSERT_TRUE(m_pcopydesk->m_pfont->m_pfontfamily);

   EXPECT_EQ(m_pcopydesk->m_pfont->m_pfontfamily->m_iKind, 3) << "the stock sans-serif family";

   EXPECT_EQ(m_pcopydesk->m_pfont->size_number(), 14.0);

   EXPECT_EQ(m_pcopydesk->m_pfont->m_eunitFontSize, ::write_text::e_unit_point);

   EXPECT_EQ(m_pcopydesk->m_pfont->m_iFontWeight, 400);

   // The stock sans-serif family (Arial) is not installed under Wine here: the face the
   // test machine has.
   m_pcopydesk->m_pfont->set_family_name("DejaVu Sans");

   ASSERT_TRUE(m_pcopydesk->set_plain_text("Hello"));

   pump();

   EXPECT_FALSE(m_pcopydesk->_has_image());

   EXPECT_TRUE(m_pcopydesk->has_image()) << "text counts as an image";

   ::pointer < ::image::image > pimage;

   ASSERT_TRUE(m_pcopydesk->get_image(pimage));

   ASSERT_TRUE(pimage);

   auto pimageMeasure = m_psystem->image_context()->create_image({ 1, 1 }, nullptr, 0);

   pimageMeasure->get_graphics()->set(m_pcopydesk->m_pfont.get());

   const auto size = pimageMeasure->get_graphics()->get_text_extent(::string("Hello"));

   EXPECT_EQ(pimage->m_size.cx, (int) std::ceil(size.cx));

   EXPECT_EQ(pimage->m_size.cy, (int) std::ceil(size.cy));

   ASSERT_GT(pimage->m_size.cx, 10);

   pimage->map();

   int iInk = 0;

   int iClear = 0;

   int iOther = 0;

   for (int i = 0; i < pimage->m_size.cx * pimage->m_size.cy; i++)
   {

      const auto u = pimage->m_pimage32[i];

      if (u == 0)
      {

         iClear++;

      }
      else if ((u & 0x00FFFFFF) == 0)
      {

         iInk++;

      }
      else
      {

         iOther++;

      }

   }

   EXPECT_GT(iInk, 20) << "black text";

   EXPECT_GT(iClear, iInk) << "transparent around it";

   EXPECT_EQ(iOther, 0) << "nothing but black at some alpha";

   EXPECT_EQ(pimage->m_pimage32[0], 0u) << "the top left corner is clear";

   ASSERT_TRUE(m_pcopydesk->set_plain_text("", true));

   pump();

   EXPECT_FALSE(m_pcopydesk->get_image(pimage)) << "nothing to measure";

   // A line of 40000 characters would be hundreds of thousands of pixels wide.
   ASSERT_TRUE(m_pcopydesk->set_plain_text(::string(std::string(40000, 'W').c_str())));

   pump();

   EXPECT_FALSE(m_pcopydesk->get_image(pimage)) << "refused above the picture limit";

}


// A picture the service cannot read, with text beside it, gives way to the text drawn.
TEST_F(Clipboard, AnUnreadablePictureGivesWayToTheTextBesideIt)
{

   m_pcopydesk->m_pfont->set_family_name("DejaVu Sans");

   // A bitmap header that announces no pixels.
   std::vector < unsigned char > bytesDib(sizeof(BITMAPINFOHEADER), 0);

   m_raw.put({ { CF_DIB, bytesDib }, { CF_UNICODETEXT, clipboard_wide_bytes(L"Hi") } });

   pump();

   ASSERT_TRUE(m_pcopydesk->_has_image());

   ::pointer < ::image::image > pimage;

   ASSERT_TRUE(m_pcopydesk->get_image(pimage));

   ASSERT_TRUE(pimage);

   EXPECT_GT(pimage->m_size.cx, 5) << "the text's width";

   pimage->map();

   EXPECT_EQ(pimage->m_pimage32[0], 0u) << "transparent around the text";

}
