#include "led_design/layer/image_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/property/property_set.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>


namespace
{


   // A picture layer of a given size, the plainest layer there is.
   ::pointer < ::image_layer > sized_picture(int iWidth, int iHeight)
   {

      auto player = ::pointer < ::image_layer >::adopt(new ::image_layer());

      player->m_iDisplayWidth = iWidth;

      player->m_iDisplayHeight = iHeight;

      return player;

   }


   std::string layer_text(::app_layer * player) { auto str = player->as_text(); return std::string(str.c_str(), (size_t) str.length()); }


} // namespace


TEST(AppLayer, OutlineTurnsAboutTheTopLeftCornerAndTruncates)
{

   auto player = sized_picture(100, 50);

   player->m_fRotation = (float) (std::numbers::pi / 2.0);

   auto polygon = player->get_outline();

   ASSERT_EQ(polygon.get_count(), 4);

   EXPECT_EQ(polygon[0], (::point_type < float >{ 0.0f, 0.0f }));

   EXPECT_EQ(polygon[1], (::point_type < float >{ 0.0f, 100.0f }));

   EXPECT_EQ(polygon[3], (::point_type < float >{ -50.0f, 0.0f }));

   auto pempty = sized_picture(0, 0);

   for (auto & point : pempty->get_outline_at(7.0f, 9.0f))
   {

      EXPECT_EQ(point, (::point_type < float >{ 7.0f, 9.0f }));

   }

}


TEST(AppLayer, LoadTextAppliesHeaderKeysAndHandsOthersOn)
{

   struct case_t { const char * text; int offset; bool hidden; const char * name; int width; };

   const case_t cases[] =
   {
      { "OffsetX:12abc", 12, false, "Screen1", 0 },
      { "OffsetX:", 0, false, "Screen1", 0 },
      { "Hidden:2", 0, true, "Screen1", 0 },
      { "Name:a:b", 0, false, "a:b", 0 },
      { "no colon here\n\nName:x", 0, false, "x", 0 },
      { "offsetX:5\nWidth:33", 0, false, "Screen1", 33 },
      { "OffsetX:1\r\nOffsetX:4\rName:n", 4, false, "n", 0 },
   };

   for (const auto & c : cases)
   {

      auto player = sized_picture(0, 0);

      player->load_text(c.text);

      EXPECT_EQ(player->m_iOffsetX, c.offset) << c.text;

      EXPECT_EQ(player->m_bHidden, c.hidden) << c.text;

      EXPECT_STREQ(player->m_strName.c_str(), c.name) << c.text;

      EXPECT_EQ(player->m_iDisplayWidth, c.width) << c.text;

   }

}


TEST(AppLayer, NewScreenLayerTextBeginsWithTheHeaderKeys)
{

   auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

   EXPECT_EQ(layer_text(player).rfind("OffsetX:0\nOffsetY:0\nName:Screen1\nHidden:0\nCustomPath:\nPowerCustomPath:\nBoxColors:", 0), 0u);

}


TEST(AppLayer, LogoWritesItsDisplayNameAndItsMarkAndReadsBackAsTheLogo)
{

   auto plogo = sized_picture(3, 4);

   plogo->m_bLogo = true;

   plogo->m_strName = "mine";

   auto strText = std::string(plogo->as_text().c_str());

   EXPECT_NE(strText.find("\nLogo:1\n"), std::string::npos) << strText;

   auto pcopy = sized_picture(0, 0);

   pcopy->load_text(strText.c_str());

   EXPECT_STREQ(pcopy->m_strName.c_str(), "Logo");

   EXPECT_TRUE(pcopy->m_bLogo);

   EXPECT_EQ(pcopy->m_iDisplayHeight, 4);

   // A text written before the mark was stored reads as before: a picture named "Logo".
   auto strOlder = strText;

   strOlder.erase(strOlder.find("Logo:1\n"), 7);

   auto polder = sized_picture(0, 0);

   polder->load_text(strOlder.c_str());

   EXPECT_STREQ(polder->m_strName.c_str(), "Logo");

   EXPECT_FALSE(polder->m_bLogo);

   // Other pictures write no mark, and a copy of the logo is no second logo.
   EXPECT_EQ(std::string(sized_picture(3, 4)->as_text().c_str()).find("Logo:"), std::string::npos);

   ::pointer < ::image_layer > pclone = plogo->clone();

   ASSERT_TRUE(pclone);

   EXPECT_FALSE(pclone->m_bLogo);

   EXPECT_STREQ(pclone->get_display_name().c_str(), "Logo");

}


TEST(AppLayer, LineBreakInANameCannotInjectKeys)
{

   auto player = sized_picture(10, 10);

   player->m_strName = "evil\nOffsetX:999\rHidden:1";

   auto pread = sized_picture(0, 0);

   pread->load_text(player->as_text());

   EXPECT_STREQ(pread->m_strName.c_str(), "evil OffsetX:999 Hidden:1");

   EXPECT_EQ(pread->m_iOffsetX, 0);

   EXPECT_FALSE(pread->m_bHidden);

}


// A block may be 16 MiB of one name's bad bytes or of keys no layer knows: it is read in one
// pass, the name's bytes replaced, each unknown key told once and each line without a key.
TEST(AppLayer, AHugeNameOfBadBytesAndAHugeRunOfUnknownKeysAreReadInOnePass)
{

   ::led_design_test::design d;

   auto player = sized_picture(0, 0);

   player->m_pproject = d.m_pproject;

   constexpr int NAME_BYTES = 1 << 20;

   constexpr int KEYS = 200000;

   std::string strText = "Name:" + std::string(NAME_BYTES, '\xFF') + "\n";

   std::string strKeys;

   for (int i = 0; i < KEYS; i++)
   {

      const auto strKey = "k" + std::to_string(i);

      strText += strKey + ":1\n";

      strKeys += (i ? ", " : "") + strKey;

   }

   // A blank line is no line without a key; one with text is.
   strText += "k7:1\n   \njunk\n";

   player->load_text(::string(strText.c_str(), (long long) strText.length()));

   EXPECT_EQ(player->m_strName.length(), 3LL * NAME_BYTES) << "each byte one U+FFFD";

   EXPECT_EQ(std::string(player->m_strName.c_str(), 3), "\xEF\xBF\xBD");

   auto & stra = d.m_pproject->m_straReadFindings;

   ASSERT_EQ(stra.get_count(), 3);

   EXPECT_EQ(std::string(stra[0].c_str()), "its name is not valid UTF-8 text; the bytes that are not were replaced.");

   EXPECT_TRUE(std::string(stra[1].c_str()) == "keys it does not know were not read: " + strKeys + ".") << "each key once, in the order read";

   EXPECT_EQ(std::string(stra[2].c_str()), "lines without a key were not read: \"junk\".");

}


TEST(AppLayer, PictureCopyTravelsThroughItsText)
{

   auto plogo = sized_picture(30, 20);

   plogo->m_bLogo = true;

   plogo->m_bKeepAspectRatio = false;

   plogo->m_memoryPng.from_hex(led_design_test::PNG_2X1_HEX);

   ::pointer < ::image_layer > pcopy = plogo->clone();

   ASSERT_TRUE(pcopy);

   EXPECT_FALSE(pcopy->m_bLogo);

   EXPECT_STREQ(pcopy->m_strName.c_str(), "Logo");

   EXPECT_EQ(pcopy->m_iDisplayWidth, 30);

   EXPECT_FALSE(pcopy->m_bKeepAspectRatio);

   EXPECT_STREQ(pcopy->m_memoryPng.to_hex().c_str(), led_design_test::PNG_2X1_HEX);

   pcopy->m_bKeepAspectRatio = true;

   pcopy->m_fAspectRatio = 2.0f;

   pcopy->set_width(300);

   EXPECT_EQ(pcopy->m_iDisplayHeight, 150);

}


#ifdef _WIN32


#include "../frame_build_support.h"
#include "veru/image/image.h"


// The offscreen of an unchanged size is the same picture, cleared; another size makes a new
// one of exactly that size.
TEST(AppLayer, AnOffscreenOfTheSameSizeIsReusedClearedAndAnotherSizeIsNew)
{

   ::frame_build_test::fixture fixture;

   auto player = fixture.design()->add_image_layer();

   auto pimageFirst = player->prepare_offscreen(4, 3);

   ASSERT_TRUE(pimageFirst);

   *pimageFirst->pixel_address(2, 1) = 0xFF102030u;

   auto pimageAgain = player->prepare_offscreen(4, 3);

   EXPECT_EQ(pimageAgain.get(), pimageFirst.get());

   EXPECT_EQ(*pimageAgain->pixel_address(2, 1), 0u) << "cleared";

   auto pimageOther = player->prepare_offscreen(5, 3);

   ASSERT_TRUE(pimageOther);

   EXPECT_NE(pimageOther.get(), pimageFirst.get());

   EXPECT_EQ(pimageOther->m_size, (::size_type < int > { 5, 3 }));

   EXPECT_EQ(player->m_pimageOffscreen.get(), pimageOther.get());

}


#endif
