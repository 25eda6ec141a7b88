#include "veru/file/file_context.h"
#include "veru/file/folder.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "../trace/trace_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Bytes that are no archive, counted loads and the context's trace lines.
   class unopenable_archive_context :
      public ::file_context
   {
   public:


      ::trace_test::recording_tracer m_tracer;
      int m_iLoads = 0;
      bool m_bBytes = false;


      ::tracer * tracer() override { return &m_tracer; }


      void load_resource_memory() override
      {

         m_iLoads++;

         if (m_bBytes)
         {

            m_pmemoryResource = new ::memory("not an archive", 14);

         }

      }


   };


} // namespace


TEST(ResourceArchive, FailedFirstOpeningStandsAndIsTracedOnEveryLaterCall)
{

   for (bool bBytes : { false, true })
   {

      auto pcontext = ::pointer < unopenable_archive_context >::adopt(new unopenable_archive_context());

      pcontext->m_bBytes = bBytes;

      EXPECT_EQ(pcontext->resource_folder(), nullptr) << bBytes;

      EXPECT_EQ(pcontext->m_tracer.count_containing("m_pfolderResource is null? Why?"), 0);

      EXPECT_EQ(pcontext->resource_folder(), nullptr);

      EXPECT_EQ(pcontext->resource_folder(), nullptr);

      EXPECT_EQ(pcontext->m_tracer.count_containing("m_pfolderResource is null? Why?"), 2);

      EXPECT_EQ(pcontext->m_iLoads, 1) << "no retry";

      EXPECT_FALSE(pcontext->create_resource_file("x.png"));

      EXPECT_TRUE(pcontext->resource_memory("x.png").is_empty());

      EXPECT_EQ(pcontext->resource_type("x.png"), (unsigned int) ::file::e_type_doesnt_exist);

   }

}
