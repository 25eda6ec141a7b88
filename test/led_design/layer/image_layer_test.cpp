#include "led_design/layer/image_layer.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/layer/picture_size.h"
#include "led_design/project/project.h"
#include "veru/exception/exception.h"
#include "veru/image/image_options.h"
#include "veru/memory/memory.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>


namespace
{


   const char * const g_pszPng400x200 = led_design_test::PNG_400X200_HEX;

   const char * const g_pszPng2x1 = led_design_test::PNG_2X1_HEX;


   std::string lower_case(const char * psz)
   {

      std::string str(psz);

      for (auto & ch : str)
      {

         ch = (char) std::tolower((unsigned char) ch);

      }

      return str;

   }


   ::memory bytes_of_hex(const char * pszHex)
   {

      ::memory memory;

      memory.from_hex(pszHex);

      return memory;

   }


} // namespace


TEST(ImageLayer, KeepingTheRatioSetsTheOtherSide)
{

   led_design_test::design design;

   auto player = design.m_pproject->add_image_layer();

   player->set_picture_data(g_pszPng400x200);

   EXPECT_EQ(player->m_iImageWidth, 400);

   EXPECT_EQ(player->m_iImageHeight, 200);

   EXPECT_FLOAT_EQ(player->m_fAspectRatio, 2.0f);

   player->m_iDisplayWidth = 400;

   player->m_iDisplayHeight = 200;

   // Either new side marks the layer to be drawn again.
   player->m_bChanged = false;

   player->set_width(300);

   EXPECT_EQ(player->m_iDisplayHeight, 150);

   EXPECT_TRUE(player->m_bChanged);

   player->m_bChanged = false;

   player->set_height(100);

   EXPECT_EQ(player->m_iDisplayWidth, 200);

   EXPECT_TRUE(player->m_bChanged);

   // A side the ratio makes longer than an int holds stops at its end.
   player->set_picture_size(1, 2);

   player->set_width(INT_MAX);

   EXPECT_EQ(player->m_iDisplayHeight, INT_MAX);

   player->set_picture_size(2, 1);

   player->set_height(INT_MAX);

   EXPECT_EQ(player->m_iDisplayWidth, INT_MAX);

   player->set_picture_size(400, 200);

   player->set_height(100);

   player->m_bKeepAspectRatio = false;

   player->set_width(50);

   EXPECT_EQ(player->m_iDisplayHeight, 100);

   player->m_bChanged = false;

   player->set_picture_size(3, 0);

   EXPECT_FLOAT_EQ(player->m_fAspectRatio, 1.0f);

   EXPECT_TRUE(player->m_bChanged) << "a new picture size is drawn";

   // Neither a picture nor bytes of one: no size, and nothing to encode.
   player->set_picture(nullptr, ::memory());

   ::memory memory;

   EXPECT_THROW(picture_codec::encode(player, memory, nullptr, ::image::save_options()), ::exception);

   EXPECT_EQ(player->m_iImageWidth, 0);

   EXPECT_EQ(player->m_iImageHeight, 0);

}


TEST(ImageLayer, DataReadsInEitherCaseAndABadPictureIsKeptButNotShown)
{

   led_design_test::design design;

   auto pupper = design.m_pproject->add_image_layer();

   auto plower = design.m_pproject->add_image_layer();

   pupper->load_text(::string("Width:40\nHeight:20\nData:") + g_pszPng2x1 + "\n");

   plower->load_text(::string("Width:40\nHeight:20\nData:") + lower_case(g_pszPng2x1).c_str() + "\n");

   EXPECT_EQ(pupper->m_memoryPng.to_hex(), plower->m_memoryPng.to_hex());

   EXPECT_EQ(plower->m_iImageWidth, 2);

   EXPECT_EQ(plower->m_iDisplayWidth, 40) << "the picture does not set the display size";

   // A layer of no project is bounded the same, with no one to tell.
   auto palone = ::pointer < ::image_layer >::adopt(new ::image_layer());

   palone->load_text(::string("Width:100000\nHeight:100000\nData:") + g_pszPng2x1 + "\n");

   EXPECT_EQ(palone->m_iDisplayWidth, 16384);

   EXPECT_EQ(palone->m_iDisplayHeight, 16384);

   // The last line wins: Width after Data.
   auto pafter = design.m_pproject->add_image_layer();

   pafter->load_text(::string("Data:") + g_pszPng2x1 + "\nWidth:7\n");

   EXPECT_EQ(pafter->m_iDisplayWidth, 7);

   // An empty Data keeps the picture; bytes that are no picture leave it without one, but
   // are kept with the display size so that saving loses nothing, and the user is told.
   pupper->load_text("Data:\n");

   EXPECT_EQ(pupper->m_iImageWidth, 2);

   design.m_pproject->m_straReadFindings.clear();

   pupper->load_text("Data:0102030405\n");

   EXPECT_FALSE(pupper->m_pimage);

   EXPECT_EQ(pupper->m_memoryPng.to_hex(), "0102030405");

   EXPECT_NE(std::string(pupper->as_text().c_str()).find("\nData:0102030405\n"), std::string::npos);

   EXPECT_EQ(pupper->m_iImageWidth, 0);

   EXPECT_EQ(pupper->m_iImageHeight, 0);

   EXPECT_EQ(pupper->m_iDisplayWidth, 40);

   EXPECT_EQ(pupper->m_iDisplayHeight, 20);

   ASSERT_EQ(design.m_pproject->m_straReadFindings.get_count(), 1);

   EXPECT_STREQ(design.m_pproject->m_straReadFindings[0].c_str(), "its picture cannot be read; it is not shown, and its data is kept as it was.");

   // Nor are letters that are no hexadecimal digits; a picture set later is written in place
   // of the text kept.
   pupper->load_text("Data:no picture\n");

   EXPECT_NE(std::string(pupper->as_text().c_str()).find("\nData:no picture\n"), std::string::npos);

   pupper->set_picture(plower->m_pimage, plower->m_memoryPng);

   EXPECT_NE(std::string(pupper->as_text().c_str()).find(std::string("\nData:") + plower->m_memoryPng.to_hex().c_str() + "\n"), std::string::npos);

}


TEST(ImageLayer, ALayerWithoutPictureWritesAnEmptyDataAndReadsBackWithout)
{

   led_design_test::design design;

   auto player = design.m_pproject->add_image_layer();

   auto strText = std::string(player->as_text().c_str());

   EXPECT_NE(strText.find("\nData:\n"), std::string::npos) << strText;

   auto pcopy = design.m_pproject->add_image_layer();

   pcopy->load_text(strText.c_str());

   EXPECT_TRUE(pcopy->m_memoryPng.is_empty());

   EXPECT_EQ(pcopy->m_iImageWidth, 0);

   // With a picture, the copy through the text has the same bytes and sizes.
   player->set_picture_data(g_pszPng400x200);

   player->m_iDisplayWidth = 80;

   player->m_iDisplayHeight = 40;

   ::pointer < ::image_layer > pclone = player->clone();

   ASSERT_TRUE(pclone);

   EXPECT_EQ(pclone->m_memoryPng.to_hex(), player->m_memoryPng.to_hex());

   EXPECT_EQ(pclone->m_iImageHeight, 200);

   EXPECT_EQ(pclone->m_iDisplayWidth, 80);

}


TEST(ImageLayer, PictureSizesAreCheckedBeforeAnythingIsAllocated)
{

   struct case_t { const char * pszSize; bool bAccepted; };

   // Width and height of the header, patched into the 2 x 1 file.
   const case_t cases[] =
   {
      { "0000FFFF00000001", true },
      { "0001000000000001", false },
      { "0000400000004000", true },
      { "0000400000004001", false },
      { "0000000000000001", false },
      { "FFFFFFFFFFFFFFFF", false },
   };

   for (auto & c : cases)
   {

      std::string strHex(g_pszPng2x1);

      strHex.replace(32, 16, c.pszSize);

      int iWidth = 0;

      int iHeight = 0;

      EXPECT_EQ(png_picture_size(bytes_of_hex(strHex.c_str()), iWidth, iHeight), c.bAccepted) << c.pszSize;

   }

   int iWidth = 0;

   int iHeight = 0;

   EXPECT_FALSE(png_picture_size(bytes_of_hex("89504E470D0A1A0A0000000D49484452000000"), iWidth, iHeight));

   EXPECT_FALSE(png_picture_size(bytes_of_hex("FFD8FFE000104A464946"), iWidth, iHeight));

   // The header chunk's length must be 13 in all four bytes.
   std::string strLong(g_pszPng2x1);

   strLong.replace(16, 8, "0100000D");

   EXPECT_FALSE(png_picture_size(bytes_of_hex(strLong.c_str()), iWidth, iHeight));

}
