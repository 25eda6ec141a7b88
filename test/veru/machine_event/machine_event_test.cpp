#include "veru/machine_event/machine_event.h"
#include "veru/machine_event/machine_event_central.h"
#include "veru/machine_event/machine_event_data.h"
#include "veru/platform/application.h"
#include "../task/task_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   class MachineEvent :
      public ::testing::Test
   {
   public:


      std::filesystem::path m_pathBase;
      ::pointer < ::machine_event > m_pmachineevent;


      void SetUp() override
      {

         m_pathBase = std::filesystem::temp_directory_path() / ("machine_event_test_" + std::to_string(::veru::time::now_in_nanoseconds()));

         m_pmachineevent = ::pointer < ::machine_event >::adopt(new ::machine_event());

         m_pmachineevent->m_pathBaseFolder = ::file::path((const char *) m_pathBase.u8string().c_str());

      }


      void TearDown() override
      {

         std::error_code errorcode;

         std::filesystem::remove_all(m_pathBase, errorcode);

      }


      void write_file(const std::vector < unsigned char > & bytes)
      {

         auto path = m_pathBase / "machine" / "happening";

         std::filesystem::create_directories(path);

         std::ofstream stream(path / "machine_event.bin", std::ios::binary | std::ios::trunc);

         stream.write((const char *) bytes.data(), (std::streamsize) bytes.size());

      }


      // Starts from a filled record so that a false answer must also clear it.
      bool read(::machine_event_data & data)
      {

         data.m_bFlag0 = 7;

         data.m_bFlag1 = 9;

         data.m_memory.assign("stale", 5);

         return m_pmachineevent->read(data);

      }


   };


   std::size_t data_size(const ::machine_event_data & data)
   {

      return (std::size_t) (data.m_memory.m_end - data.m_memory.m_begin);

   }


} // namespace


TEST_F(MachineEvent, NoFileAnswersFalseWithAnEmptyRecord)
{

   ::machine_event_data data;

   EXPECT_FALSE(read(data));

   EXPECT_EQ(data.m_bFlag0, 0);
   EXPECT_EQ(data.m_bFlag1, 0);
   EXPECT_EQ(data_size(data), 0u);

}


TEST_F(MachineEvent, ReadsFlagsAndData)
{

   write_file({ 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c' });

   ::machine_event_data data;

   ASSERT_TRUE(read(data));

   EXPECT_EQ(data.m_bFlag0, 1);
   EXPECT_EQ(data.m_bFlag1, 2);
   ASSERT_EQ(data_size(data), 3u);
   EXPECT_EQ(std::string((const char *) data.m_memory.m_begin, 3), "abc");

   // A length past one byte: 0x012C = 300, little-endian.
   std::vector < unsigned char > bytes { 0x04, 0x05, 0x2C, 0x01, 0x00, 0x00 };

   bytes.insert(bytes.end(), 300, 'z');

   write_file(bytes);

   ASSERT_TRUE(read(data));

   EXPECT_EQ(data.m_bFlag0, 4);
   ASSERT_EQ(data_size(data), 300u);
   EXPECT_EQ(std::string((const char *) data.m_memory.m_begin, 300), std::string(300, 'z'));

}


TEST_F(MachineEvent, SixByteFileWithLengthZeroGivesEmptyData)
{

   write_file({ 0x05, 0x06, 0x00, 0x00, 0x00, 0x00 });

   ::machine_event_data data;

   ASSERT_TRUE(read(data));

   EXPECT_EQ(data.m_bFlag0, 5);
   EXPECT_EQ(data.m_bFlag1, 6);
   EXPECT_EQ(data_size(data), 0u);

}


// Short parts and lengths the file cannot hold answer false and leave nothing behind:
// no unfilled block, no allocation of a length read from the file.
TEST_F(MachineEvent, ShortOrInconsistentFilesAnswerFalse)
{

   struct case_t { const char * pszName; std::vector < unsigned char > bytes; };

   const case_t cases[] =
   {
      { "empty", {} },
      { "one byte", { 0x01 } },
      { "flags only", { 0x01, 0x02 } },
      { "short length", { 0x01, 0x02, 0x03, 0x00 } },
      { "short data", { 0x01, 0x02, 0x04, 0x00, 0x00, 0x00, 'a', 'b' } },
      { "negative length", { 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0xFF } },
      { "huge length", { 0x01, 0x02, 0xFF, 0xFF, 0xFF, 0x7F, 'a' } },
   };

   for (const auto & c : cases)
   {

      write_file(c.bytes);

      ::machine_event_data data;

      EXPECT_FALSE(read(data)) << c.pszName;

      EXPECT_EQ(data.m_bFlag0, 0) << c.pszName;
      EXPECT_EQ(data.m_bFlag1, 0) << c.pszName;
      EXPECT_EQ(data_size(data), 0u) << c.pszName;

   }

}


TEST_F(MachineEvent, PathIsBelowTheBaseFolder)
{

   ::string strPath(m_pmachineevent->machine_event_path());

   std::string str(strPath.c_str());

   EXPECT_EQ(str.rfind("machine_event.bin"), str.size() - 17);

   EXPECT_NE(str.find("machine"), std::string::npos);

   EXPECT_NE(str.find("happening"), std::string::npos);

}


TEST(MachineEventCentral, InitializationMakesTheMachineEventOnce)
{

   auto pcentral = ::pointer < ::machine_event_central >::adopt(new ::machine_event_central());

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   ::particle particleContext;

   particleContext.m_pcontext = papplication.m_p;

   pcentral->initialize(&particleContext);

   ASSERT_TRUE(pcentral->m_pmachineevent);

   EXPECT_TRUE(pcentral->m_bInitialized);

   EXPECT_TRUE(pcentral->m_pmachineevent->m_bInitialized);

   EXPECT_EQ(pcentral->m_pmachineevent->m_pcontext, papplication.m_p) << "initialised below the central";

   auto pmachineevent = pcentral->m_pmachineevent.m_p;

   pcentral->initialize(&particleContext);

   EXPECT_EQ(pcentral->m_pmachineevent.m_p, pmachineevent) << "later calls do nothing";

}


TEST(MachineEventCentral, ItsThreadIdlesUntilToldToStop)
{

   auto pcentral = ::pointer < ::machine_event_central >::adopt(new ::machine_event_central());

   ::particle particleContext;

   pcentral->initialize(&particleContext);

   pcentral->create_thread(false, {});

   ::sleep({ 0, 200'000'000 });

   EXPECT_TRUE(pcentral->m_hThread) << "still running";

   pcentral->request_finish();

   EXPECT_TRUE(::task_test::wait_thread_end(pcentral.m_p));

}
