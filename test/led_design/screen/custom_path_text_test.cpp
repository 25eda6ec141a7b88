#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/snake_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   ::pointer < ::boxes_layer > screen_with_paths(const char * pszBlock)
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->set_defaults();

      player->load_text(pszBlock);

      return player;

   }


   constexpr unsigned int cabinet_key(unsigned int uColumn, unsigned int uRow) { return uColumn << 16 | uRow; }


} // namespace


// Column 40000 (key 2621440005) is written as the signed 32-bit number -1673527291 and reads
// back; the same key written unsigned does not fit, and a clamped reading would name another
// cabinet: it is dropped and reported, the other keys stay.
TEST(CustomPathText, AKeyThatDoesNotFitIsDroppedAndReportedWhileSignedKeysReadBack)
{

   auto playerWritten = screen_with_paths("");

   playerWritten->set_custom_path("-1673527291,3");

   ASSERT_EQ(playerWritten->m_descriptionData.m_customPaths.size(), 1u);

   EXPECT_EQ(playerWritten->m_descriptionData.m_customPaths[0], (::cabinet_path{ cabinet_key(40000, 5), 3 }));

   EXPECT_STREQ(playerWritten->get_custom_path().c_str(), "-1673527291,3");

   testing::internal::CaptureStderr();

   auto player = screen_with_paths("CustomPath:2621440000,3|-1673527291\nPowerCustomPath:5,99999999999,-2147483648\nColumns:4\n");

   auto strError = testing::internal::GetCapturedStderr();

   ASSERT_EQ(player->m_descriptionData.m_customPaths.size(), 2u);

   EXPECT_EQ(player->m_descriptionData.m_customPaths[0], (::cabinet_path{ 3 }));

   EXPECT_EQ(player->m_descriptionData.m_customPaths[1], (::cabinet_path{ cabinet_key(40000, 5) }));

   ASSERT_EQ(player->m_descriptionPower.m_customPaths.size(), 1u);

   EXPECT_EQ(player->m_descriptionPower.m_customPaths[0], (::cabinet_path{ 5, 0x80000000u }));

   EXPECT_EQ(player->m_iColumns, 4) << "reading goes on";

   EXPECT_EQ(strError,
      "Parse error: custom path key out of range\nCustomPath : 2621440000,3|-1673527291\n"
      "Parse error: custom path key out of range\nPowerCustomPath : 5,99999999999,-2147483648\n");

}


TEST(CustomPathText, RunsAreWrittenWithSeparatorsOnlyAfterTheFirstWrittenRun)
{

   struct case_t { std::vector < ::cabinet_path > runs; const char * pszText; };

   const case_t cases[] =
   {
      { { { 3, 4, 5 }, { 9, 8 } }, "3,4,5|9,8" },
      { {}, "" },
      { { { 1, 2 }, {}, { 3 } }, "1,2||3" },
      { { {}, { 3 } }, "3" },
      { { {}, {}, { 3 } }, "3" },
      { { { 1 }, {} }, "1|" },
      { { { (unsigned int) -4, 0 } }, "-4,0" },
   };

   for (const auto & c : cases)
   {

      ::snake_description description;

      description.m_customPaths = c.runs;

      EXPECT_STREQ(description.custom_paths_to_text().c_str(), c.pszText) << c.pszText;

   }

}


TEST(CustomPathText, PiecesReadAsLeadingIntegersKeepingEmptyRunsBetweenSeparators)
{

   struct case_t { const char * pszText; std::vector < ::cabinet_path > runs; };

   const case_t cases[] =
   {
      { "3,4,5|9,8", { { 3, 4, 5 }, { 9, 8 } } },
      { "", {} },
      { "1,2||3", { { 1, 2 }, {}, { 3 } } },
      { "3", { { 3 } } },
      { "1|", { { 1 } } },
      { "1,2,", { { 1, 2 } } },
      { "7x", { { 7 } } },
      { "1,,2", { { 1, 0, 2 } } },
      { " -4", { { (unsigned int) -4 } } },
      { "2147483647,-2147483648", { { 0x7fffffffu, 0x80000000u } } },
   };

   testing::internal::CaptureStderr();

   for (const auto & c : cases)
   {

      ::snake_description description;

      description.m_customPaths = { { 77 } };

      description.custom_paths_from_text(c.pszText);

      EXPECT_EQ(description.m_customPaths, c.runs) << c.pszText;

   }

   EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "every key fits";

   ::snake_description description;

   description.custom_paths_from_text("1,2||3");

   EXPECT_STREQ(description.custom_paths_to_text().c_str(), "1,2||3");

}
