#include "object_test_types.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"
#include "veru/memory/memory.h"

#include <gtest/gtest.h>

#include <cstring>


namespace
{


   // Records more bytes left than it can deliver.
   class short_file :
      public ::memory_file
   {
   public:


      short_file() : ::memory_file("abcd", 4) {}


      memsize remaining_size() override { return 10; }


   };


} // namespace


TEST(ParticleMemoryFile, ReadMemoryFile_ShortReadThrows)
{

   widget widget;

   auto pfile = ::pointer < short_file >::adopt(new short_file);

   try
   {

      widget.read_memory_file(pfile);

      FAIL() << "short read returned";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_failed);

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Read bytes less than recorded left bytes");

   }

}


TEST(ParticleMemoryFile, ReadMemoryFile_TakesWhatIsLeft)
{

   widget widget;

   auto pfileSource = ::pointer < ::memory_file >::adopt(new ::memory_file("0123456789", 10));

   char sz[3];

   pfileSource->read(sz, 3);

   auto pmemoryfile = widget.read_memory_file(pfileSource);

   ASSERT_EQ(pmemoryfile->get_size(), 7);

   EXPECT_EQ(std::memcmp(pmemoryfile->data_begin(), "3456789", 7), 0);

}


TEST(ParticleMemoryFile, CreateMemoryFileFrom_CopiesTheBytes)
{

   widget widget;

   char sz[] = "bytes";

   auto pmemoryfile = widget.create_memory_file_from(::block((unsigned char *) sz, 5));

   sz[0] = 'X';

   ASSERT_EQ(pmemoryfile->get_size(), 5);

   EXPECT_EQ(std::memcmp(pmemoryfile->data_begin(), "bytes", 5), 0);

}


TEST(ParticleMemoryFile, CreateMemoryFileOver_SharesTheMemory)
{

   widget widget;

   auto pmemory = ::pointer < ::memory >::adopt(new ::memory("ab", 2));

   auto pmemoryfile = widget.create_memory_file_over(pmemory);

   pmemoryfile->seek_to_end();

   pmemoryfile->write("cd", 2);

   EXPECT_EQ(pmemory->size(), 4);

}
