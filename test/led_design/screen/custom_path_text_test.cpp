#include "led_design/screen/boxes_layer.h"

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
