#include "file_test_support.h"

#include "veru/exception/exception.h"
#include "veru/file/buffered_file.h"
#include "veru/file/memory_file.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>


namespace
{


   // A memory file that records every write it is given, as (offset, count).
   class write_log_memory_file :
      public ::memory_file
   {
   public:


      std::vector < std::pair < memsize, memsize > > m_writea;
      int m_iSeeks = 0;


      using ::memory_file::write;


      // The bytes are copied in: the memory file's pointer form would only view them.
      explicit write_log_memory_file(const std::string & strBytes = {})
      {

         ::memory_file::write(strBytes.data(), (memsize) strBytes.size());

         ::memory_file::translate(0, ::file::seek_begin);

      }


      void write(const void * p, memsize iSize) override
      {

         m_writea.emplace_back(get_position(), iSize);

         ::memory_file::write(p, iSize);

      }


      memsize translate(memsize iOffset, ::file::enum_seek eseek) override
      {

         m_iSeeks++;

         return ::memory_file::translate(iOffset, eseek);

      }


   };


   // A file of 5 GiB whose byte at offset i is (i * 7) & 0xff, without storage.
   class five_gib_pattern_file :
      public ::file::file
   {
   public:


      static constexpr memsize SIZE = 5LL << 30;

      memsize m_iPosition = 0;


      static unsigned char byte_at(memsize i) { return (unsigned char) ((i * 7) & 0xff); }


      memsize read(void * p, memsize iSize) override
      {

         memsize n = std::min(iSize, SIZE - m_iPosition);

         for (memsize i = 0; i < n; i++)
         {

            ((unsigned char *) p)[i] = byte_at(m_iPosition + i);

         }

         m_iPosition += n;

         return n;

      }


      memsize translate(memsize iOffset, ::file::enum_seek eseek) override
      {

         memsize iBase = eseek == ::file::seek_begin ? 0 : eseek == ::file::seek_current ? m_iPosition : SIZE;

         m_iPosition = iBase + iOffset;

         return m_iPosition;

      }


      memsize get_position() override { return m_iPosition; }

      memsize get_size() override { return SIZE; }


   };


   std::string wrapped_bytes(write_log_memory_file * pfile)
   {

      return contents_of(*pfile);

   }


   std::string sixteen_hex_digits()
   {

      return "0123456789abcdef";

   }


   ::pointer < ::file::buffered_file > buffered_over(const ::pointer < ::file::file > & pfile)
   {

      return ::pointer < ::file::buffered_file >::adopt(new ::file::buffered_file(pfile));

   }


} // namespace


TEST(BufferedFile, ReadsStopAtTheWrappedFilesEnd)
{

   auto pfile = buffered_over(::pointer < ::file::file >::adopt(new write_log_memory_file("abcde")));

   char sz[10] = {};

   EXPECT_EQ(pfile->read(sz, 0), 0);
   EXPECT_EQ(pfile->read(sz, -3), 0);
   EXPECT_EQ(pfile->read(nullptr, 4), 0);
   EXPECT_EQ(pfile->get_position(), 0);

   EXPECT_EQ(pfile->read(sz, 10), 5);
   EXPECT_EQ(std::string(sz, 5), "abcde");
   EXPECT_EQ(pfile->get_position(), 5);
   EXPECT_EQ(pfile->read(sz, 10), 0);

}


TEST(BufferedFile, SeeksByOriginAndRefusesAnUnknownOne)
{

   auto pwrapped = ::pointer < write_log_memory_file >::adopt(new write_log_memory_file(sixteen_hex_digits()));

   auto pfile = buffered_over(pwrapped);

   // An empty window: a seek only sets the position, the wrapped file is not touched.
   EXPECT_EQ(pfile->translate(100000, ::file::seek_begin), 100000);
   EXPECT_EQ(pwrapped->m_iSeeks, 0);

   EXPECT_EQ(pfile->translate(-4, ::file::seek_begin), 0);
   EXPECT_EQ(pfile->translate(100, ::file::seek_current), 16);
   EXPECT_EQ(pfile->translate(-3, ::file::seek_end), 13);

   try
   {

      pfile->translate(0, (::file::enum_seek) 3);

      FAIL() << "origin 3 was accepted";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "::file::buffered_file::seek invalid seek option");

   }

   EXPECT_EQ(pfile->get_position(), 13);

   char sz[3] = {};

   EXPECT_EQ(pfile->read(sz, 3), 3);
   EXPECT_EQ(std::string(sz, 3), "def");

   // Offsets at the ends of the range stop at the ends: none wraps round to the first bytes.
   EXPECT_EQ(pfile->translate(LLONG_MAX, ::file::seek_end), LLONG_MAX);
   EXPECT_EQ(pfile->read(sz, 3), 0) << "nothing lies past the end";
   EXPECT_THROW(pfile->write("x", 1), ::exception) << "no window ends past the largest position";
   EXPECT_EQ(pfile->translate(LLONG_MAX, ::file::seek_current), 16);
   EXPECT_EQ(pfile->translate(LLONG_MIN, ::file::seek_current), 0);
   EXPECT_EQ(pfile->translate(-100, ::file::seek_end), 0) << "no position lies before the first byte";

   pfile->write("X", 1);

   EXPECT_EQ(pfile->get_position(), 1);

   pfile->flush();

   EXPECT_EQ(wrapped_bytes(pwrapped.m_p), "X123456789abcdef");

}


TEST(BufferedFile, WritesPastTheEndCountOnlyOnceFlushedAndDestructionWritesThem)
{

   auto pwrapped = ::pointer < write_log_memory_file >::adopt(new write_log_memory_file("abcde"));

   {

      auto pfile = buffered_over(pwrapped);

      pfile->seek(3);
      pfile->write("XYZW", 4);

      EXPECT_EQ(pfile->get_size(), 5);

      pfile->flush();

      EXPECT_EQ(pfile->get_size(), 7);
      EXPECT_EQ(wrapped_bytes(pwrapped), "abcXYZW");

      pfile->seek(0);
      pfile->write("Q", 1);

      EXPECT_EQ(wrapped_bytes(pwrapped), "abcXYZW");

   }

   EXPECT_EQ(wrapped_bytes(pwrapped), "QbcXYZW");

}


// Two separate writes make one range written back: the bytes between them must be the file's
// own, not the zeros of a window that was never loaded.
TEST(BufferedFile, SeparateWritesKeepTheBytesBetweenThem)
{

   struct case_t { const char * pszName; memsize iFirstSeek; };

   const case_t cases[] =
   {
      { "fresh file", 0 },
      { "after a seek out of a loaded window", 200000 },
   };

   for (const auto & c : cases)
   {

      std::string strBytes(300000, '.');

      for (size_t i = 0; i < strBytes.size(); i++)
      {

         strBytes[i] = (char) ('a' + i % 26);

      }

      auto pwrapped = ::pointer < write_log_memory_file >::adopt(new write_log_memory_file(strBytes));

      auto pfile = buffered_over(pwrapped);

      if (c.iFirstSeek > 0)
      {

         char ch = 0;

         pfile->seek(c.iFirstSeek);
         pfile->read(&ch, 1);
         pfile->seek(0);

      }

      pfile->seek(2);
      pfile->write("X", 1);
      pfile->seek(10);
      pfile->write("Y", 1);
      pfile->flush();

      std::string strExpected = strBytes;
      strExpected[2] = 'X';
      strExpected[10] = 'Y';

      EXPECT_EQ(wrapped_bytes(pwrapped), strExpected) << c.pszName;

   }

}


TEST(BufferedFile, AWholeWindowIsWrittenBackBeforeTheNextByte)
{

   auto pwrapped = ::pointer < write_log_memory_file >::adopt(new write_log_memory_file());

   auto pfile = buffered_over(pwrapped);

   std::string strWindow(::file::buffered_file::BUFFER_SIZE, 'w');

   pfile->write(strWindow.data(), (memsize) strWindow.size());

   EXPECT_TRUE(pfile->m_bDirty);
   EXPECT_EQ(pfile->m_iDirtyStart, 0);
   EXPECT_EQ(pfile->m_iDirtyEnd, ::file::buffered_file::BUFFER_SIZE - 1);
   EXPECT_TRUE(pwrapped->m_writea.empty());

   pfile->write("z", 1);

   ASSERT_EQ(pwrapped->m_writea.size(), 1u);
   EXPECT_EQ(pwrapped->m_writea[0], std::make_pair((memsize) 0, ::file::buffered_file::BUFFER_SIZE));

   pfile->flush();

   EXPECT_EQ(pwrapped->get_size(), ::file::buffered_file::BUFFER_SIZE + 1);

}


TEST(BufferedFile, PutBackServesTheByteAndRefusesTheBeginning)
{

   auto pwrapped = ::pointer < write_log_memory_file >::adopt(new write_log_memory_file("abc"));

   auto pfile = buffered_over(pwrapped);

   EXPECT_THROW(pfile->put_back_byte('!'), ::exception);
   EXPECT_EQ(pfile->get_position(), 0);

   char ch = 0;

   ASSERT_EQ(pfile->read(&ch, 1), 1);

   pfile->put_back_byte('!');

   EXPECT_EQ(pfile->get_position(), 0);
   ASSERT_EQ(pfile->read(&ch, 1), 1);
   EXPECT_EQ(ch, '!');
   EXPECT_EQ(wrapped_bytes(pwrapped), "abc");

}


// Offsets around 4 GiB are offsets like any other: no marker value stands in their way.
TEST(BufferedFile, ReadsAcrossTheFourGibibyteMark)
{

   auto pfile = buffered_over(::pointer < ::file::file >::adopt(new five_gib_pattern_file()));

   const memsize starts[] = { 4294967295LL - 10, 4294967296LL - ::file::buffered_file::BUFFER_SIZE + 1, 4294967296LL + 3 };

   for (auto iStart : starts)
   {

      pfile->seek(iStart);

      unsigned char b[64] = {};

      ASSERT_EQ(pfile->read(b, 64), 64) << iStart;

      for (int i = 0; i < 64; i++)
      {

         ASSERT_EQ(b[i], five_gib_pattern_file::byte_at(iStart + i)) << iStart << " + " << i;

      }

      EXPECT_EQ(pfile->get_position(), iStart + 64);

   }

}


TEST(BufferedFile, WithoutAWrappedFileItIsClosedAndEmpty)
{

   auto pfile = buffered_over(nullptr);

   char ch = 0;

   EXPECT_FALSE(pfile->is_opened());
   EXPECT_EQ(pfile->get_size(), 0);
   EXPECT_EQ(pfile->read(&ch, 1), 0);
   EXPECT_THROW(pfile->write("a", 1), ::exception);
   EXPECT_THROW(pfile->set_size(5), ::exception);

}
