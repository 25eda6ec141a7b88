#if defined(_WIN32)

#include "veru_windows_common/console/std_out_buffer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>


TEST(StdOutBuffer, WritesEveryByteStraightToTheStandardOutputHandle)
{

   HANDLE handleRead = nullptr;

   HANDLE handleWrite = nullptr;

   ASSERT_TRUE(::CreatePipe(&handleRead, &handleWrite, nullptr, 0));

   auto handleOld = ::GetStdHandle(STD_OUTPUT_HANDLE);

   ::SetStdHandle(STD_OUTPUT_HANDLE, handleWrite);

   {

      auto pbuffer = ::pointer < ::std_out_buffer >::adopt(new ::std_out_buffer());

      pbuffer->write(std::string("ab\0c", 4).data(), 4);

      pbuffer->write("", 0);

      // A count below one writes nothing; one byte is written.
      pbuffer->write("x", -1);

      pbuffer->write("d", 1);

      EXPECT_TRUE(pbuffer->m_str.is_empty()) << "nothing is kept";

   }

   ::SetStdHandle(STD_OUTPUT_HANDLE, handleOld);

   ::CloseHandle(handleWrite);

   char sz[16] = {};

   DWORD dwRead = 0;

   ASSERT_TRUE(::ReadFile(handleRead, sz, sizeof(sz), &dwRead, nullptr));

   EXPECT_EQ(std::string(sz, dwRead), std::string("ab\0cd", 5));

   ::CloseHandle(handleRead);

}


TEST(StdOutBuffer, AWriteOfFourGibibytesOrMoreReachesTheHandleWhole)
{

   const memsize iSize = (static_cast<memsize>(1) << 32) + 5;

   char szFolder[MAX_PATH] = {};

   ::GetTempPathA(MAX_PATH, szFolder);

   ULARGE_INTEGER uliFree = {};

   if (!::GetDiskFreeSpaceExA(szFolder, &uliFree, nullptr, nullptr) || uliFree.QuadPart < 3 * (unsigned long long) iSize)
   {

      GTEST_SKIP() << "no room for a file of 4 GiB in the temporary folder";

   }

   // Committed but untouched pages read as zeros and cost no memory.
   auto p = static_cast<char *>(::VirtualAlloc(nullptr, static_cast<SIZE_T>(iSize), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));

   ASSERT_NE(p, nullptr);

   std::memcpy(p + iSize - 5, "tail!", 5);

   char szPath[MAX_PATH] = {};

   ASSERT_NE(::GetTempFileNameA(szFolder, "sob", 0, szPath), 0u);

   HANDLE handleFile = ::CreateFileA(szPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);

   ASSERT_NE(handleFile, INVALID_HANDLE_VALUE);

   auto handleOld = ::GetStdHandle(STD_OUTPUT_HANDLE);

   ::SetStdHandle(STD_OUTPUT_HANDLE, handleFile);

   {

      auto pbuffer = ::pointer < ::std_out_buffer >::adopt(new ::std_out_buffer());

      pbuffer->write(p, iSize);

   }

   ::SetStdHandle(STD_OUTPUT_HANDLE, handleOld);

   ::VirtualFree(p, 0, MEM_RELEASE);

   LARGE_INTEGER liSize = {};

   EXPECT_TRUE(::GetFileSizeEx(handleFile, &liSize));

   EXPECT_EQ(liSize.QuadPart, iSize);

   LARGE_INTEGER liTail = {};

   liTail.QuadPart = iSize - 5;

   char sz[8] = {};

   DWORD dwRead = 0;

   EXPECT_TRUE(::SetFilePointerEx(handleFile, liTail, nullptr, FILE_BEGIN));

   EXPECT_TRUE(::ReadFile(handleFile, sz, 5, &dwRead, nullptr));

   EXPECT_EQ(std::string(sz, dwRead), "tail!");

   ::CloseHandle(handleFile);

}


#endif
