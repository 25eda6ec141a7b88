#include "apex_windows/node/node.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/file/file_status.h"
#include "veru/file/path.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   // A one-byte file in a fresh folder, removed (its read-only bit first) at the end.
   class status_scratch_file
   {
   public:


      std::filesystem::path m_pathFolder;
      std::filesystem::path m_path;


      status_scratch_file() :
         m_pathFolder(std::filesystem::temp_directory_path() / ("file_status_" + std::to_string(::veru::time::now_in_nanoseconds()))),
         m_path(m_pathFolder / "f.txt")
      {

         std::filesystem::create_directories(m_pathFolder);

         std::ofstream(m_path, std::ios::binary) << "x";

      }


      ~status_scratch_file()
      {

         ::SetFileAttributesW(m_path.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);

         std::error_code errorcode;

         std::filesystem::remove_all(m_pathFolder, errorcode);

      }


      ::file::path path() const { return ::file::path((const char *) m_path.u8string().c_str()); }

      DWORD attributes() const { return ::GetFileAttributesW(m_path.wstring().c_str()); }

      // Seconds since 1970 of the file's last write.
      long long modification_seconds() const
      {

         WIN32_FILE_ATTRIBUTE_DATA data {};

         ::GetFileAttributesExW(m_path.wstring().c_str(), GetFileExInfoStandard, &data);

         ULARGE_INTEGER ticks;

         ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;

         ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;

         return (long long) (ticks.QuadPart / 10'000'000ULL) - 11644473600LL;

      }


   };


   ::file::file_status applied_status(long long iModification, long long iAttributes)
   {

      ::file::file_status filestatus;

      filestatus.m_iModificationTime = iModification;

      filestatus.m_iAttributes = iAttributes;

      return filestatus;

   }


} // namespace


TEST(ApexWindowsFileStatus, ZeroTimesLeaveTheFilesOwnAndEqualAttributesStay)
{

   status_scratch_file file;

   ::apex_windows::node node;

   node.set_file_status(file.path(), applied_status(1'000'000'000LL, FILE_ATTRIBUTE_ARCHIVE));

   ASSERT_EQ(file.modification_seconds(), 1'000'000'000LL);

   auto dwAttributes = file.attributes();

   node.set_file_status(file.path(), applied_status(0, dwAttributes));

   EXPECT_EQ(file.modification_seconds(), 1'000'000'000LL) << "no time written";

   EXPECT_EQ(file.attributes(), dwAttributes);

}


TEST(ApexWindowsFileStatus, TheReadOnlyBitIsLiftedForTheTimesAndTheStatusDecidesItAtTheEnd)
{

   struct case_t { DWORD m_dwFormer; long long m_iWanted; bool m_bReadOnlyAfter; };

   const case_t cases[] =
   {
      { FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE, false },
      { FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, true },
      { FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, true },
   };

   ::apex_windows::node node;

   long long iSeconds = 1'100'000'000LL;

   for (auto & c : cases)
   {

      status_scratch_file file;

      ::SetFileAttributesW(file.m_path.wstring().c_str(), c.m_dwFormer);

      EXPECT_NO_THROW(node.set_file_status(file.path(), applied_status(iSeconds, c.m_iWanted))) << c.m_dwFormer << " " << c.m_iWanted;

      EXPECT_EQ(file.modification_seconds(), iSeconds) << c.m_dwFormer << " " << c.m_iWanted;

      EXPECT_EQ((file.attributes() & FILE_ATTRIBUTE_READONLY) != 0, c.m_bReadOnlyAfter) << c.m_dwFormer << " " << c.m_iWanted;

      iSeconds += 86400;

   }

}


TEST(ApexWindowsFileStatus, AFailureOnTheWayPutsTheFormerAttributesBack)
{

   status_scratch_file file;

   ::SetFileAttributesW(file.m_path.wstring().c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);

   // Held without sharing: the open for the times fails.
   HANDLE hHeld = ::CreateFileW(file.m_path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);

   ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);

   ::apex_windows::node node;

   EXPECT_THROW(node.set_file_status(file.path(), applied_status(1'200'000'000LL, FILE_ATTRIBUTE_ARCHIVE)), ::exception);

   ::CloseHandle(hHeld);

   EXPECT_EQ(file.attributes(), (DWORD) (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE)) << "the read-only bit is back";

   // Told by the attributes it asks first, before anything is opened.
   try
   {

      node.set_file_status("C:/vestrel/no such folder/f.txt", applied_status(1, 0));

      ADD_FAILURE() << "no attributes: no file";

   }
   catch (const ::file::exception &)
   {

      ADD_FAILURE() << "the file was opened although it has no attributes";

   }
   catch (const ::exception &)
   {

   }

}
