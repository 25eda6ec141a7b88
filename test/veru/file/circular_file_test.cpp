#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/file/circular_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>


namespace
{


   // Bytes 'a', 'b', ... from the given letter on, wrapping after 'z'.
   std::string ring_letters(size_t iCount, char chFirst = 'a')
   {

      std::string str;

      for (size_t i = 0; i < iCount; i++)
      {

         str += (char) ('a' + (chFirst - 'a' + i) % 26);

      }

      return str;

   }


   std::string read_ring(::file::circular_file & file, memsize iCount)
   {

      std::string str((size_t) iCount, '\0');

      EXPECT_EQ(file.read(str.data(), iCount), iCount);

      return str;

   }


   void expect_read_raises(::file::circular_file & file, memsize iCount)
   {

      try
      {

         std::string str((size_t) iCount, '\0');

         file.read(str.data(), iCount);

         ADD_FAILURE() << "reading " << iCount << " of " << file.m_iStoredCount << " did not raise";

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), "circular_file::read");

      }

   }


} // namespace


TEST(CircularFile, BytesReadBackInOrderAndAnEmptiedRingRestartsAtZero)
{

   ::file::circular_file file;

   EXPECT_EQ(file.m_memoryStorage.size(), 32'800);

   file.write("0123456789", 10);

   EXPECT_EQ(file.m_iWriteIndex, 10);
   // The upper half holds a second copy of what a write stored without wrapping.
   EXPECT_EQ(std::string((const char *) file.m_memoryStorage.data() + 16'400, 10), "0123456789");
   EXPECT_EQ(read_ring(file, 10), "0123456789");
   EXPECT_EQ(file.m_iReadIndex, 0);
   EXPECT_EQ(file.m_iWriteIndex, 0);
   EXPECT_EQ(file.m_iTotalWritten, 10);

}


TEST(CircularFile, WriteAcrossTheEndWrapsToTheStart)
{

   ::file::circular_file file;

   auto strFill = ring_letters(16'395);

   file.write(strFill.data(), 16'395);

   EXPECT_EQ(read_ring(file, 16'390), strFill.substr(0, 16'390));

   ASSERT_EQ(file.m_iWriteIndex, 16'395);

   file.write("ABCDEFGHIJ", 10);

   EXPECT_EQ(file.m_iWriteIndex, 5);
   EXPECT_EQ(std::string((const char *) file.m_memoryStorage.data() + 16'395, 5), "ABCDE");
   EXPECT_EQ(std::string((const char *) file.m_memoryStorage.data(), 5), "FGHIJ");
   EXPECT_EQ(read_ring(file, 15), strFill.substr(16'390) + "ABCDEFGHIJ");

}


TEST(CircularFile, ReadAcrossTheEndTakesTheEndThenTheStart)
{

   ::file::circular_file file;

   auto strFill = ring_letters(16'400);

   file.write(strFill.data(), 16'400);

   read_ring(file, 16'398);

   file.write("wxyz", 4);

   ASSERT_EQ(file.m_iReadIndex, 16'398);
   ASSERT_EQ(file.m_iStoredCount, 6);

   EXPECT_EQ(read_ring(file, 6), strFill.substr(16'398) + "wxyz");

}


TEST(CircularFile, FullRingRefusesOneMoreByteAndEmptyRingRefusesReading)
{

   ::file::circular_file file;

   expect_read_raises(file, 1);

   auto strFill = ring_letters(16'400);

   file.write(strFill.data(), 16'400);

   EXPECT_EQ(file.free_space(), 0);
   EXPECT_THROW(file.write("x", 1), ::exception);
   EXPECT_EQ(file.m_iStoredCount, 16'400);
   EXPECT_EQ(file.m_iTotalWritten, 16'400);

   expect_read_raises(file, 16'401);
   EXPECT_EQ(file.m_iStoredCount, 16'400);

   EXPECT_EQ(read_ring(file, 16'400), strFill);

   // The largest size is refused by the free space, not by a sum that overflows.
   file.write("a", 1);
   EXPECT_THROW(file.write("x", std::numeric_limits < memsize >::max()), ::exception);
   EXPECT_EQ(file.m_iStoredCount, 1);
   EXPECT_EQ(file.m_iTotalWritten, 16'401);

}


TEST(CircularFile, NullDestinationDiscardsAndPositioningIsIgnored)
{

   ::file::circular_file file;

   file.write("abcdef", 6);

   EXPECT_EQ(file.read(nullptr, 2), 2);

   file.seek(100);
   file.seek_to_end();

   EXPECT_EQ(file.translate(3, ::file::seek_begin), 0);
   EXPECT_EQ(file.close(), 0);
   EXPECT_EQ(file.set_size(1), 0);
   EXPECT_EQ(file.get_size(), 0);
   // Sizes below zero move nothing.
   for (memsize iSize : { (memsize) -1, std::numeric_limits < memsize >::min() })
   {
      EXPECT_EQ(file.read(nullptr, iSize), 0) << iSize;
      file.write("x", iSize);
   }
   EXPECT_EQ(file.m_iStoredCount, 4);
   EXPECT_THROW(file.get_position(), ::interface_only);
   EXPECT_THROW(file.remaining_size(), ::interface_only);
   EXPECT_EQ(read_ring(file, 4), "cdef");

}


TEST(CircularFile, ReadsThroughTheFileInterface)
{

   ::file::circular_file circularfile;

   ::file::file & file = circularfile;

   file.write(::scoped_string("ok"));

   unsigned char uch = 0;

   EXPECT_TRUE(file.read_byte(&uch));
   EXPECT_EQ(uch, 'o');
   EXPECT_EQ(file.get_byte(), 'k');
   EXPECT_THROW(file.read_byte(&uch), ::exception);

}
