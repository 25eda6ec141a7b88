#include "apex/filesystem/http_batch_buffer.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // A remote document whose transfers are only counted, with the path each one was for.
   class counted_batch_buffer :
      public ::sockets::http_batch_buffer
   {
   public:

      std::vector < std::string > * m_pstra;
      bool m_bFailStore = false;

      explicit counted_batch_buffer(std::vector < std::string > * pstra) : m_pstra(pstra) {}

      void fetch_content() override { m_pstra->push_back(std::string("fetch ") + m_path.c_str()); }

      void store_content() override
      {
         if (m_bFailStore)
         {
            throw ::exception(::error_failed, "upload refused");
         }
         m_pstra->push_back(std::string("store ") + m_path.c_str());
      }

   };


   std::vector < std::string > batch_transfers(unsigned int eopen, int iFlushes, bool bClose)
   {

      std::vector < std::string > stra;

      {

         auto pfile = ::pointer < counted_batch_buffer >::adopt(new counted_batch_buffer(&stra));

         pfile->open("uifs://walls/front.hvnx", eopen);

         for (int i = 0; i < iFlushes; i++)
         {

            EXPECT_EQ(pfile->flush(), 0);

         }

         if (bClose)
         {

            EXPECT_EQ(pfile->close(), 0);

         }

      }

      return stra;

   }


} // namespace


TEST(HttpBatchBuffer, TheWholeDocumentComesOnOpenForReadingAndGoesOnEachFlushAndCloseForWriting)
{

   using strings = std::vector < std::string >;

   const strings fetch = { "fetch uifs://walls/front.hvnx" };

   const std::string store = "store uifs://walls/front.hvnx";

   EXPECT_EQ(batch_transfers(0x2, 0, false), strings{}) << "writing only: no fetch, and destruction sends nothing";

   EXPECT_EQ(batch_transfers(0x1, 1, true), fetch) << "reading only: never a store";

   EXPECT_EQ(batch_transfers(0x2, 2, true), (strings{ store, store, store })) << "two flushes and the close";

   EXPECT_EQ(batch_transfers(0x3, 1, true), (strings{ fetch.front(), store, store }));

   EXPECT_EQ(batch_transfers(0x8002, 0, true), (strings{ store })) << "other bits do not matter";

}


TEST(HttpBatchBuffer, ReopeningWithItsOwnPathKeepsThePathAndTakesTheNewFlags)
{

   std::vector < std::string > stra;

   auto pfile = ::pointer < counted_batch_buffer >::adopt(new counted_batch_buffer(&stra));

   pfile->open("fs://m/a b.hvnx", 0x2);

   pfile->open(pfile->m_path, 0x1);

   EXPECT_EQ(std::string(pfile->m_path.c_str()), "fs://m/a b.hvnx");

   EXPECT_EQ(pfile->m_eopen, 0x1u);

   pfile->flush();

   EXPECT_EQ(stra, (std::vector < std::string > { "fetch fs://m/a b.hvnx" }));

}


TEST(HttpBatchBuffer, AFailedStoreReachesTheCallerOfFlushAndClose)
{

   std::vector < std::string > stra;

   auto pfile = ::pointer < counted_batch_buffer >::adopt(new counted_batch_buffer(&stra));

   pfile->open("uifs://a.hvnx", 0x2);

   pfile->m_bFailStore = true;

   try
   {

      pfile->flush();

      ADD_FAILURE() << "a refused upload must not look stored";

   }
   catch (const ::exception & exception)
   {

      EXPECT_EQ(exception.m_estatus, ::error_failed);

      EXPECT_EQ(std::string(exception.m_strMessage.c_str()), "upload refused");

   }

   EXPECT_THROW(pfile->close(), ::exception);

}
