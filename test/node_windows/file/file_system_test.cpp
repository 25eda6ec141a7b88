#include "node_windows/file/file_system.h"
#include "veru/exception/file_exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/path_system.h"
#include "veru/task/time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>


namespace
{


   ::pointer < ::veru_windows::file_system > new_windows_file_system()
   {

      auto pfilesystem = ::pointer < ::veru_windows::file_system >::adopt(new ::veru_windows::file_system());

      return pfilesystem;

   }


   ::file::path file_path_of(const std::filesystem::path & path)
   {

      return ::file::path((const char *) path.u8string().c_str());

   }


} // namespace


TEST(WindowsFileSystem, ModificationTimesAreUtcTo100Nanoseconds)
{

   auto pathFolder = std::filesystem::temp_directory_path() / ("wfs_times_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(pathFolder);

   {

      std::ofstream stream(pathFolder / "t.txt");

      stream << "t";

   }

   auto pfilesystem = new_windows_file_system();

   auto path = file_path_of(pathFolder / "t.txt");

   pfilesystem->set_modification_time(path, { 5, -1 });

   EXPECT_EQ(pfilesystem->modification_time(path), (::veru::time{ 4, 999'999'900 }));

   pfilesystem->set_modification_time(path, { 1700000000, 123'456'700 });

   EXPECT_EQ(pfilesystem->modification_time(path), (::veru::time{ 1700000000, 123'456'700 }));

   // The same instant as the operating system reports it: plain UTC, no zone offset.
   auto handle = ::CreateFileW((pathFolder / "t.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);

   ASSERT_NE(handle, INVALID_HANDLE_VALUE);

   FILETIME filetime{};

   ASSERT_TRUE(::GetFileTime(handle, nullptr, nullptr, &filetime));

   ::CloseHandle(handle);

   auto uTicks = ((unsigned long long) filetime.dwHighDateTime << 32) | filetime.dwLowDateTime;

   EXPECT_EQ(uTicks, (1700000000ULL + 11644473600ULL) * 10000000ULL + 1234567ULL);

   // Instants a FILETIME cannot hold are refused, not wrapped into another time; the very
   // start of 1601 and the tick before it would leave the time as it was, reported as set.
   for (auto time : { ::veru::time{ LLONG_MAX, 0 }, ::veru::time{ LLONG_MIN, 0 }, ::veru::time{ -11644473600LL, 0 }, ::veru::time{ -11644473600LL, -100 }, ::veru::time{ 922337203686LL, 0 } })
   {

      EXPECT_THROW(pfilesystem->set_modification_time(path, time), ::file::exception) << time.m_iSecond << " s " << time.m_iNanosecond << " ns";

      EXPECT_EQ(pfilesystem->modification_time(path), (::veru::time{ 1700000000, 123'456'700 })) << time.m_iSecond << " s " << time.m_iNanosecond << " ns";

   }

   try
   {

      pfilesystem->modification_time(file_path_of(pathFolder / "missing.txt"));

      FAIL() << "no exception";

   }
   catch (const ::file::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_file_not_found);

      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("veru_windows::file_system::modification_time safe_create_file failed"), std::string::npos);

   }

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


TEST(WindowsFileSystem, TemporaryPathsComeFromTheSystemTemporaryFolder)
{

   auto pfilesystem = new_windows_file_system();

   auto pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

   pfilesystem->m_pdirectorysystem = pdirectorysystem;

   auto strName = "wfs_temp_" + std::to_string(::veru::time::now_in_nanoseconds());

   auto path0 = pfilesystem->temporary_path(strName.c_str(), "tmp");

   auto path1 = pfilesystem->temporary_path(strName.c_str(), "tmp");

   auto pathTemp = std::filesystem::temp_directory_path();

   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) path0.c_str()), pathTemp / strName / "0" / (strName + ".tmp")));

   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) path1.c_str()), pathTemp / strName / "1" / (strName + ".tmp")));

   std::error_code errorcode;

   std::filesystem::remove_all(pathTemp / strName, errorcode);

}


TEST(WindowsFileSystem, UniqueAndTemporaryFilesAreTakenExclusivelyUnderTheirNames)
{

   auto pfilesystem = new_windows_file_system();

   auto pdirectorysystem = ::pointer < ::directory_system >::adopt(new ::directory_system());

   pfilesystem->m_pdirectorysystem = pdirectorysystem;

   auto strName = "wfs_unique_" + std::to_string(::veru::time::now_in_nanoseconds());

   auto pathTemp = std::filesystem::temp_directory_path();

   auto pathFolder = pathTemp / strName;

   std::string strBytes("\x89PNG\r\n\x1a\n\0\n", 10);

   ::block block(strBytes.data(), (memsize) strBytes.size());

   auto path0 = pfilesystem->put_unique_file(file_path_of(pathFolder), "shot", "png", block);

   auto path1 = pfilesystem->put_unique_file(file_path_of(pathFolder), "shot", "png", block);

   auto pathEmptyPrefix = pfilesystem->put_unique_file(file_path_of(pathFolder), "", "png", block);

   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) path0.c_str()), pathFolder / "shot-00000000.png"));
   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) path1.c_str()), pathFolder / "shot-00000001.png"));
   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) pathEmptyPrefix.c_str()), pathFolder / "-00000000.png"));

   std::ifstream stream(pathFolder / "shot-00000001.png", std::ios::binary);

   std::string strRead((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   EXPECT_EQ(strRead, strBytes);

   for (int i = 2; i < 255; i++)
   {

      char szName[32];

      std::snprintf(szName, sizeof(szName), "shot-%08x.png", i);

      std::ofstream(pathFolder / szName) << "taken";

   }

   auto path255 = pfilesystem->put_unique_file(file_path_of(pathFolder), "shot", "png", block);

   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) path255.c_str()), pathFolder / "shot-000000ff.png")) << "the counter is hexadecimal";

   auto pathTemporary0 = pfilesystem->temporary_file_path(strName.c_str(), "png");

   auto pathTemporary1 = pfilesystem->temporary_file_path(strName.c_str(), "png");

   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) pathTemporary0.c_str()), pathTemp / strName / "0" / (strName + ".png")));
   EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path((const char8_t *) pathTemporary1.c_str()), pathTemp / strName / "1" / (strName + ".png")));

   stream.close();

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


// The instant is UTC in both directions: the zone the test runs in adds nothing.
TEST(WindowsFileSystem, AFileWrittenAtTheEpochReadsZeroSeconds)
{

   auto pathFolder = std::filesystem::temp_directory_path() / ("wfs_epoch_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(pathFolder);

   {

      std::ofstream stream(pathFolder / "e.txt");

      stream << "e";

   }

   {

      auto handle = ::CreateFileW((pathFolder / "e.txt").wstring().c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);

      ASSERT_NE(handle, INVALID_HANDLE_VALUE);

      ULARGE_INTEGER ticks;

      ticks.QuadPart = 116444736000000000ULL;

      FILETIME filetime{ ticks.LowPart, ticks.HighPart };

      EXPECT_TRUE(::SetFileTime(handle, nullptr, nullptr, &filetime));

      ::CloseHandle(handle);

   }

   auto pfilesystem = new_windows_file_system();

   auto time = pfilesystem->modification_time(file_path_of(pathFolder / "e.txt"));

   EXPECT_EQ(time.m_iSecond, 0);
   EXPECT_EQ(time.m_iNanosecond, 0);

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


TEST(WindowsFileSystem, SynchronizeCopiesTheNewerOverTheOlderAndFillsAMissingOne)
{

   auto pathFolder = std::filesystem::temp_directory_path() / ("wfs_sync_" + std::to_string(::veru::time::now_in_nanoseconds()));

   std::filesystem::create_directories(pathFolder);

   std::ofstream(pathFolder / "a.txt", std::ios::binary) << "older";

   std::ofstream(pathFolder / "b.txt", std::ios::binary) << "newer";

   auto pfilesystem = new_windows_file_system();

   auto pathA = file_path_of(pathFolder / "a.txt");

   auto pathB = file_path_of(pathFolder / "b.txt");

   pfilesystem->set_modification_time(pathA, { 1000, 0 });

   pfilesystem->set_modification_time(pathB, { 2000, 0 });

   pfilesystem->synchronize(pathA, pathB);

   auto read = [](const std::filesystem::path & path)
   {
      std::ifstream stream(path, std::ios::binary);
      return std::string((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());
   };

   EXPECT_EQ(read(pathFolder / "a.txt"), "newer");

   auto pathMissing = file_path_of(pathFolder / "c.txt");

   pfilesystem->synchronize(pathMissing, pathB);

   EXPECT_EQ(read(pathFolder / "c.txt"), "newer");

   pfilesystem->synchronize(pathB, file_path_of(pathFolder / "d.txt"));

   EXPECT_EQ(read(pathFolder / "d.txt"), "newer") << "the missing one may be either";

   // Equal times: nothing is copied.
   std::ofstream(pathFolder / "a.txt", std::ios::binary | std::ios::trunc) << "same time";

   pfilesystem->set_modification_time(pathA, { 3000, 0 });

   pfilesystem->set_modification_time(pathB, { 3000, 0 });

   pfilesystem->synchronize(pathA, pathB);

   EXPECT_EQ(read(pathFolder / "a.txt"), "same time");

   std::error_code errorcode;

   std::filesystem::remove_all(pathFolder, errorcode);

}


TEST(WindowsFileSystem, AFolderTreeIsCopiedWithEmptyFoldersAndWithoutItsLinks)
{

   auto pathRoot = std::filesystem::temp_directory_path() / ("vestrel_tree_" + std::to_string(::veru::time::now_in_nanoseconds()));

   auto pathSource = pathRoot / "source";

   std::filesystem::create_directories(pathSource / "sub" / "empty");

   std::filesystem::create_directories(pathRoot / "outside");

   std::ofstream(pathSource / "a.txt") << "a";

   std::ofstream(pathSource / "sub" / "b.txt") << "b";

   std::ofstream(pathRoot / "outside" / "secret.txt") << "secret";

   auto wstrLink = (pathSource / "link").wstring();

   bool bLink = ::CreateSymbolicLinkW(wstrLink.c_str(), (pathRoot / "outside").wstring().c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != FALSE;

   auto pfilesystem = new_windows_file_system();

   pfilesystem->copy(file_path_of(pathRoot / "target"), file_path_of(pathSource), false);

   EXPECT_TRUE(std::filesystem::is_directory(pathRoot / "target" / "sub" / "empty"));

   std::ifstream streamA(pathRoot / "target" / "a.txt");

   std::string strA;

   streamA >> strA;

   EXPECT_EQ(strA, "a");

   EXPECT_TRUE(std::filesystem::exists(pathRoot / "target" / "sub" / "b.txt"));

   EXPECT_FALSE(std::filesystem::exists(pathRoot / "target" / "link")) << "a link is neither followed nor copied";

   std::ofstream(pathRoot / "file.txt") << "f";

   try
   {

      pfilesystem->copy(file_path_of(pathRoot / "file.txt"), file_path_of(pathSource), false);

      ADD_FAILURE() << "a folder onto a file raises";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "currently not supported");

   }

   EXPECT_FALSE(pfilesystem->module_path().is_empty());

   std::error_code errorcode;

   std::filesystem::remove_all(pathRoot, errorcode);

   if (!bLink)
   {

      GTEST_SKIP() << "Wine made no symbolic link: the link half was not tried";

   }

}
