#if defined(_WIN32)

#include "veru_windows_common/console/std_out_buffer.h"

#include <gtest/gtest.h>

#include <windows.h>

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


#endif
