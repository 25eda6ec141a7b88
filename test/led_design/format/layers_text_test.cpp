#include "led_design/format/layers_text.h"
#include "led_design/layer/image_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   struct read_result
   {

      ::pointer_array < ::app_layer > m_layera;
      std::string m_strOut;
      ::size_i32 m_size;

   };


   read_result read_layers(::project * pproject, const std::string & strText, const char * pszPattern = PROJECT_HEADER_PATTERN)
   {

      read_result result;

      testing::internal::CaptureStdout();

      result.m_layera = create_layers_from_string(pproject, result.m_size, ::scoped_string(strText.data(), (long long) strText.size()), pszPattern);

      result.m_strOut = testing::internal::GetCapturedStdout();

      return result;

   }


   std::string as_std(const ::string & str) { return std::string(str.c_str(), (size_t) str.length()); }


   // A screen layer block of the given name.
   std::string screen_row(const std::string & strName)
   {

      auto strBlock = "Name:" + strName + "\n";

      return "1 " + std::to_string(strBlock.size()) + "\n" + strBlock;

   }


   // A design that sets every field of the model away from its default.
   void fill_every_field(::project * pproject)
   {

      pproject->m_iWidth = 3840;
      pproject->m_iHeight = 2160;
      pproject->m_bRasterLabel = true;
      pproject->m_iLabelFontSize = 31;
      pproject->m_rectLabel = { 100, 200, 0, 0 };
      pproject->m_straLabel.add("Stage left");
      pproject->m_straLabel.add("");
      pproject->m_straLabel.add("Näher: \"quoted\"");

      auto ppicture = pproject->add_image_layer();
      ppicture->m_iDisplayWidth = 400;
      ppicture->m_iDisplayHeight = 200;
      ppicture->m_bKeepAspectRatio = false;
      ppicture->m_memoryPng.from_hex(led_design_test::PNG_2X1_HEX);
      ppicture->m_iOffsetX = -5;
      ppicture->m_strName = "Picture";

      auto p = pproject->add_screen_layer();
      p->m_iOffsetX = 12; p->m_iOffsetY = -34; p->m_fRotation = 0.75f; p->m_bHidden = true; p->m_strName = "Main: wall";
      p->m_iBoxWidth = 96; p->m_iBoxHeight = 48; p->m_iColumns = 17; p->m_iRows = 9; p->m_bSkipBlankBoxes = 0;
      p->m_iDataDiagramType = 1; p->m_iPowerDiagramType = 2; p->m_setExcludeBoxes.add(65538); p->m_setExcludeBoxes.add(3);
      p->m_iHalfColumns = 9;
      p->m_descriptionData = ::snake_description(::color::color{ 1, 2, 127, 128 });
      p->m_descriptionData.m_iWidth = 3; p->m_descriptionData.m_iLimit = 123456; p->m_descriptionData.m_iMode = 2;
      p->m_descriptionData.m_bRandomColor = 1; p->m_descriptionData.m_bCustomPath = 1;
      p->m_descriptionData.m_customPaths = { { 0u, 1u, 65536u }, {}, { 131074u } };
      p->m_descriptionPower.m_color = { 200, 100, 50, 25 }; p->m_descriptionPower.m_iWidth = 5; p->m_descriptionPower.m_iMode = 7;
      p->m_descriptionPower.m_bCustomPath = 1; p->m_descriptionPower.m_customPaths = { { 5u, 6u } };
      p->m_fPhysW = 500.5f; p->m_fPhysH = 250.25f; p->m_bShowMM = 1; p->m_bShowFT = 1;
      p->m_colorBoxBorder = { 9, 8, 7, 6 }; p->m_colorCircle = { 127, 2, 128, 255 }; p->m_iCircleWidth = 4; p->m_iGridWidth = 5;
      p->m_colorBoxesNames = { 33, 44, 55, 66 }; p->m_bBoxesNamesReverse = 1;
      p->m_iBoxesNamesFontSize.m_iValue = 41; p->m_iLabelFontSize.m_iValue = 32; p->m_iLayerNameFontSize.m_iValue = 12;
      p->m_bDrawPower = 1; p->m_bDrawSnake = 1; p->m_bDrawPowerSnake = 1; p->m_bDrawGrid = 0; p->m_bDrawCircle = 0;
      p->m_bDrawBoxes = 0; p->m_bDrawBoxesNames = 1; p->m_iPowerVolts = 230; p->m_iPowerPhases = 1; p->m_iPowerWatts = 450;
      p->m_iWireAmps = 16; p->m_iCornersMode = 15; p->m_bDrawScreenSize = 0; p->m_bDrawLayerName = 0; p->m_bDrawInfoLine = 0;
      p->m_fWeightPerPanel = 7.5f; p->m_strWeightPerPanelUnit = " kg"; p->m_bShowScreenWeight = 1; p->m_bShowScreenDiagonal = 1;
      p->m_strScreenDiagonalUnit = "meter"; p->m_colorLabelFont = { 0, 0, 0, 255 };
      p->m_coloraBox.clear(); p->m_coloraBox.add({ 1, 2, 3, 4 }); p->m_coloraBox.add({ 254, 253, 252, 251 });
      p->m_coloraBoxTint.clear(); p->m_coloraBoxTint.add({ 127, 127, 127, 127 });
      p->m_straPConnectorNames.add("Port \"A\""); p->m_straPConnectorNames.add("");
      p->m_straRConnectorNames.add("back\\slash"); p->m_straSConnectorNames.add("Breaker 1");

   }


} // namespace


// Each stop is printed and kept, naming the row, for the message that tells the user.
TEST(LayersText, ReaderReportsEveryStop)
{

   struct case_t { std::string text; const char * pattern; size_t layers; const char * out; const char * stop; bool labels; };

   const case_t cases[] =
   {
      { "", PROJECT_HEADER_PATTERN, 0, "create_layers_from_string::header no line\n", "", false },
      { "VESTREL_LED_PRESETS v2 1 0\n" + screen_row("a"), PROJECT_HEADER_PATTERN, 0, "create_layers_from_string::header check err\n", "", false },
      { "VESTREL_LED_PROJECT v2 1 0\n" + screen_row("a"), PRESETS_HEADER_PATTERN, 0, "create_layers_from_string::header check err\n", "", false },
      { "VESTREL_LED_PROJECT v2 x\n" + screen_row("a"), PROJECT_HEADER_PATTERN, 0, "create_layers_from_string::header check err\n", "", false },
      { "VESTREL_LED_PROJECT v2 1025 0\n", PROJECT_HEADER_PATTERN, 0, "layers_count can't be <0 or >1024\n", "", false },
      { "VESTREL_LED_PROJECT v2 -1 0\n", PROJECT_HEADER_PATTERN, 0, "layers_count can't be <0 or >1024\n", "", false },
      { "VESTREL_LED_PROJECT v2 99999999999999999999 0\n", PROJECT_HEADER_PATTERN, 0, "layers_count can't be <0 or >1024\n", "", false },
      { "VESTREL_LED_PROJECT v2 1024 0\n", PROJECT_HEADER_PATTERN, 0, "", "it ends before layer 1", false },
      { "VESTREL_LED_PROJECT v2 2\n1 0\n", PROJECT_HEADER_PATTERN, 0, "create_layers_from_string::data len too large [0]\n", "the length of layer 1, 0 bytes, is out of range", false },
      { "VESTREL_LED_PROJECT v2 2\n" + screen_row("a") + "1 16777217\n", PROJECT_HEADER_PATTERN, 1, "create_layers_from_string::data len too large [16777217]\n", "the length of layer 2, 16777217 bytes, is out of range", false },
      { "VESTREL_LED_PROJECT v2 2\n1  12345678901234567890\n", PROJECT_HEADER_PATTERN, 0, "create_layers_from_string::data len too large [12345678901234567890]\n", "the length of layer 1, 12345678901234567890 bytes, is out of range", false },
      { "VESTREL_LED_PROJECT v2 2\n3 4\nabc\n", PROJECT_HEADER_PATTERN, 0, "create_layers_from_string::ROW layer type incorrect [3]\n", "layer 1 is of the unknown type 3", false },
      { "VESTREL_LED_PROJECT v2 2\n\n", PROJECT_HEADER_PATTERN, 0, "create_layers_from_string::HDR::step2 error [std:]\n", "the first line of layer 1, \"\", cannot be read", false },
      { "VESTREL_LED_PROJECT v2 2 0\n" + screen_row("a") + screen_row("b") + screen_row("c") + screen_row("d"), PROJECT_HEADER_PATTERN, 3, "", "", false },
      { "VESTREL_LED_PROJECT v2 3", PROJECT_HEADER_PATTERN, 0, "", "it ends before layer 1", false },
      { "VESTREL_LED_PROJECT v2 0 0\n100 8\nX:5\nY:6\n" + screen_row("never"), PROJECT_HEADER_PATTERN, 0, "", "", true },
      // A cut block is no layer, nor is a cut label row read.
      { "VESTREL_LED_PROJECT v2 2\n" + screen_row("a") + "1 20\nName:b\n", PROJECT_HEADER_PATTERN, 1, "create_layers_from_string::data ends early [7 of 20]\n", "layer 2 ends early (7 of 20 bytes)", false },
      { "VESTREL_LED_PROJECT v2 1\n" + screen_row("a") + "100 20\nX:5\n", PROJECT_HEADER_PATTERN, 1, "create_layers_from_string::data ends early [4 of 20]\n", "the raster label ends early (4 of 20 bytes)", false },
      { "VESTREL_LED_PROJECT v2 1\n" + screen_row("a"), PROJECT_HEADER_PATTERN, 1, "", "it ends before the raster label", false },
      { "VESTREL_LED_PRESETS v2 2 0\n" + screen_row("a") + "1 20\nName:b\n", PRESETS_HEADER_PATTERN, 1, "create_layers_from_string::data ends early [7 of 20]\n", "preset 2 ends early (7 of 20 bytes)", false },
      { "VESTREL_LED_PRESETS v2 1 0\n" + screen_row("a"), PRESETS_HEADER_PATTERN, 1, "", "", false },
   };

   for (const auto & c : cases)
   {

      led_design_test::design design;

      auto result = read_layers(design.m_pproject, c.text, c.pattern);

      EXPECT_EQ(result.m_layera.get_count(), (long long) c.layers) << c.text;

      EXPECT_EQ(result.m_strOut, c.out) << c.text;

      EXPECT_STREQ(design.m_pproject->m_strReadStop.c_str(), c.stop) << c.text;

      EXPECT_EQ(design.m_pproject->m_bReadLabels, c.labels) << c.text;

   }

}


TEST(LayersText, NewProjectSavesAsDocumentedAndReadsBackEqual)
{

   led_design_test::design design;

   design.m_pproject->reset_new();

   auto strBlock = as_std(design.m_pproject->m_layera[0]->as_text());

   EXPECT_EQ(std::count(strBlock.begin(), strBlock.end(), '\n'), 65);

   // The floats in their shortest form: PhysW:500, Rotation:0.
   EXPECT_EQ(strBlock.size(), 1243u);

   EXPECT_NE(strBlock.find("\nPhysW:500\nPhysH:500\n"), std::string::npos);

   auto strText = as_std(design.m_pproject->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true));

   EXPECT_EQ(strText, "VESTREL_LED_PROJECT v2 1 22\nWidth:1920\nHeight:1080\n1 1243\n" + strBlock + "100 41\nRaster Label:0\nX:1920\nY:1080\nFontSize:20\n");

   led_design_test::design designRead;

   designRead.m_pproject->m_rectLabel = { 5, 5, 5, 5 };

   auto result = read_layers(designRead.m_pproject, strText);

   ASSERT_EQ(result.m_layera.get_count(), 1);

   EXPECT_EQ(result.m_size, (::size_i32{ 1920, 1080 }));

   EXPECT_EQ(as_std(result.m_layera[0]->as_text()), strBlock);

   EXPECT_EQ(designRead.m_pproject->m_rectLabel.x, 1920);

   EXPECT_EQ(designRead.m_pproject->m_iLabelFontSize, 20);

}


TEST(LayersText, DesignWithEveryFieldRoundTrips)
{

   led_design_test::design design;

   fill_every_field(design.m_pproject);

   led_design_test::temporary_folder folder("led_design_round_trip");

   auto strPath = folder.path_text("every field.hvnx");

   design.m_pproject->save_project_file(strPath);

   auto strText = design.file_text(strPath);

   led_design_test::design designRead;

   auto result = read_layers(designRead.m_pproject, strText);

   EXPECT_EQ(result.m_strOut, "");

   ASSERT_EQ(result.m_layera.get_count(), 2);

   EXPECT_EQ(result.m_size, (::size_i32{ 3840, 2160 }));

   auto pread = designRead.m_pproject;

   pread->m_iWidth = result.m_size.cx;

   pread->m_iHeight = result.m_size.cy;

   pread->m_layera.append(result.m_layera);

   // Every key and value comes back; only the excluded set, which writes its latest key
   // first, lists the same keys the other way round.
   auto strExpected = strText;

   strExpected.replace(strExpected.find("ExcludeBoxes:3|65538"), 20, "ExcludeBoxes:65538|3");

   EXPECT_EQ(as_std(pread->project_text(PROJECT_MAGIC, "Width:3840\nHeight:2160", true)), strExpected);

   ::pointer < ::boxes_layer > pscreen = pread->m_layera[0];

   ASSERT_TRUE(pscreen);

   ::pointer < ::boxes_layer > poriginal = design.m_pproject->m_layera[0];

   EXPECT_EQ(pscreen->m_descriptionData.m_color, poriginal->m_descriptionData.m_color);

   EXPECT_EQ(pscreen->m_descriptionData.m_customPaths, poriginal->m_descriptionData.m_customPaths);

   EXPECT_EQ(pscreen->m_setExcludeBoxes, poriginal->m_setExcludeBoxes);

   EXPECT_EQ(pscreen->m_colorCircle, poriginal->m_colorCircle);

   EXPECT_EQ(pscreen->m_coloraBoxTint[0], poriginal->m_coloraBoxTint[0]);

   EXPECT_STREQ(pscreen->m_straPConnectorNames[0].c_str(), "Port \"A\"");

   EXPECT_STREQ(pscreen->m_strName.c_str(), "Main: wall");

   EXPECT_TRUE(pscreen->m_bHidden);

   EXPECT_FLOAT_EQ(pscreen->m_fRotation, 0.75f);

   ::pointer < ::image_layer > ppicture = pread->m_layera[1];

   ASSERT_TRUE(ppicture);

   ::pointer < ::image_layer > ppictureOriginal = design.m_pproject->get_layer(1);

   EXPECT_STREQ(ppicture->m_memoryPng.to_hex().c_str(), ppictureOriginal->m_memoryPng.to_hex().c_str());

   EXPECT_FALSE(ppicture->m_bKeepAspectRatio);

   ASSERT_EQ(pread->m_straLabel.get_count(), 3);

   EXPECT_STREQ(pread->m_straLabel[2].c_str(), "Näher: \"quoted\"");

   EXPECT_TRUE(pread->m_bRasterLabel);

   EXPECT_EQ(pread->m_rectLabel.y, 200);

}


TEST(LayersText, FilesFromElsewhereReadAsFarAsTheyAreValid)
{

   led_design_test::design design;

   design.m_pproject->add_screen_layer();

   auto strGood = as_std(design.m_pproject->project_text(PROJECT_MAGIC, "Width:1920\nHeight:1080", true));

   // Truncated in the middle of the block: no layer is made of the part that is there.
   {

      led_design_test::design designRead;

      auto result = read_layers(designRead.m_pproject, strGood.substr(0, strGood.find("Columns")));

      EXPECT_EQ(result.m_layera.get_count(), 0);

      EXPECT_NE(std::string(designRead.m_pproject->m_strReadStop.c_str()).find("layer 1 ends early ("), std::string::npos) << designRead.m_pproject->m_strReadStop.c_str();

   }

   // Carriage returns and line feeds (a bare carriage return ends a line too), huge
   // numbers and unknown keys.
   {

      std::string strBlock = "Name:Left\rOffsetX:77\r\nColumns:99999999999999\r\nSomething:else\r\nRows:2\r\n";

      std::string strText = "VESTREL_LED_PROJECT v2 1 26\r\nWidth:999999999\r\nHeight:-4\r\n1 " + std::to_string(strBlock.size()) + "\r\n" + strBlock;

      led_design_test::design designRead;

      testing::internal::CaptureStderr();

      auto result = read_layers(designRead.m_pproject, strText);

      testing::internal::GetCapturedStderr();

      ASSERT_EQ(result.m_layera.get_count(), 1);

      EXPECT_EQ(result.m_size, (::size_i32{ MAXIMUM_RASTER_PIXELS, -4 })) << "a side below 0 is left to the caller";

      EXPECT_NE(result.m_strOut.find("raster size out of range [999999999]"), std::string::npos);

      ::pointer < ::boxes_layer > pscreen = result.m_layera[0];

      EXPECT_STREQ(pscreen->m_strName.c_str(), "Left");

      EXPECT_EQ(pscreen->m_iOffsetX, 77);

      // Bounded to 65535 cabinets, then to the 32768 pixels an offscreen can be wide.
      EXPECT_EQ(pscreen->m_iColumns, 32768 / pscreen->m_iBoxWidth);

      EXPECT_EQ(pscreen->m_iRows, 2);

   }

   // A zero byte ends the block.
   {

      std::string strBlock("Name:Z\0Name:hidden\n", 19);

      led_design_test::design designRead;

      auto result = read_layers(designRead.m_pproject, "VESTREL_LED_PROJECT v2 1\n1 19\n" + strBlock);

      ASSERT_EQ(result.m_layera.get_count(), 1);

      EXPECT_STREQ(result.m_layera[0]->m_strName.c_str(), "Z");

   }

}


TEST(LayersText, LabelsBlockReadsAnyCaseAndReplacesTheLines)
{

   led_design_test::design design;

   design.m_pproject->m_straLabel.add("old");

   design.m_pproject->read_labels_text("fontsize:44\r\nLabel:\nlabel:B\nX:-3\nnothing:1\n");

   EXPECT_EQ(design.m_pproject->m_iLabelFontSize, 44);

   ASSERT_EQ(design.m_pproject->m_straLabel.get_count(), 2);

   EXPECT_TRUE(design.m_pproject->m_straLabel[0].is_empty());

   EXPECT_EQ(design.m_pproject->m_rectLabel.x, -3);

   design.m_pproject->m_straLabel.add("two\nlines");

   EXPECT_NE(as_std(design.m_pproject->labels_text()).find("Label:two lines\n"), std::string::npos);

}
