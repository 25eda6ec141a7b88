#if defined(_WIN32)

#include "sparse_file.h"
#include "temporary_folder.h"

#include "veru/exception/file_exception.h"
#include "veru/file/file_status.h"
#include "veru/memory/memory.h"
#include "veru_windows_common/file/file_context.h"
#include "veru_windows_common/file/file_system.h"

#include <gtest/gtest.h>

#include <climits>

#include <windows.h>

#include <string>


namespace
{


   DWORD attributes_of(const std::filesystem::path & path)
   {

      return ::GetFileAttributesW(path.wstring().c_str());

   }


   long long write_seconds_of(const std::filesystem::path & path)
   {

      WIN32_FILE_ATTRIBUTE_DATA data{};

      ::GetFileAttributesExW(path.wstring().c_str(), GetFileExInfoStandard, &data);

      ULARGE_INTEGER ticks;

      ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;

      ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;

      return (long long) (ticks.QuadPart / 10000000ULL) - 11644473600LL;

   }


   std::string disk_contents_of(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      return std::string((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   }


} // namespace


TEST(WindowsCommonFileSystem, SizeEnsureCopyAndEmptyBlock)
{

   temporary_folder folder("wcfs_");

   auto pfilesystem = ::pointer < ::veru_windows_common::file_system >::adopt(new ::veru_windows_common::file_system());

   try
   {

      pfilesystem->get_size(folder.path("missing.bin"));

      ADD_FAILURE() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("veru_windows_common::file_system::get_size safe_create_file failed"), std::string::npos);
      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) ::error_file_not_found);

   }

   folder.write("ro.txt", "keep");

   ::SetFileAttributesW((folder.m_path / "ro.txt").wstring().c_str(), FILE_ATTRIBUTE_READONLY);

   pfilesystem->ensure_exists(folder.path("ro.txt"));

   EXPECT_EQ(disk_contents_of(folder.m_path / "ro.txt"), "keep");
   EXPECT_TRUE(attributes_of(folder.m_path / "ro.txt") & FILE_ATTRIBUTE_READONLY);

   pfilesystem->clear_read_only(folder.path("ro.txt"));

   EXPECT_EQ(attributes_of(folder.m_path / "ro.txt") & FILE_ATTRIBUTE_READONLY, 0u);

   ::SetFileAttributesW((folder.m_path / "ro.txt").wstring().c_str(), FILE_ATTRIBUTE_HIDDEN);

   pfilesystem->set_normal_attributes(folder.path("ro.txt"));

   EXPECT_EQ(attributes_of(folder.m_path / "ro.txt") & FILE_ATTRIBUTE_HIDDEN, 0u);

   EXPECT_THROW(pfilesystem->clear_read_only(folder.path("missing.bin")), ::exception);

   EXPECT_THROW(pfilesystem->set_normal_attributes(folder.path("missing.bin")), ::exception);

   pfilesystem->ensure_exists(folder.path("new.txt"));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "new.txt"));
   EXPECT_EQ(std::filesystem::file_size(folder.m_path / "new.txt"), 0u);
   EXPECT_FALSE(attributes_of(folder.m_path / "new.txt") & FILE_ATTRIBUTE_READONLY);

   folder.write("empty.bin", "");

   {

      auto handle = ::CreateFileW((folder.m_path / "empty.bin").wstring().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);

      ULARGE_INTEGER ticks;

      ticks.QuadPart = (1600000000ULL + 11644473600ULL) * 10000000ULL;

      FILETIME filetime{ ticks.LowPart, ticks.HighPart };

      ::SetFileTime(handle, nullptr, nullptr, &filetime);

      ::CloseHandle(handle);

   }

   pfilesystem->copy_file(folder.path("copy.bin"), folder.path("empty.bin"), true);

   EXPECT_EQ(std::filesystem::file_size(folder.m_path / "copy.bin"), 0u);
   EXPECT_EQ(write_seconds_of(folder.m_path / "copy.bin"), 1600000000LL);

   folder.write("block.bin", "old");

   pfilesystem->put_block(folder.path("block.bin"), ::block());

   EXPECT_EQ(std::filesystem::file_size(folder.m_path / "block.bin"), 0u);

   std::filesystem::create_directory(folder.m_path / "folder.bin");

   EXPECT_THROW(pfilesystem->put_block(folder.path("folder.bin"), ::block()), ::file::exception) << "a folder is not written over";

}


TEST(WindowsCommonFileContext, SetStatusAppliesAttributesAndOrdersTimesAroundReadOnly)
{

   temporary_folder folder("wcfc_");

   auto pcontext = ::pointer < ::veru_windows_common::file_context >::adopt(new ::veru_windows_common::file_context());

   folder.write("a.txt", "a");

   auto pathA = folder.m_path / "a.txt";

   ::SetFileAttributesW(pathA.wstring().c_str(), FILE_ATTRIBUTE_ARCHIVE);

   auto iTimeBefore = write_seconds_of(pathA);

   ::file::file_status status;

   status.m_iAttributes = FILE_ATTRIBUTE_HIDDEN;

   pcontext->set_status(folder.path("a.txt"), status);

   // Zero modification time: attributes only. Wine reports every file as archived.
   EXPECT_EQ(attributes_of(pathA) & ~(DWORD) FILE_ATTRIBUTE_ARCHIVE, (DWORD) FILE_ATTRIBUTE_HIDDEN);
   EXPECT_EQ(write_seconds_of(pathA), iTimeBefore);

   // Gaining read-only: the times are written first, so the change succeeds.
   status.m_iAttributes = FILE_ATTRIBUTE_READONLY;

   status.m_iModificationTime = 1500000000;

   pcontext->set_status(folder.path("a.txt"), status);

   EXPECT_EQ(attributes_of(pathA) & ~(DWORD) FILE_ATTRIBUTE_ARCHIVE, (DWORD) FILE_ATTRIBUTE_READONLY);
   EXPECT_EQ(write_seconds_of(pathA), 1500000000LL);

   // Losing read-only: the attribute goes first, so the times can be written.
   status.m_iAttributes = FILE_ATTRIBUTE_ARCHIVE;

   status.m_iModificationTime = 1400000000;

   pcontext->set_status(folder.path("a.txt"), status);

   EXPECT_EQ(attributes_of(pathA) & ~(DWORD) FILE_ATTRIBUTE_ARCHIVE, 0u);
   EXPECT_EQ(write_seconds_of(pathA), 1400000000LL);

   // A time no file time holds is refused before anything is written, not wrapped into another date.
   for (long long iSeconds : { LLONG_MAX, LLONG_MIN, 922337203686LL, 1844674407371LL })
   {

      auto statusOutOfRange = status;

      statusOutOfRange.m_iModificationTime = iSeconds;

      EXPECT_THROW(pcontext->set_status(folder.path("a.txt"), statusOutOfRange), ::exception) << iSeconds;

      EXPECT_EQ(write_seconds_of(pathA), 1400000000LL) << iSeconds;

   }

   // Read-only before: the bit lifted for the times is back when they fail.
   ::SetFileAttributesW(pathA.wstring().c_str(), FILE_ATTRIBUTE_READONLY);

   auto statusOutOfRange = status;

   statusOutOfRange.m_iModificationTime = LLONG_MAX;

   EXPECT_THROW(pcontext->set_status(folder.path("a.txt"), statusOutOfRange), ::exception);

   EXPECT_EQ(attributes_of(pathA) & ~(DWORD) FILE_ATTRIBUTE_ARCHIVE, (DWORD) FILE_ATTRIBUTE_READONLY);

   ::SetFileAttributesW(pathA.wstring().c_str(), FILE_ATTRIBUTE_ARCHIVE);

   ::file::file_status statusRead;

   statusRead.m_path = "kept";

   pcontext->get_status(folder.path("a.txt"), statusRead);

   EXPECT_EQ(statusRead.m_iAttributes & ~FILE_ATTRIBUTE_ARCHIVE, 0);
   EXPECT_EQ(statusRead.m_iSize, 1);
   EXPECT_EQ(statusRead.m_iModificationTime, 1400000000LL);
   EXPECT_GT(statusRead.m_iCreationTime, 0);
   EXPECT_GT(statusRead.m_iAccessTime, 0);
   EXPECT_EQ(std::string(statusRead.m_path.c_str()), "kept");

   try
   {

      pcontext->get_status(folder.path("missing.txt"), statusRead);

      ADD_FAILURE() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus.as_i64(), (long long) ::error_file_not_found);

   }

   // A pattern names no file, though a search for it finds a.txt.
   for (auto pszName : { "?.txt", "*.txt", "a.tx*" })
   {

      EXPECT_THROW(pcontext->get_status(folder.path(pszName), statusRead), ::file::exception) << pszName;

   }

   ::SetFileAttributesW(pathA.wstring().c_str(), FILE_ATTRIBUTE_NORMAL);

   EXPECT_THROW(pcontext->set_status(folder.path("missing.txt"), statusRead), ::exception);

   ASSERT_TRUE(make_sparse_file(folder.m_path / "big.bin", (5LL << 30) + 1));

   pcontext->get_status(folder.path("big.bin"), statusRead);

   EXPECT_EQ(statusRead.m_iSize, (5LL << 30) + 1);

}



// Wine keeps no attribute bits above the low byte, so the rule is checked on the values.
TEST(WindowsCommonFileContext, OnlyTheLowAttributeByteIsTheStatuss)
{

   using context = ::veru_windows_common::file_context;

   EXPECT_EQ(context::applied_attributes(0x2021, FILE_ATTRIBUTE_HIDDEN), 0x2002u);
   EXPECT_EQ(context::applied_attributes(0x2000, 0), 0x2000u);
   EXPECT_EQ(context::applied_attributes(0x21, 0), (unsigned int) FILE_ATTRIBUTE_NORMAL);
   EXPECT_EQ(context::applied_attributes(0x20, 0x1FF01), 0x01u);

}

#endif
