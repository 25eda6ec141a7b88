#include "led_design/format/layers_text.h"
#include "led_design/format/read_finding.h"
#include "led_design/format/value_text.h"
#include "led_design/layer/image_layer.h"
#include "led_design/preset/builtin_presets.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/screen/font_size.h"
#include "veru/string_array/string_array.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>


namespace
{


   // A project text of one layer block of the type and the labels block, read into a
   // fresh project; what reading printed stays out of the test's output.
   class read_text
   {
   public:


      led_design_test::design m_design;
      ::pointer_array < ::app_layer > m_layera;
      ::size_i32 m_size;


      read_text(int iType, const std::string & strBlock, const std::string & strLabels = "Raster Label:0\nX:1920\nY:1080\nFontSize:20\n", long long iCount = 1, const std::string & strSize = "Width:1920\nHeight:1080\n")
      {

         auto strText = "VESTREL_LED_PROJECT v2 " + std::to_string(iCount) + " 22\n" + strSize + std::to_string(iType) + " " + std::to_string(strBlock.size()) + "\n" + strBlock
            + "100 " + std::to_string(strLabels.size()) + "\n" + strLabels;

         testing::internal::CaptureStdout();

         testing::internal::CaptureStderr();

         m_layera = create_layers_from_string(m_design.m_pproject, m_size, ::scoped_string(strText.data(), (long long) strText.size()), PROJECT_HEADER_PATTERN);

         testing::internal::GetCapturedStderr();

         testing::internal::GetCapturedStdout();

      }


      std::vector < std::string > findings() const
      {

         std::vector < std::string > stra;

         for (auto & str : m_design.m_pproject->m_straReadFindings)
         {

            stra.push_back(str.c_str());

         }

         return stra;

      }


      ::boxes_layer * screen() const { return dynamic_cast < ::boxes_layer * >(m_layera.get_count() > 0 ? m_layera[0].get() : nullptr); }

      ::image_layer * picture() const { return dynamic_cast < ::image_layer * >(m_layera.get_count() > 0 ? m_layera[0].get() : nullptr); }


   };


   const std::string g_strPng2x1 = led_design_test::PNG_2X1_HEX;


} // namespace


TEST(ReadFindings, ScreenValuesThatCannotBeDrawnAreBoundedAndEachChangeIsToldWithItsPlace)
{

   struct case_t
   {
      const char * m_pszLines;
      std::function < bool(::boxes_layer &) > m_check;
      const char * m_pszFinding;
   };

   const case_t cases[] =
   {
      { "OffsetX:2147483647\n", [](::boxes_layer & l) { return l.m_iOffsetX == MAXIMUM_POSITION; }, "Layer 1 \"Wall\": its x position 2147483647 is out of range and was set to 1000000." },
      { "OffsetY:-2147483648\n", [](::boxes_layer & l) { return l.m_iOffsetY == -MAXIMUM_POSITION; }, "Layer 1 \"Wall\": its y position -2147483648 is out of range and was set to -1000000." },
      { "CircleWidth:300000\n", [](::boxes_layer & l) { return l.m_iCircleWidth == MAXIMUM_CABINET_PIXELS; }, "Layer 1 \"Wall\": CircleWidth 300000 is out of range and was set to 16384." },
      { "GridWidth:-4\n", [](::boxes_layer & l) { return l.m_iGridWidth == 0; }, "Layer 1 \"Wall\": GridWidth -4 is out of range and was set to 0." },
      { "SnakeWidth:70000\n", [](::boxes_layer & l) { return l.m_descriptionData.m_iWidth == MAXIMUM_CABINET_PIXELS; }, "Layer 1 \"Wall\": SnakeWidth 70000 is out of range and was set to 16384." },
      { "PowerSnakeWidth:70000\n", [](::boxes_layer & l) { return l.m_descriptionPower.m_iWidth == MAXIMUM_CABINET_PIXELS; }, "Layer 1 \"Wall\": PowerSnakeWidth 70000 is out of range and was set to 16384." },
      { "Columns:x\n", [](::boxes_layer & l) { return l.m_iColumns == 8; }, "Layer 1 \"Wall\": Columns \"x\" cannot be read and stays \"8\"." },
      { "BoxesNamesFontSize:16384\nWidth:300\nHeight:64\n", [](::boxes_layer & l) { return l.m_iBoxesNamesFontSize.m_iValue == 300; },
         "Layer 1 \"Wall\": BoxesNamesFontSize 16384 was set to 300: a name is drawn no larger than its cabinet." },
      { "BoxesNamesFontSize:99999\n", [](::boxes_layer & l) { return l.m_iBoxesNamesFontSize.m_iValue == 128; },
         "Layer 1 \"Wall\": BoxesNamesFontSize 99999 is out of range and was set to 128: a name is drawn no larger than its cabinet." },
      // A label taller than its screen shows no more of itself and costs seconds to draw.
      { "LabelFontSize:16384\n", [](::boxes_layer & l) { return l.m_iLabelFontSize.m_iValue == 640; },
         "Layer 1 \"Wall\": LabelFontSize 16384 was set to 640: a label is drawn no larger than its screen is high." },
      { "LayerNameFontSize:700\nRows:3\nHeight:100\nHalfColumns:1000\n", [](::boxes_layer & l) { return l.m_iLayerNameFontSize.m_iValue == 250; },
         "Layer 1 \"Wall\": LayerNameFontSize 700 was set to 250: a label is drawn no larger than its screen is high." },
      { "Columns:65535\nWidth:16384\n", [](::boxes_layer & l) { return l.m_iColumns == 2 && l.get_pixel_width() == 32768; },
         "Layer 1 \"Wall\": the screen of 1073725440 x 640 pixels is larger than can be drawn; Columns 65535 was set to 2." },
      { "Columns:2\nWidth:16384\nRows:65535\nHeight:16384\n", [](::boxes_layer & l) { return l.m_iColumns == 1 && l.m_iRows == 1; },
         "Layer 1 \"Wall\": the screen of 32768 x 1073725440 pixels is larger than can be drawn; Columns 2 was set to 1 and Rows 65535 was set to 1." },
      { "Columns:300\nWidth:100\nRows:300\nHeight:100\n", [](::boxes_layer & l) { return l.m_iColumns == 300 && l.m_iRows == 89 && (long long) l.get_pixel_width() * l.get_pixel_height() <= 268435456LL; },
         "Layer 1 \"Wall\": the screen of 30000 x 30000 pixels is larger than can be drawn; Rows 300 was set to 89." },
   };

   for (auto & c : cases)
   {

      read_text text(e_layer_type_screen, std::string("Name:Wall\n") + c.m_pszLines);

      ASSERT_TRUE(text.screen()) << c.m_pszLines;

      EXPECT_TRUE(c.m_check(*text.screen())) << c.m_pszLines;

      auto straFindings = text.findings();

      EXPECT_EQ(straFindings, std::vector < std::string >({ c.m_pszFinding })) << c.m_pszLines;

   }

   // In range, nothing is told.
   read_text text(e_layer_type_screen, "Name:Wall\nOffsetX:-1000000\nCircleWidth:16384\nColumns:256\nWidth:128\nBoxesNamesFontSize:128\nLabelFontSize:640\nLayerNameFontSize:640\n");

   EXPECT_TRUE(text.findings().empty());

   EXPECT_EQ(text.screen()->m_iColumns, 256);

}


TEST(ReadFindings, WhatThePictureReaderCannotShowIsKeptOrBoundedAndTold)
{

   struct case_t
   {
      std::string m_strLines;
      int m_iWidth;
      int m_iHeight;
      const char * m_pszFinding;
   };

   const case_t cases[] =
   {
      { "Width:100000\nHeight:100000\nData:" + g_strPng2x1 + "\n", 16384, 16384, "Layer 1 \"Pic\": its display size 100000 x 100000 cannot be drawn and was set to 16384 x 16384." },
      { "Width:-5\nHeight:20\nData:" + g_strPng2x1 + "\n", 2, 1, "Layer 1 \"Pic\": its display size -5 x 20 cannot be drawn and was set to 2 x 1." },
      { "Width:px\nHeight:-3\nData:" + g_strPng2x1 + "\n", 2, 1, "Layer 1 \"Pic\": its display size 0 x -3 cannot be drawn and was set to 2 x 1." },
      { "Width:40000\nHeight:10\nData:" + g_strPng2x1 + "\n", 32768, 8, "Layer 1 \"Pic\": its display size 40000 x 10 cannot be drawn and was set to 32768 x 8." },
      // A side scaled below one pixel keeps one.
      { "Width:100000\nHeight:1\nData:" + g_strPng2x1 + "\n", 32768, 1, "Layer 1 \"Pic\": its display size 100000 x 1 cannot be drawn and was set to 32768 x 1." },
      { "Width:2147483648\nHeight:99999999999999999999\nData:" + g_strPng2x1 + "\n", 16384, 16384,
         "Layer 1 \"Pic\": its display size 2147483648 x 99999999999999999999 cannot be drawn and was set to 16384 x 16384." },
      { "Width:40\nHeight:20\nData:0102030405\n", 40, 20, "Layer 1 \"Pic\": its picture cannot be read; it is not shown, and its data is kept as it was." },
      { "Width:40\nHeight:0\nData:" + g_strPng2x1 + "\n", 40, 0, nullptr },
   };

   for (auto & c : cases)
   {

      read_text text(e_layer_type_picture, "Name:Pic\n" + c.m_strLines);

      ASSERT_TRUE(text.picture()) << c.m_strLines;

      EXPECT_EQ(text.picture()->m_iDisplayWidth, c.m_iWidth) << c.m_strLines;

      EXPECT_EQ(text.picture()->m_iDisplayHeight, c.m_iHeight) << c.m_strLines;

      EXPECT_EQ(text.findings(), c.m_pszFinding ? std::vector < std::string >({ c.m_pszFinding }) : std::vector < std::string >()) << c.m_strLines;

   }

   // The bytes that are no picture, and a text that is no bytes, are written back as they were read.
   auto strWithG = g_strPng2x1;

   strWithG[40] = 'G';

   for (auto & strData : { std::string("0102030405"), strWithG, g_strPng2x1 + "A", g_strPng2x1.substr(0, 30) + " " + g_strPng2x1.substr(30) })
   {

      read_text text(e_layer_type_picture, "Name:Pic\nWidth:40\nHeight:20\nData:" + strData + "\n");

      ASSERT_TRUE(text.picture()) << strData;

      EXPECT_FALSE(text.picture()->m_pimage) << strData;

      EXPECT_EQ(text.findings(), std::vector < std::string >({ "Layer 1 \"Pic\": its picture cannot be read; it is not shown, and its data is kept as it was." })) << strData;

      EXPECT_NE(std::string(text.picture()->as_text().c_str()).find("\nData:" + strData + "\n"), std::string::npos) << strData;

   }

}


TEST(ReadFindings, TheFramingAndTheLabelsTellWhatTheyLeaveOutOrChange)
{

   // A zero byte ends the layer's text.
   {

      read_text text(e_layer_type_screen, std::string("Name:Z\0Name:hidden\n", 19));

      EXPECT_STREQ(text.screen()->m_strName.c_str(), "Z");

      EXPECT_EQ(text.findings(), std::vector < std::string >({ "Layer 1 \"Z\": its text ends at a zero byte; the 12 bytes after it were not read." }));

   }

   // A name that is no UTF-8 is read with the bytes replaced, for the XML and the PSD.
   {

      read_text text(e_layer_type_screen, "Name:Bad\xFF\xC3Name\n");

      EXPECT_STREQ(text.screen()->m_strName.c_str(), "Bad\xEF\xBF\xBD\xEF\xBF\xBDName");

      EXPECT_EQ(text.findings(), std::vector < std::string >({ "Layer 1 \"Bad\xEF\xBF\xBD\xEF\xBF\xBDName\": its name is not valid UTF-8 text; the bytes that are not were replaced." }));

   }

   // The label's position, far out, and a raster past the largest.
   {

      read_text text(e_layer_type_screen, "Name:A\n", "Raster Label:1\nX:2147483647\nY:-2147483648\n", 1, "Width:20000\nHeight:1080\n");

      EXPECT_EQ(text.m_design.m_pproject->m_rectLabel.x, MAXIMUM_POSITION);

      EXPECT_EQ(text.m_design.m_pproject->m_rectLabel.y, -MAXIMUM_POSITION);

      EXPECT_EQ(text.m_size.cx, MAXIMUM_RASTER_PIXELS);

      EXPECT_EQ(text.findings(), std::vector < std::string >({
         "The raster width 20000 is out of range and was set to 16384.",
         "The raster label's x position 2147483647 is out of range and was set to 1000000.",
         "The raster label's y position -2147483648 is out of range and was set to -1000000." }));

   }

   // A header that counts fewer layers than follow: the label row is never reached.
   {

      read_text text(e_layer_type_screen, "Name:A\n", "Raster Label:1\n", 0);

      EXPECT_EQ(text.m_layera.get_count(), 1);

      EXPECT_FALSE(text.m_design.m_pproject->m_bRasterLabel);

      EXPECT_EQ(text.findings(), std::vector < std::string >({ "The file holds more than the 0 layers its first line counts; what follows them was not read." }));

   }

   // A file as the program writes it tells nothing.
   {

      read_text text(e_layer_type_screen, "Name:A\n");

      EXPECT_TRUE(text.findings().empty());

   }

}


TEST(ReadFindings, ShownValuesAreCutOnACharacterBoundary)
{

   EXPECT_STREQ(quoted_value("short").c_str(), "\"short\"");

   // 39 letters and a two-byte character across the 40th byte: the character goes whole.
   std::string str(39, 'a');

   str += "\xC3\xA9" "tail";

   EXPECT_EQ(std::string(quoted_value(str.c_str()).c_str()), "\"" + std::string(39, 'a') + "...\"");

   // A number of 40 digits is shown as read, a longer one quoted and cut.
   EXPECT_EQ(std::string(number_as_read(std::string(40, '9').c_str()).c_str()), std::string(40, '9'));

   EXPECT_EQ(std::string(number_as_read(std::string(41, '9').c_str()).c_str()), "\"" + std::string(40, '9') + "...\"");

}


TEST(ReadFindings, EveryValueChangedOrDroppedOnReadingIsToldOnceQuotingTheFile)
{

   auto color_result = [](const char * psz) { return "\"" + std::string(color_to_text(color_from_text(psz)).c_str()) + "\""; };

   struct case_t { std::string m_strLines; std::string m_strFinding; };

   const case_t cases[] =
   {
      { "Rotation:nan\n", "Layer 1 \"Wall\": Rotation \"nan\" cannot be read and was set to 0." },
      { "Rotation:inf\n", "Layer 1 \"Wall\": Rotation \"inf\" cannot be read and was set to 0." },
      { "PhysW:1e400\n", "Layer 1 \"Wall\": PhysW \"1e400\" cannot be read and was set to 0." },
      { "WeightPerPanel:-nan\n", "Layer 1 \"Wall\": WeightPerPanel \"-nan\" cannot be read and was set to 0." },
      { "BoxBorderColor:1e30 -5 nan 7\n", "Layer 1 \"Wall\": BoxBorderColor \"1e30 -5 nan 7\" cannot be read and was set to " + color_result("1e30 -5 nan 7") + "." },
      { "CircleColor:1.5 0 0 1\n", "Layer 1 \"Wall\": CircleColor \"1.5 0 0 1\" cannot be read and was set to \"0.494118 0.000000 0.000000 1.000000\"." },
      { "LabelFontColor:0.5 0.5\n", "Layer 1 \"Wall\": LabelFontColor \"0.5 0.5\" cannot be read and was set to " + color_result("0.5 0.5") + "." },
      { "BoxColors:0 0 0 1|zz0000\n", "Layer 1 \"Wall\": BoxColors \"0 0 0 1|zz0000\" cannot be read and was set to " + std::string(quoted_value("0.000000 0.000000 0.000000 1.000000|1.000000 1.000000 1.000000 1.000000").c_str()) + "." },
      { "DrauScreenSize:0\nDrawScreenSize:1\nDrauScreenSize:1\nCirkleWidth:2\n", "Layer 1 \"Wall\": keys it does not know were not read: DrauScreenSize, CirkleWidth." },
      { "Name:Zeile1\rZeile2\n", "Layer 1 \"Zeile1\": lines without a key were not read: \"Zeile2\"." },
      { "CircleWidth:99999999999999999999\n", "Layer 1 \"Wall\": CircleWidth 99999999999999999999 is out of range and was set to 16384." },
      { "OffsetX:2147483648\n", "Layer 1 \"Wall\": its x position 2147483648 is out of range and was set to 1000000." },
      { "OffsetY:-99999999999999999999 px\n", "Layer 1 \"Wall\": its y position -99999999999999999999 is out of range and was set to -1000000." },
      { "GridWidth:4294967301\n", "Layer 1 \"Wall\": GridWidth 4294967301 is out of range and was set to 16384." },
      { "PowerWatts:4294967301\n", "Layer 1 \"Wall\": PowerWatts 4294967301 is out of range and was set to 2147483647." },
      { "PowerVolts:-99999999999\n", "Layer 1 \"Wall\": PowerVolts -99999999999 is out of range and was set to -2147483648." },
      { "ExcludeBoxes:3|4294967301\n", "Layer 1 \"Wall\": ExcludeBoxes \"3|4294967301\": 1 of its numbers lie beyond a cabinet key and were not read." },
      { "LabelFontSize:2000000000\n", "Layer 1 \"Wall\": LabelFontSize 2000000000 is out of range and was set to 640: a label is drawn no larger than its screen is high." },
      { "BoxesNamesFontSize:-3\n", "Layer 1 \"Wall\": BoxesNamesFontSize -3 is out of range and was set to 0." },
      { "Columns:-5\nHalfColumns:0010\n", "Layer 1 \"Wall\": Columns -5 is out of range and was set to 1: a half column needs a whole one." },
      { "Columns:0\nHalfColumns:0001\n", "Layer 1 \"Wall\": Columns 0 was set to 1: a half column needs a whole one." },
      { "Rows:0\nHalfColumns:1000\n", "Layer 1 \"Wall\": Rows 0 was set to 1: a half row needs a whole one." },
   };

   for (auto & c : cases)
   {

      read_text text(e_layer_type_screen, "Name:Wall\n" + c.m_strLines);

      ASSERT_TRUE(text.screen()) << c.m_strLines;

      EXPECT_EQ(text.findings(), std::vector < std::string >({ c.m_strFinding })) << c.m_strLines;

   }

   // A value set again for a half column changes its own finding, not another key's that ends alike.
   {

      read_text text(e_layer_type_screen, "Name:Wall\nBoxesNamesFontSize:-3\nColumns:0\nHalfColumns:0001\n");

      EXPECT_EQ(text.findings(), std::vector < std::string >({
         "Layer 1 \"Wall\": BoxesNamesFontSize -3 is out of range and was set to 0.",
         "Layer 1 \"Wall\": Columns 0 was set to 1: a half column needs a whole one." }));

      ASSERT_TRUE(text.screen());

      EXPECT_EQ(text.screen()->m_iColumns, 1);

   }

   // The raster label's font size is bounded as the layers' are.
   read_text text(e_layer_type_screen, "Name:Wall\n", "Raster Label:1\nFontSize:2000000000\n");

   EXPECT_EQ(text.m_design.m_pproject->m_iLabelFontSize, MAXIMUM_FONT_SIZE);

   EXPECT_EQ(text.findings(), std::vector < std::string >({ "The raster label's font size 2000000000 is out of range and was set to 16384." }));

   // Numbers beyond 32 bits are quoted as the file has them, not as they were held.
   read_text textLong(e_layer_type_screen, "Name:Wall\n", "Raster Label:1\nX:2147483648\nY:-12345678901234567890\nFontSize:+99999999999999999999\n", 1,
      "Width:99999999999999999999\nHeight:1080\n");

   EXPECT_EQ(textLong.findings(), std::vector < std::string >({
      "The raster width 99999999999999999999 is out of range and was set to 16384.",
      "The raster label's x position 2147483648 is out of range and was set to 1000000.",
      "The raster label's y position -12345678901234567890 is out of range and was set to -1000000.",
      "The raster label's font size +99999999999999999999 is out of range and was set to 16384." }));

}


TEST(ReadFindings, AColourListSeparatedByBlanksTellsWhatWasNotReadAndAWellFormedListNothing)
{

   struct case_t { const char * m_pszLine; size_t m_iColours; const char * m_pszFinding; };

   const case_t cases[] =
   {
      { "BoxColors:0.5 0.5 0.5 1 0 0 0 1\n", 1, "Layer 1 \"Wall\": BoxColors \"0.5 0.5 0.5 1 0 0 0 1\": text after the first colour was not read." },
      { "BoxTintColors:0 0 0 1|1 0 0 1 0 1 0 1|0 0 1 1\n", 3, "Layer 1 \"Wall\": BoxTintColors \"0 0 0 1|1 0 0 1 0 1 0 1|0 0 1 1\": text after the first colour was not read." },
      { "BoxColors:0 0 0 1 x\n", 1, "Layer 1 \"Wall\": BoxColors \"0 0 0 1 x\": text after the first colour was not read." },
      { "BoxBorderColor:0 0 0 1 0.5\n", 0, "Layer 1 \"Wall\": BoxBorderColor \"0 0 0 1 0.5\": text after the colour was not read." },
      { "BoxColors:0.5 0.5 0.5 1|0 0 0 1\n", 2, nullptr },
      { "BoxColors: 0.5 0.5 0.5 1 | 0 0 0 1 \n", 2, nullptr },
      { "BoxColors:ff0000|00ff00ff\n", 2, nullptr },
      { "BoxBorderColor:0 0 0 1\t \n", 0, nullptr },
   };

   for (auto & c : cases)
   {

      read_text text(e_layer_type_screen, std::string("Name:Wall\n") + c.m_pszLine);

      ASSERT_TRUE(text.screen()) << c.m_pszLine;

      EXPECT_EQ(text.findings(), c.m_pszFinding ? std::vector < std::string >({ c.m_pszFinding }) : std::vector < std::string >()) << c.m_pszLine;

      if (c.m_iColours > 0)
      {

         auto & colora = std::string(c.m_pszLine).rfind("BoxTint", 0) == 0 ? text.screen()->m_coloraBoxTint : text.screen()->m_coloraBox;

         EXPECT_EQ((size_t) colora.get_count(), c.m_iColours) << c.m_pszLine;

      }

   }

}


TEST(ReadFindings, WhatTheProgramWritesAndTheBuiltInPresetsReadWithoutAFinding)
{

   led_design_test::design design;

   auto pscreen = design.m_pproject->add_screen_layer();

   pscreen->m_fRotation = 0.25f;

   pscreen->m_iHalfColumns = 2 | 8;

   read_text text(e_layer_type_screen, std::string(pscreen->as_text().c_str()));

   EXPECT_EQ(text.findings(), std::vector < std::string >());

   auto pprojectPresets = ::pointer < ::project >::adopt(new ::project(design.m_pglobal));

   ::size_i32 size{ 0, 0 };

   testing::internal::CaptureStdout();

   auto layera = create_layers_from_string(pprojectPresets, size, builtin_presets_text(), PRESETS_HEADER_PATTERN);

   testing::internal::GetCapturedStdout();

   EXPECT_EQ(layera.get_count(), 9);

   EXPECT_TRUE(pprojectPresets->m_straReadFindings.is_empty()) << pprojectPresets->m_straReadFindings.get_count();

}
