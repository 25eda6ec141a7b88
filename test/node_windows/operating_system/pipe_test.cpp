#include "node_windows/operating_system/pipe.h"

#include "veru/factory/factory.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>


void node_windows_factory(::factory::factory * pfactory);


namespace
{


   std::string pipe_text(const ::string & str)
   {

      return std::string(str.c_str(), (size_t) str.length());

   }


   bool pipe_write_raw(void * h, const std::string & str)
   {

      DWORD dwWritten = 0;

      return ::WriteFile(h, str.data(), (DWORD) str.size(), &dwWritten, nullptr) && dwWritten == str.size();

   }


   DWORD pipe_waiting_bytes(void * h)
   {

      DWORD dwAvailable = 0;

      ::PeekNamedPipe(h, nullptr, 0, nullptr, &dwAvailable, nullptr);

      return dwAvailable;

   }


   // Until the pipe holds the count or five seconds passed.
   bool pipe_wait_for_bytes(void * h, DWORD dwCount)
   {

      for (int i = 0; i < 500 && pipe_waiting_bytes(h) < dwCount; i++)
      {

         ::Sleep(10);

      }

      return pipe_waiting_bytes(h) == dwCount;

   }


   DWORD pipe_handle_flags(void * h)
   {

      DWORD dwFlags = 0;

      ::GetHandleInformation(h, &dwFlags);

      return dwFlags;

   }


   // A long run of 'w' that costs little memory: one section of them mapped again and again
   // side by side.
   class repeated_text
   {
   public:

      static constexpr unsigned long long s_uView = 1ULL << 24;

      HANDLE m_hSection = nullptr;
      std::vector < void * > m_pa;
      const char * m_pch = nullptr;

      ~repeated_text()
      {

         for (auto p : m_pa)
         {

            ::UnmapViewOfFile(p);

         }

         if (m_hSection)
         {

            ::CloseHandle(m_hSection);

         }

      }

      bool map(unsigned long long uLength)
      {

         m_hSection = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, (DWORD) s_uView, nullptr);

         auto pFill = m_hSection ? ::MapViewOfFile(m_hSection, FILE_MAP_WRITE, 0, 0, s_uView) : nullptr;

         if (!pFill)
         {

            return false;

         }

         ::memset(pFill, 'w', s_uView);

         ::UnmapViewOfFile(pFill);

         const auto cView = (uLength + s_uView - 1) / s_uView;

         // A free range of the whole size, given back and filled at once with the views.
         auto pbase = (char *) ::VirtualAlloc(nullptr, cView * s_uView, MEM_RESERVE, PAGE_NOACCESS);

         if (!pbase)
         {

            return false;

         }

         ::VirtualFree(pbase, 0, MEM_RELEASE);

         for (unsigned long long i = 0; i < cView; i++)
         {

            auto p = ::MapViewOfFileEx(m_hSection, FILE_MAP_READ, 0, 0, s_uView, pbase + i * s_uView);

            if (p != pbase + i * s_uView)
            {

               return false;

            }

            m_pa.push_back(p);

         }

         m_pch = pbase;

         return true;

      }

   };


} // namespace


TEST(NodeWindowsPipe, EmptyWriteSucceedsAndAnEmptyNonBlockingPipeReadsEmptyAtOnce)
{

   ::veru_windows::pipe pipe;

   ASSERT_TRUE(pipe.create(false, true));

   EXPECT_FALSE(pipe.m_bBlock);

   EXPECT_TRUE(pipe.m_bInherit);

   EXPECT_TRUE(pipe.write(""));

   EXPECT_EQ(pipe_text(pipe.read()), "") << "returned at once: a blocking read would never come back here";

   EXPECT_EQ(pipe_text(pipe.read_all()), "");

   EXPECT_TRUE(pipe.write("hello"));

   EXPECT_EQ(pipe_text(pipe.read()), "hello");

}


TEST(NodeWindowsPipe, TextStopsAtItsFirstNulOnWriteAndOnRead)
{

   ::veru_windows::pipe pipe;

   ASSERT_TRUE(pipe.create(false, false));

   ASSERT_TRUE(pipe_write_raw(pipe.m_hWrite, std::string("ab\0cd", 5)));

   EXPECT_EQ(pipe_text(pipe.read()), "ab") << "a chunk with a NUL gives what comes before it";

   const char sz[] = "xy\0zw";

   EXPECT_TRUE(pipe.write(::scoped_string(sz, 5)));

   ASSERT_TRUE(pipe_wait_for_bytes(pipe.m_hRead, 2)) << "only the bytes before the NUL were sent";

   EXPECT_EQ(pipe_text(pipe.read()), "xy");

}


TEST(NodeWindowsPipe, ReadAllTakesFullChunksAndStopsAfterTheShortOne)
{

   ::veru_windows::pipe pipe;

   // Blocking, with the write end kept open: a fourth read after the short third would
   // wait here for ever.
   ASSERT_TRUE(pipe.create(true, false));

   const std::string strData = [] { std::string str(20000, 'p'); for (size_t i = 0; i < str.size(); i++) str[i] = (char) ('a' + i % 26); return str; }();

   std::thread threadWriter([&] { pipe_write_raw(pipe.m_hWrite, strData); });

   const bool bWaiting = pipe_wait_for_bytes(pipe.m_hRead, 20000);

   std::string strRead;

   if (bWaiting)
   {

      strRead = pipe_text(pipe.read_all());

   }

   else
   {

      // The system keeps less than the whole in the pipe: drain it so the writer ends.
      while (strRead.size() < strData.size())
      {

         strRead += pipe_text(pipe.read());

      }

   }

   threadWriter.join();

   ASSERT_TRUE(bWaiting) << "the pipe held " << pipe_waiting_bytes(pipe.m_hRead);

   EXPECT_EQ(strRead.size(), 20000u);

   EXPECT_EQ(strRead, strData);

}


TEST(NodeWindowsPipe, ReadAllOfExactlyOneChunkOnANonBlockingPipeReadsAgainAndAnswers)
{

   ::veru_windows::pipe pipe;

   ASSERT_TRUE(pipe.create(false, false));

   // More than the pipe's own buffer: the write completes only once the data is read.
   std::thread threadWriter([&] { pipe_write_raw(pipe.m_hWrite, std::string(8192, 'q')); });

   const bool bWaiting = pipe_wait_for_bytes(pipe.m_hRead, 8192);

   const std::string strRead = pipe_text(pipe.read_all());

   threadWriter.join();

   ASSERT_TRUE(bWaiting);

   EXPECT_EQ(strRead, std::string(8192, 'q'));

}


TEST(NodeWindowsPipe, NotInheritReadLeavesOnlyTheWriteEndInheritable)
{

   ::veru_windows::pipe pipe;

   ASSERT_TRUE(pipe.create(false, true));

   EXPECT_EQ(pipe_handle_flags(pipe.m_hRead) & HANDLE_FLAG_INHERIT, (DWORD) HANDLE_FLAG_INHERIT);

   ASSERT_TRUE(pipe.not_inherit_read());

   EXPECT_EQ(pipe_handle_flags(pipe.m_hRead) & HANDLE_FLAG_INHERIT, 0u);

   EXPECT_EQ(pipe_handle_flags(pipe.m_hWrite) & HANDLE_FLAG_INHERIT, (DWORD) HANDLE_FLAG_INHERIT);

   ASSERT_TRUE(pipe.not_inherit_write());

   EXPECT_EQ(pipe_handle_flags(pipe.m_hWrite) & HANDLE_FLAG_INHERIT, 0u);

   ::veru_windows::pipe pipePrivate;

   ASSERT_TRUE(pipePrivate.create(true, false));

   EXPECT_EQ(pipe_handle_flags(pipePrivate.m_hRead) & HANDLE_FLAG_INHERIT, 0u);

   EXPECT_EQ(pipe_handle_flags(pipePrivate.m_hWrite) & HANDLE_FLAG_INHERIT, 0u);

}


TEST(NodeWindowsPipe, TheComponentMakesTheWindowsPipeForTheInterface)
{

   auto pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());

   ::node_windows_factory(pfactory);

   auto ppipe = pfactory->create < ::operating_system::pipe >(nullptr);

   ASSERT_TRUE(ppipe);

   auto ppipeWindows = dynamic_cast < ::veru_windows::pipe * >(ppipe.m_p);

   ASSERT_NE(ppipeWindows, nullptr);

   ASSERT_TRUE(ppipe->create(false, true));

   EXPECT_TRUE(ppipeWindows->write("through the interface"));

   EXPECT_EQ(pipe_text(ppipe->read()), "through the interface");

}


TEST(NodeWindowsPipe, AnAsynchronousReadCompletesOnTheThreadsAlertableWait)
{

   ::veru_windows::pipe pipe;

   pipe.m_bAsynchronousRead = true;

   ASSERT_TRUE(pipe.create(false, false));

   ASSERT_TRUE(pipe.write("hello"));

   ASSERT_TRUE(pipe.read_async());

   EXPECT_EQ(pipe_text(pipe.m_strRead), "");

   EXPECT_EQ(::SleepEx(5000, TRUE), (DWORD) WAIT_IO_COMPLETION);

   EXPECT_EQ(pipe_text(pipe.m_strRead), "hello");

   // A read started on the empty pipe completes when text arrives, and only then.
   ASSERT_TRUE(pipe.read_async());

   EXPECT_EQ(::SleepEx(100, TRUE), 0u);

   EXPECT_EQ(pipe_text(pipe.m_strRead), "hello");

   ASSERT_TRUE(pipe_write_raw(pipe.m_hWrite, std::string("ab\0cd", 5)));

   EXPECT_EQ(::SleepEx(5000, TRUE), (DWORD) WAIT_IO_COMPLETION);

   EXPECT_EQ(pipe_text(pipe.m_strRead), "helloab");

}


TEST(NodeWindowsPipe, AnAsynchronousReadTakesAtMost1024BytesAndEachCallOneCompletion)
{

   ::veru_windows::pipe pipe;

   pipe.m_bAsynchronousRead = true;

   ASSERT_TRUE(pipe.create(true, false));

   ASSERT_TRUE(pipe.write(std::string(1500, 'x').c_str()));

   ASSERT_TRUE(pipe.read_async());

   EXPECT_EQ(::SleepEx(5000, TRUE), (DWORD) WAIT_IO_COMPLETION);

   EXPECT_EQ(pipe.m_strRead.length(), 1024);

   EXPECT_EQ(::SleepEx(100, TRUE), 0u);

   ASSERT_TRUE(pipe.read_async());

   EXPECT_EQ(::SleepEx(5000, TRUE), (DWORD) WAIT_IO_COMPLETION);

   EXPECT_EQ(pipe_text(pipe.m_strRead), std::string(1500, 'x'));

}


TEST(NodeWindowsPipe, AnAsynchronousPipeStillReadsAndWritesAtOnce)
{

   ::veru_windows::pipe pipe;

   pipe.m_bAsynchronousRead = true;

   ASSERT_TRUE(pipe.create(false, true));

   EXPECT_EQ(pipe_text(pipe.read()), "");

   ASSERT_TRUE(pipe.write("xyz"));

   EXPECT_EQ(pipe_text(pipe.read_all()), "xyz");

   EXPECT_TRUE(pipe.not_inherit_read());

   EXPECT_EQ(pipe_handle_flags(pipe.m_hRead) & HANDLE_FLAG_INHERIT, 0u);

   EXPECT_EQ(pipe_handle_flags(pipe.m_hWrite) & HANDLE_FLAG_INHERIT, (DWORD) HANDLE_FLAG_INHERIT);

   // Two pipes never share a name.
   ::veru_windows::pipe pipeOther;

   pipeOther.m_bAsynchronousRead = true;

   EXPECT_TRUE(pipeOther.create(false, false));

}


TEST(NodeWindowsPipe, APipeGoingWithItsReadPendingCancelsItFirst)
{

   auto ppipe = std::make_unique < ::veru_windows::pipe >();

   ppipe->m_bAsynchronousRead = true;

   ASSERT_TRUE(ppipe->create(false, false));

   ASSERT_TRUE(ppipe->read_async());

   ppipe.reset();

   // A completion left queued would run here, on a freed pipe.
   EXPECT_EQ(::SleepEx(100, TRUE), 0u);

}


TEST(NodeWindowsPipe, AWriterThatClosesHalfWayLeavesWhatItWroteAndThenEmptyReads)
{

   // Blocking, so that a read after the close would wait for ever if the close were missed.
   for (const std::string & strData : { std::string(3000, 'h'), std::string(8192, 'c'), std::string(8192 + 5, 'l') })
   {

      ::veru_windows::pipe pipe;

      ASSERT_TRUE(pipe.create(true, false));

      std::thread threadWriter([&] { pipe_write_raw(pipe.m_hWrite, strData); ::CloseHandle(pipe.m_hWrite); });

      std::string strRead;

      for (int i = 0; i < 100 && strRead.size() < strData.size(); i++)
      {

         strRead += pipe_text(pipe.read_all());

      }

      threadWriter.join();

      pipe.m_hWrite = nullptr;

      EXPECT_EQ(strRead, strData);

      EXPECT_EQ(pipe_text(pipe.read()), "");

      EXPECT_EQ(pipe_text(pipe.read_all()), "");

   }

}


TEST(NodeWindowsPipe, AnAsynchronousReadWhoseWriterClosesCompletesOnceAndTheNextDoesNotStart)
{

   ::veru_windows::pipe pipe;

   pipe.m_bAsynchronousRead = true;

   ASSERT_TRUE(pipe.create(true, false));

   ASSERT_TRUE(pipe.read_async());

   ASSERT_TRUE(pipe.write("part"));

   EXPECT_EQ(::SleepEx(5000, TRUE), (DWORD) WAIT_IO_COMPLETION);

   EXPECT_EQ(pipe_text(pipe.m_strRead), "part");

   // The second read is pending as the writer goes: it completes with nothing.
   ASSERT_TRUE(pipe.read_async());

   ::CloseHandle(pipe.m_hWrite);

   pipe.m_hWrite = nullptr;

   EXPECT_EQ(::SleepEx(5000, TRUE), (DWORD) WAIT_IO_COMPLETION);

   EXPECT_EQ(pipe_text(pipe.m_strRead), "part");

   EXPECT_FALSE(pipe.m_bReadPending);

   EXPECT_FALSE(pipe.read_async());

   EXPECT_FALSE(pipe.m_bReadPending);

   EXPECT_EQ(::SleepEx(100, TRUE), 0u);

}


TEST(NodeWindowsPipe, AWriteToAPipeWhoseReaderClosedAnswersFalse)
{

   ::veru_windows::pipe pipe;

   ASSERT_TRUE(pipe.create(true, false));

   ::CloseHandle(pipe.m_hRead);

   pipe.m_hRead = nullptr;

   EXPECT_FALSE(pipe.write("lost"));

}


TEST(NodeWindowsPipe, TextPastFourGibibytesGoesWhole)
{

   ::veru_windows::pipe pipe;

   ASSERT_TRUE(pipe.create(true, false));

   // Past what one 32-bit count can name, by a few bytes.
   const unsigned long long uLength = (1ULL << 32) + 3;

   repeated_text text;

   ASSERT_TRUE(text.map(uLength));

   auto pch = text.m_pch;

   bool bWritten = false;

   std::thread threadWriter([&]
   {

      bWritten = pipe.write(::scoped_string(pch, (long long) uLength));

      ::CloseHandle(pipe.m_hWrite);

      pipe.m_hWrite = nullptr;

   });

   std::vector < char > chaBuffer(1 << 20);

   unsigned long long uRead = 0;

   DWORD dwRead = 0;

   while (::ReadFile(pipe.m_hRead, chaBuffer.data(), (DWORD) chaBuffer.size(), &dwRead, nullptr) && dwRead > 0)
   {

      uRead += dwRead;

   }

   threadWriter.join();

   EXPECT_TRUE(bWritten);

   EXPECT_EQ(uRead, uLength) << "what the write answered for";

}


TEST(NodeWindowsPipe, AReadOnABlockingAsynchronousPipeWaitsForTheWriterAndItsHandlesGoWithIt)
{

   auto ppipe = std::make_unique < ::veru_windows::pipe >();

   ppipe->m_bAsynchronousRead = true;

   ASSERT_TRUE(ppipe->create(true, false));

   std::thread threadWriter([&] { ::Sleep(100); pipe_write_raw(ppipe->m_hWrite, "late"); });

   EXPECT_EQ(pipe_text(ppipe->read()), "late");

   threadWriter.join();

   void * hRead = ppipe->m_hRead;

   void * hWrite = ppipe->m_hWrite;

   ppipe.reset();

   DWORD dwFlags = 0;

   EXPECT_FALSE(::GetHandleInformation(hRead, &dwFlags));

   EXPECT_FALSE(::GetHandleInformation(hWrite, &dwFlags));

}
