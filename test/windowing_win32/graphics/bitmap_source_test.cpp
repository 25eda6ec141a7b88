#include "../../draw2d_gdiplus/gdiplus_test_support.h"

#include "veru/file/memory_map.h"
#include "veru/graphics/buffer_item.h"
#include "veru/image/image.h"
#include "veru/windowing/window.h"
#include "windowing_win32/graphics/buffer.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <aclapi.h>
#include <shlobj.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>


void node_windows_factory(::factory::factory * pfactory);
void windowing_win32_factory(::factory::factory * pfactory);


namespace
{


   std::wstring bitmap_source_file(const std::wstring & wstrName)
   {

      PWSTR pwsz = nullptr;

      ::SHGetKnownFolderPath(FOLDERID_ProgramData, 0, nullptr, &pwsz);

      std::wstring wstr = std::wstring(pwsz) + L"\\bitmap-source\\" + wstrName;

      ::CoTaskMemFree(pwsz);

      return wstr;

   }


   // The file's bytes from the offset, read with a reader of its own.
   std::vector < unsigned char > read_file_bytes(const std::wstring & wstrPath, long long iOffset, unsigned int uCount, long long * piFileSize = nullptr)
   {

      HANDLE hFile = ::CreateFileW(wstrPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);

      if (hFile == INVALID_HANDLE_VALUE)
      {

         return {};

      }

      LARGE_INTEGER li{};

      ::GetFileSizeEx(hFile, &li);

      if (piFileSize)
      {

         *piFileSize = li.QuadPart;

      }

      LARGE_INTEGER liOffset{};

      liOffset.QuadPart = iOffset;

      ::SetFilePointerEx(hFile, liOffset, nullptr, FILE_BEGIN);

      std::vector < unsigned char > bytes(uCount);

      DWORD dwRead = 0;

      ::ReadFile(hFile, bytes.data(), uCount, &dwRead, nullptr);

      ::CloseHandle(hFile);

      bytes.resize(dwRead);

      return bytes;

   }


   long long int64_at(const std::vector < unsigned char > & bytes, size_t iOffset)
   {

      unsigned long long u = 0;

      for (int i = 7; i >= 0; i--)
      {

         u = (u << 8) | bytes[iOffset + i];

      }

      return (long long) u;

   }


   struct BitmapSource :
      public ::testing::Test
   {

      ::draw2d_gdiplus_test::fixture m_fixture{ 8, 8 };
      ::pointer < ::windowing_win32::buffer > m_pbuffer;


      BitmapSource()
      {

         for (auto pfactory : { m_fixture.m_psystem->m_pfactoryProcess, ::process_platform->m_pfactoryProcess })
         {

            node_windows_factory(pfactory);

            windowing_win32_factory(pfactory);

         }

         m_pbuffer = ::pointer < ::windowing_win32::buffer >::adopt(new ::windowing_win32::buffer());

      }


   };


   // A picture whose every pixel tells where it is.
   std::vector < unsigned int > position_pixels(int iWidth, int iHeight)
   {

      std::vector < unsigned int > pixels((size_t) iWidth * iHeight);

      for (int y = 0; y < iHeight; y++)
      {

         for (int x = 0; x < iWidth; x++)
         {

            pixels[(size_t) y * iWidth + x] = 0xFF000000u | ((unsigned) (y & 0xFFF) << 12) | (unsigned) (x & 0xFFF);

         }

      }

      return pixels;

   }


} // namespace


TEST_F(BitmapSource, NoSourceAnswersEmptyAndTheSameNameOpensOnce)
{

   EXPECT_EQ(m_pbuffer->get_bitmap_source(), "");

   m_pbuffer->set_bitmap_source("t1");

   auto pmemorymap = m_pbuffer->m_pmemorymap.get();

   ASSERT_NE(pmemorymap, nullptr);

   m_pbuffer->set_bitmap_source("t1");

   EXPECT_EQ(m_pbuffer->m_pmemorymap.get(), pmemorymap) << "the same name keeps the open mapping";

   EXPECT_EQ(m_pbuffer->get_bitmap_source(), "t1");

   m_pbuffer->close_bitmap_source();

   EXPECT_EQ(m_pbuffer->get_bitmap_source(), "");

   EXPECT_FALSE(m_pbuffer->m_pmemorymap);

}


TEST_F(BitmapSource, PublishedFrameHasHeaderAndPixelsAtFixedPlaces)
{

   // The reader from the Linux side runs this test under a name of its own.
   const char * pszName = std::getenv("VESTREL_BITMAP_SOURCE_NAME");

   const std::string strName = pszName && *pszName ? pszName : "t1";

   const std::wstring wstrName(strName.begin(), strName.end());

   m_pbuffer->set_bitmap_source(strName.c_str());

   auto pixels = position_pixels(1920, 1080);

   ::graphics::pixel_block block{ 1920, 1080, 1920 * 4, pixels.data() };

   ASSERT_TRUE(m_pbuffer->update_bitmap_source(block));

   m_pbuffer->close_bitmap_source();

   long long iFileSize = 0;

   auto header = read_file_bytes(bitmap_source_file(wstrName), 0, 24, &iFileSize);

   ASSERT_EQ(header.size(), 24u);

   EXPECT_EQ(iFileSize, 134217728);
   EXPECT_EQ(int64_at(header, 0), 1920);
   EXPECT_EQ(int64_at(header, 8), 1080);
   EXPECT_EQ(int64_at(header, 16), 7680);

   auto bytes = read_file_bytes(bitmap_source_file(wstrName), 24, 8294400);

   ASSERT_EQ(bytes.size(), 8294400u);

   EXPECT_EQ(std::memcmp(bytes.data(), pixels.data(), bytes.size()), 0);

}


TEST_F(BitmapSource, ScanLinesAreCopiedByTheSourceStride)
{

   m_pbuffer->set_bitmap_source("t-stride");

   // Two pixels per line, three lines, each line padded to four pixels.
   const unsigned int auPixels[] = { 1, 2, 0xDEAD, 0xDEAD, 3, 4, 0xDEAD, 0xDEAD, 5, 6, 0xDEAD, 0xDEAD };

   ASSERT_TRUE(m_pbuffer->update_bitmap_source({ 2, 3, 16, auPixels }));

   m_pbuffer->close_bitmap_source();

   auto bytes = read_file_bytes(bitmap_source_file(L"t-stride"), 0, 24 + 24);

   ASSERT_EQ(bytes.size(), 48u);

   EXPECT_EQ(int64_at(bytes, 16), 8) << "the published stride is the width times 4";

   const unsigned int auExpected[] = { 1, 2, 3, 4, 5, 6 };

   EXPECT_EQ(std::memcmp(bytes.data() + 24, auExpected, sizeof(auExpected)), 0);

}


TEST_F(BitmapSource, PictureLargerThanTheMappingWritesNothing)
{

   m_pbuffer->set_bitmap_source("t-large");

   const unsigned int auSmall[] = { 7, 8 };

   ASSERT_TRUE(m_pbuffer->update_bitmap_source({ 2, 1, 8, auSmall }));

   // 8192 x 4320 x 4 bytes do not fit 0x8000000 - 24; the pixels are never read.
   const unsigned int uNeverRead = 0;

   EXPECT_FALSE(m_pbuffer->update_bitmap_source({ 8192, 4320, 8192 * 4, &uNeverRead }));

   // The largest picture that fits: 0x8000000 - 24 bytes hold 33554426 pixels.
   std::vector < unsigned int > pixelsFit(33554426);

   EXPECT_TRUE(m_pbuffer->update_bitmap_source({ 33554426, 1, 33554426 * 4, pixelsFit.data() }));
   EXPECT_FALSE(m_pbuffer->update_bitmap_source({ 33554427, 1, 33554427 * 4, pixelsFit.data() }));

   m_pbuffer->close_bitmap_source();

   auto header = read_file_bytes(bitmap_source_file(L"t-large"), 0, 24);

   ASSERT_EQ(header.size(), 24u);

   EXPECT_EQ(int64_at(header, 0), 33554426) << "the refused pictures left the last header";

}


TEST_F(BitmapSource, NamesThatCouldLeaveTheFolderAreRefused)
{

   const char * apszBad[] = { ".", "..", "..\\x", "../x", "a\\b", "a/b", "c:x", "a b", "x*", "\xC3\xA9" };

   for (auto pszBad : apszBad)
   {

      EXPECT_FALSE(::graphics::bitmap_source_buffer::is_valid_bitmap_source_name(pszBad)) << pszBad;

      EXPECT_ANY_THROW(m_pbuffer->set_bitmap_source(pszBad)) << pszBad;

      EXPECT_EQ(m_pbuffer->get_bitmap_source(), "") << pszBad;

      EXPECT_FALSE(m_pbuffer->m_pmemorymap) << pszBad;

   }

   EXPECT_EQ(::GetFileAttributesW(bitmap_source_file(L"..\\x").c_str()), INVALID_FILE_ATTRIBUTES);

   // The empty name is no source at all.
   m_pbuffer->set_bitmap_source("");

   EXPECT_FALSE(m_pbuffer->m_pmemorymap);

   const char * apszGood[] = { "a", "A-b_c.9", "t1.frames" };

   for (auto pszGood : apszGood)
   {

      EXPECT_TRUE(::graphics::bitmap_source_buffer::is_valid_bitmap_source_name(pszGood)) << pszGood;

   }

}


TEST_F(BitmapSource, FailedOpenLeavesTheSourceClosedSoARetryOpens)
{

   auto wstrPath = bitmap_source_file(L"t-retry");

   ::DeleteFileW(wstrPath.c_str());

   // A folder where the file should be: the open fails.
   ::SHCreateDirectoryExW(nullptr, wstrPath.c_str(), nullptr);

   EXPECT_ANY_THROW(m_pbuffer->set_bitmap_source("t-retry"));

   EXPECT_TRUE(m_pbuffer->m_strBitmapSource.is_empty());
   EXPECT_FALSE(m_pbuffer->m_pmemorymap);
   EXPECT_FALSE(m_pbuffer->m_pmutexBitmapSource);

   ::RemoveDirectoryW(wstrPath.c_str());

   m_pbuffer->set_bitmap_source("t-retry");

   EXPECT_EQ(m_pbuffer->get_bitmap_source(), "t-retry");

   m_pbuffer->close_bitmap_source();

}


TEST_F(BitmapSource, FileGrantsOnlyTheUserAndTheSystem)
{

   // A file left by an earlier run keeps the list it was made with.
   ::DeleteFileW(bitmap_source_file(L"t-acl").c_str());

   m_pbuffer->set_bitmap_source("t-acl");

   m_pbuffer->close_bitmap_source();

   PACL pdacl = nullptr;

   PSECURITY_DESCRIPTOR psd = nullptr;

   auto wstrPath = bitmap_source_file(L"t-acl");

   ASSERT_EQ(::GetNamedSecurityInfoW(wstrPath.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &pdacl, nullptr, &psd), (DWORD) ERROR_SUCCESS);

   ASSERT_NE(pdacl, nullptr) << "a null access list would open the file to everyone";

   EXPECT_EQ(pdacl->AceCount, 2);

   HANDLE hToken = nullptr;

   ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &hToken));

   unsigned char tokenuser[256]{};

   DWORD dwSize = 0;

   ASSERT_TRUE(::GetTokenInformation(hToken, TokenUser, tokenuser, sizeof(tokenuser), &dwSize));

   ::CloseHandle(hToken);

   unsigned char sidSystem[SECURITY_MAX_SID_SIZE];

   DWORD dwSystem = sizeof(sidSystem);

   ASSERT_TRUE(::CreateWellKnownSid(WinLocalSystemSid, nullptr, sidSystem, &dwSystem));

   const PSID psidAllowed[] = { ((TOKEN_USER *) tokenuser)->User.Sid, sidSystem };

   int iaFound[2]{};

   for (DWORD i = 0; i < pdacl->AceCount; i++)
   {

      ACCESS_ALLOWED_ACE * pace = nullptr;

      ASSERT_TRUE(::GetAce(pdacl, i, (void **) &pace));

      EXPECT_EQ(pace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE) << i;

      for (int j = 0; j < 2; j++)
      {

         iaFound[j] += ::EqualSid(&pace->SidStart, psidAllowed[j]) ? 1 : 0;

      }

   }

   EXPECT_EQ(iaFound[0], 1) << "the user";

   EXPECT_EQ(iaFound[1], 1) << "the system";

   ::LocalFree(psd);

}


TEST_F(BitmapSource, SwapReadsTheGraphicsThreadsUnderTheLocksTheirWritersTake)
{

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   m_pbuffer->m_pwindow = pwindow;

   struct case_t { std::mutex & mutex; const char * pszWhich; };

   const case_t cases[] =
   {
      { pwindow->m_mutexGraphicsThread, "the simple graphics thread" },
      { pwindow->m_mutexUserGraphicsThread, "the element's graphics thread" },
   };

   for (const auto & c : cases)
   {

      std::atomic_bool bSwapped{ false };

      std::atomic_bool bAnswer{ true };

      std::thread thread;

      {

         std::lock_guard lock(c.mutex);

         thread = std::thread([&]() { bAnswer = m_pbuffer->swap_buffers(); bSwapped = true; });

         // A read under the lock cannot pass while it is held here; the wait only gives a read
         // without it the time to show.
         for (int i = 0; i < 50 && !bSwapped; i++)
         {

            ::Sleep(10);

         }

         EXPECT_FALSE(bSwapped) << c.pszWhich;

      }

      thread.join();

      EXPECT_TRUE(bSwapped) << c.pszWhich;

      EXPECT_FALSE(bAnswer) << "a buffer without frames swaps nothing";

   }

   m_pbuffer->m_pwindow = nullptr;

}


TEST_F(BitmapSource, APictureIsWrittenOnlyWhileNoReaderHoldsTheSourcesLock)
{

   m_pbuffer->set_bitmap_source("t-locked");

   ASSERT_NE(m_pbuffer->m_pmemorymap.get(), nullptr);

   auto pdata = (const unsigned char *) m_pbuffer->m_pmemorymap->get_data();

   ASSERT_NE(pdata, nullptr);

   std::vector < unsigned int > pixels(4, 0xFF102030u);

   ASSERT_TRUE(m_pbuffer->update_bitmap_source({ 1, 1, 4, pixels.data() }));

   // A reader in another program holds the lock by its name.
   auto hmutex = ::CreateMutexW(nullptr, FALSE, L"Local\\bitmap-source:t-locked");

   ASSERT_NE(hmutex, nullptr);

   ASSERT_EQ(::WaitForSingleObject(hmutex, INFINITE), WAIT_OBJECT_0);

   std::atomic_bool bWritten = false;

   std::thread threadPublisher([&] { bWritten = m_pbuffer->update_bitmap_source({ 2, 2, 8, pixels.data() }); });

   // However long the reader holds it, nothing is written meanwhile.
   ::Sleep(300);

   EXPECT_EQ(pdata[0], 1) << "the width is still the earlier picture's";

   EXPECT_FALSE(bWritten);

   ::ReleaseMutex(hmutex);

   threadPublisher.join();

   EXPECT_TRUE(bWritten);

   EXPECT_EQ(pdata[0], 2);

   ::CloseHandle(hmutex);

   m_pbuffer->close_bitmap_source();

}
