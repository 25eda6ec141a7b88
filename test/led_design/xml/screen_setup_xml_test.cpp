#include "led_design/layer/image_layer.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/xml/screen_setup_xml.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>


namespace
{


   // The design the layout tests share: a 320 x 192 screen layer at (100, 50) and the logo.
   void add_screen_and_logo(led_design_test::design & design)
   {

      auto & layera = design.m_pproject->m_layera;

      layera.clear();

      auto pscreen = design.m_pproject->add_screen_layer();

      pscreen->m_strName = "Main <&> \"wall\"";

      pscreen->m_iColumns = 2;

      pscreen->m_iRows = 1;

      pscreen->m_iBoxWidth = 160;

      pscreen->m_iBoxHeight = 192;

      pscreen->m_iOffsetX = 100;

      pscreen->m_iOffsetY = 50;

      design.m_pproject->get_logo_layer();

   }


   std::vector < std::string > points(const ::pugi::xml_node & node)
   {

      std::vector < std::string > stra;

      for (auto v : node.children("v"))
      {

         stra.push_back(std::string(v.attribute("x").value()) + "," + v.attribute("y").value());

      }

      return stra;

   }


} // namespace


TEST(ScreenSetupXml, TheFileNameReplacesOnlyTheLastExtension)
{

   struct case_t { const char * pszChosen; const char * pszXml; };

   const case_t cases[] =
   {
      { "screens.hvnx", "screens.xml" },
      { "a.b.c", "a.b.xml" },
      { "layout", "layout.xml" },
      { "layout.XML", "layout.xml" },
      { "/shows/v1.2/layout", "/shows/v1.2/layout.xml" },
   };

   for (auto & c : cases)
   {

      EXPECT_EQ(::string(screen_setup_xml_path(::file::path(c.pszChosen))), c.pszXml) << c.pszChosen;

   }

}


TEST(ScreenSetupXml, SlicesMapEachLayersRectangleWithExactWarperPoints)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("led_design_xml");

   add_screen_and_logo(design);

   auto strPath = folder.path_text("screens.xml");

   write_screen_setup_xml(design.m_pproject, ::file::path(strPath), 1700000000000LL);

   ::pugi::xml_document document;

   ASSERT_TRUE(document.load_file(strPath.c_str()));

   auto nodeSetup = document.child("XmlState").child("ScreenSetup");

   EXPECT_STREQ(nodeSetup.child("CurrentCompositionTextureSize").attribute("width").value(), "1920");

   EXPECT_STREQ(nodeSetup.child("CurrentCompositionTextureSize").next_sibling().name(), "screens");

   auto nodeScreen = nodeSetup.child("screens").child("Screen");

   EXPECT_STREQ(nodeScreen.attribute("uniqueId").value(), "1700000000000");

   auto nodeSlice = nodeScreen.child("layers").child("Slice");

   EXPECT_STREQ(nodeSlice.attribute("uniqueId").value(), "1700000000001");

   EXPECT_STREQ(nodeSlice.child("Params").child("Param").attribute("value").value(), "Main <&> \"wall\"");

   std::vector < std::string > straRect = { "100,50", "420,50", "420,242", "100,242" };

   EXPECT_EQ(points(nodeSlice.child("InputRect")), straRect);

   EXPECT_EQ(points(nodeSlice.child("OutputRect")), straRect);

   EXPECT_STREQ(nodeSlice.child("Warper").child("Params").attribute("name").value(), "Warper");

   auto straWarper = points(nodeSlice.child("Warper").child("BezierWarper").child("vertices"));

   ASSERT_EQ(straWarper.size(), 16u);

   const char * pszaX[] = { "100", "206.66666666666666", "313.3333333333333", "420" };

   const char * pszaY[] = { "50", "114", "178", "242" };

   for (int r = 0; r < 4; r++)
   {

      for (int c = 0; c < 4; c++)
      {

         EXPECT_EQ(straWarper[(size_t) (r * 4 + c)], std::string(pszaX[c]) + "," + pszaY[r]) << r << " " << c;

      }

   }

   auto nodeLogo = nodeSlice.next_sibling("Slice");

   EXPECT_STREQ(nodeLogo.attribute("uniqueId").value(), "1700000000002");

   EXPECT_STREQ(nodeLogo.child("Params").child("Param").attribute("value").value(), "Logo");

   EXPECT_FALSE(nodeLogo.next_sibling("Slice"));

}


TEST(ScreenSetupXml, AnEmptyRasterIsOneByOneAndTheFileIsWellFormedForXmllint)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("led_design_xml_empty");

   design.m_pproject->m_layera.clear();

   design.m_pproject->m_iWidth = 0;

   design.m_pproject->m_iHeight = 0;

   auto strPath = folder.path_text("empty.xml");

   write_screen_setup_xml(design.m_pproject, ::file::path(strPath), 5);

   auto strText = design.file_text(strPath);

   EXPECT_EQ(strText.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XmlState name=\"Test\">\n\t<versionInfo name=\"Resolume Arena\" majorVersion=\"6\" minorVersion=\"1\" microVersion=\"0\" revision=\"61231\"", 0), 0u) << strText;

   EXPECT_NE(strText.find("<OutputDeviceVirtual name=\"Screen 1\" deviceId=\"VirtualScreen 1\" idHash=\"10094742552620344504\" width=\"1\" height=\"1\">"), std::string::npos);

   EXPECT_NE(strText.find("<ParamRange name=\"Height\" T=\"DOUBLE\" default=\"1\" value=\"1\">"), std::string::npos) << strText;

   EXPECT_NE(strText.find("<layers />"), std::string::npos);

#ifndef _WIN32

   // The independent reader: well-formed, and the same tree.
   auto strLint = led_design_test::program_output("xmllint --noout '" + std::string(strPath.c_str()) + "' && echo well-formed; xmllint --xpath 'string(//ValueRange/@max)' '" + strPath.c_str() + "'");

   EXPECT_EQ(strLint, "well-formed\n16384\n");

#endif

}


TEST(ScreenSetupXml, TheControllerWritesBesideTheChosenFileAndShowsAFailure)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("led_design_xml_global");

   design.m_pglobal->m_pproject = design.m_pproject;

   add_screen_and_logo(design);

   ASSERT_TRUE(design.m_pglobal->write_screen_setup(::file::path(folder.path_text("show.v2.hvnx"))));

   EXPECT_TRUE(std::filesystem::exists(folder.m_path / "show.v2.xml"));

   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "show.xml"));

#ifndef _WIN32

   EXPECT_EQ(led_design_test::program_output("xmllint --xpath 'count(//Slice)' '" + std::string(folder.path_text("show.v2.xml").c_str()) + "'"), "2\n");

#endif

   // With no screen to show it on, the error box is written to the error output.
   testing::internal::CaptureStderr();

   EXPECT_FALSE(design.m_pglobal->write_screen_setup(::file::path(folder.path_text("missing/show.hvnx"))));

   const auto strShown = testing::internal::GetCapturedStderr();

   EXPECT_EQ(strShown.rfind("Error: ", 0), 0u) << strShown;

   EXPECT_NE(strShown.find("show.xml"), std::string::npos) << strShown;

}


#ifndef _WIN32

namespace
{


   // What xmllint finds at each path of the file, each answer on its own line.
   std::string xpath_answers(const std::string & strPath, const std::vector < std::string > & straXpath)
   {

      std::string strCommand;

      for (auto & strXpath : straXpath)
      {

         strCommand += "xmllint --xpath \"" + strXpath + "\" '" + strPath + "'; ";

      }

      return led_design_test::program_output(strCommand);

   }


} // namespace

#endif


TEST(ScreenSetupXml, ParamsCarryTheirTypesAndRangesTheirBehaviourAsTheMediaServerWritesThem)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("led_design_xml_forms");

   add_screen_and_logo(design);

   auto strPath = folder.path_text("forms.xml");

   write_screen_setup_xml(design.m_pproject, ::file::path(strPath), 9);

   ::pugi::xml_document document;

   ASSERT_TRUE(document.load_file(strPath.c_str()));

   auto nodeScreen = document.child("XmlState").child("ScreenSetup").child("screens").child("Screen");

   auto nodeScreenParams = nodeScreen.child("Params");

   EXPECT_STREQ(nodeScreenParams.attribute("name").value(), "Params");

   std::vector < std::string > straParams;

   for (auto node : nodeScreenParams.children("Param"))
   {

      straParams.push_back(std::string(node.attribute("name").value()) + ":" + node.attribute("T").value());

   }

   EXPECT_EQ(straParams, std::vector < std::string >({ "Name:STRING", "Enabled:BOOL", "Hidden:BOOL" }));

   EXPECT_STREQ(nodeScreenParams.next_sibling().name(), "layers");

   auto nodeSlice = nodeScreen.child("layers").child("Slice");

   EXPECT_STREQ(nodeSlice.child("Params").find_child_by_attribute("Param", "name", "Name").attribute("T").value(), "STRING");

   EXPECT_STREQ(nodeSlice.child("Warper").child("Params").find_child_by_attribute("Param", "name", "Flip").attribute("T").value(), "UINT8");

   EXPECT_STREQ(nodeSlice.child("Warper").child("Params").find_child_by_attribute("ParamChoice", "name", "Point Mode").attribute("storeChoices").value(), "0");

   // An untouched slice's homography maps its output corners onto themselves.
   auto nodeHomography = nodeSlice.child("Warper").child("Homography");

   EXPECT_EQ(points(nodeHomography.child("src")), points(nodeSlice.child("OutputRect")));

   EXPECT_EQ(points(nodeHomography.child("dst")), points(nodeSlice.child("OutputRect")));

   EXPECT_EQ(points(nodeHomography.child("src")).size(), 4u);

   auto nodeRange = nodeScreen.child("OutputDevice").child("OutputDeviceVirtual").child("Params").child("ParamRange");

   EXPECT_STREQ(nodeRange.attribute("T").value(), "DOUBLE");

   std::vector < std::string > straRange;

   for (auto node : nodeRange.children())
   {

      straRange.push_back(node.name());

   }

   EXPECT_EQ(straRange, std::vector < std::string >({ "PhaseSourceStatic", "BehaviourDouble", "ValueRange" }));

   EXPECT_STREQ(nodeRange.child("PhaseSourceStatic").attribute("phase").value(), "0");

#ifndef _WIN32

   // The same through the independent reader, over the whole file.
   EXPECT_EQ(xpath_answers(std::string(strPath.c_str()), {
      "count(//Param[not(@T)] | //ParamRange[not(@T)])",
      "count(//OutputDeviceVirtual/Params/ValueRange)",
      "count(//ParamRange[PhaseSourceStatic/@phase = '0' and BehaviourDouble and ValueRange/@max = '16384'])",
      "count(//Slice/Warper/Homography[count(src/v) = 4 and count(dst/v) = 4])",
      "string(//Screen/Params/Param[@name = 'Hidden']/@T)" }),
      "0\n0\n2\n2\nBOOL\n");

#endif

}


TEST(ScreenSetupXml, ATurnedLayerGivesItsAngleAndTurnedCornersAndAHiddenOneADisabledSlice)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("led_design_xml_turned");

   add_screen_and_logo(design);

   auto pscreen = design.m_pproject->m_layera[0];

   pscreen->m_fRotation = 0.5f;

   // The logo, hidden, reaches past the composition's right and bottom edges.
   auto plogo = design.m_pproject->m_layera[1];

   plogo->m_bHidden = true;

   plogo->m_iOffsetX = 1900;

   plogo->m_iOffsetY = -30;

   ::pointer < ::image_layer > (plogo)->m_iDisplayWidth = 100;

   ::pointer < ::image_layer > (plogo)->m_iDisplayHeight = 1200;

   auto strPath = folder.path_text("turned.xml");

   write_screen_setup_xml(design.m_pproject, ::file::path(strPath), 9);

   ::pugi::xml_document document;

   ASSERT_TRUE(document.load_file(strPath.c_str()));

   auto nodeSlice = document.child("XmlState").child("ScreenSetup").child("screens").child("Screen").child("layers").child("Slice");

   EXPECT_STREQ(nodeSlice.child("OutputRect").attribute("orientation").value(), "0.5");

   EXPECT_STREQ(nodeSlice.child("InputRect").attribute("orientation").value(), "0.5");

   // Turned about (100, 50) by 0.5 radians: (100 + dx cos - dy sin, 50 + dx sin + dy cos).
   const double c = std::cos(0.5);

   const double s = std::sin(0.5);

   const double daX[] = { 0, 320, 320, 0 };

   const double daY[] = { 0, 0, 192, 192 };

   int i = 0;

   for (auto v : nodeSlice.child("OutputRect").children("v"))
   {

      EXPECT_NEAR(v.attribute("x").as_double(), 100 + daX[i] * c - daY[i] * s, 1e-9) << i;

      EXPECT_NEAR(v.attribute("y").as_double(), 50 + daX[i] * s + daY[i] * c, 1e-9) << i;

      i++;

   }

   EXPECT_EQ(i, 4);

   EXPECT_EQ(points(nodeSlice.child("InputRect")), points(nodeSlice.child("OutputRect"))) << "within the composition";

   EXPECT_EQ(points(nodeSlice.child("Warper").child("Homography").child("dst")), points(nodeSlice.child("OutputRect")));

   EXPECT_STREQ(nodeSlice.child("Params").find_child_by_attribute("Param", "name", "Enabled").attribute("value").value(), "1");

   // The hidden logo: a slice that is off, its input cut to the 1920 x 1080 composition.
   auto nodeLogo = nodeSlice.next_sibling("Slice");

   EXPECT_STREQ(nodeLogo.child("Params").find_child_by_attribute("Param", "name", "Enabled").attribute("value").value(), "0");

   EXPECT_EQ(points(nodeLogo.child("InputRect")), std::vector < std::string >({ "1900,0", "1920,0", "1920,1080", "1900,1080" }));

   EXPECT_EQ(points(nodeLogo.child("OutputRect")), points(nodeLogo.child("InputRect"))) << "the output is cut as the input is";

}


TEST(ScreenSetupXml, ANameReadWithBytesThatAreNoUtf8IsWrittenAsXmlThatReadersAccept)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("led_design_xml_name");

   design.m_pproject->m_layera.clear();

   auto pscreen = design.m_pproject->add_screen_layer();

   pscreen->load_text("Name:Wall \xE9\xFF\n");

   auto strPath = folder.path_text("name.xml");

   write_screen_setup_xml(design.m_pproject, ::file::path(strPath), 9);

#ifndef _WIN32

   EXPECT_EQ(led_design_test::program_output("xmllint --noout '" + std::string(strPath.c_str()) + "' && echo well-formed"), "well-formed\n");

   EXPECT_EQ(xpath_answers(std::string(strPath.c_str()), { "string(//Slice/Params/Param[@name = 'Name']/@value)" }), "Wall \xEF\xBF\xBD\xEF\xBF\xBD\n");

#else

   EXPECT_STREQ(pscreen->m_strName.c_str(), "Wall \xEF\xBF\xBD\xEF\xBF\xBD");

#endif

}


namespace
{


   std::vector < std::pair < double, double > > corner_values(const ::pugi::xml_node & node)
   {

      std::vector < std::pair < double, double > > pointa;

      for (auto v : node.children("v"))
      {

         pointa.push_back({ v.attribute("x").as_double(), v.attribute("y").as_double() });

      }

      return pointa;

   }


} // namespace


TEST(ScreenSetupXml, ASliceCrossingTheCompositionsEdgeIsCutTheSameOnBothSides)
{

   // A slice wholly outside is left whole, as a cut would leave it no area; one of a layer
   // without area is off.
   struct design_case { const char * m_pszName; int m_iWidth; int m_iHeight; int m_iX; int m_iY; int m_iColumns; int m_iRows; int m_iCabinet; bool m_bWhole; const char * m_pszEnabled; };

   const design_case casea[] =
   {
      { "negative offsets", 640, 480, -64, -32, 11, 8, 64, false, "1" },
      { "past the far corner", 640, 480, 600, 400, 2, 2, 64, false, "1" },
      { "8K taller than its raster", 7680, 4320, 0, 0, 60, 34, 128, false, "1" },
      { "inside", 640, 480, 10, 20, 2, 2, 64, false, "1" },
      { "wholly right", 1920, 1080, 1921, 100, 2, 2, 64, true, "1" },
      { "wholly left", 1920, 1080, -5000, 100, 2, 2, 64, true, "1" },
      { "touching the bottom edge", 1920, 1080, 100, 1080, 2, 2, 64, true, "1" },
      { "no columns", 640, 480, 10, 20, 0, 2, 64, false, "0" },
   };

   for (auto & c : casea)
   {

      led_design_test::design design;

      led_design_test::temporary_folder folder("led_design_xml_cut");

      design.m_pproject->m_layera.clear();

      design.m_pproject->m_iWidth = c.m_iWidth;

      design.m_pproject->m_iHeight = c.m_iHeight;

      auto pscreen = design.m_pproject->add_screen_layer();

      pscreen->m_iColumns = c.m_iColumns;

      pscreen->m_iRows = c.m_iRows;

      pscreen->m_iBoxWidth = pscreen->m_iBoxHeight = c.m_iCabinet;

      pscreen->m_iOffsetX = c.m_iX;

      pscreen->m_iOffsetY = c.m_iY;

      auto strPath = folder.path_text("cut.xml");

      write_screen_setup_xml(design.m_pproject, ::file::path(strPath), 9);

      ::pugi::xml_document document;

      ASSERT_TRUE(document.load_file(strPath.c_str())) << c.m_pszName;

      auto nodeSlice = document.child("XmlState").child("ScreenSetup").child("screens").child("Screen").child("layers").child("Slice");

      auto input = corner_values(nodeSlice.child("InputRect"));

      auto output = corner_values(nodeSlice.child("OutputRect"));

      ASSERT_EQ(input.size(), 4u) << c.m_pszName;

      EXPECT_EQ(output, input) << c.m_pszName << ": the slice maps its input onto an output of the same size";

      const double dLeft = c.m_bWhole ? c.m_iX : std::max(0, c.m_iX);

      const double dTop = c.m_bWhole ? c.m_iY : std::max(0, c.m_iY);

      const double dRight = c.m_bWhole ? c.m_iX + c.m_iColumns * c.m_iCabinet : std::min(c.m_iWidth, c.m_iX + c.m_iColumns * c.m_iCabinet);

      const double dBottom = c.m_bWhole ? c.m_iY + c.m_iRows * c.m_iCabinet : std::min(c.m_iHeight, c.m_iY + c.m_iRows * c.m_iCabinet);

      EXPECT_STREQ(nodeSlice.child("Params").find_child_by_attribute("Param", "name", "Enabled").attribute("value").value(), c.m_pszEnabled) << c.m_pszName;

      const std::vector < std::pair < double, double > > expected = { { dLeft, dTop }, { dRight, dTop }, { dRight, dBottom }, { dLeft, dBottom } };

      EXPECT_EQ(input, expected) << c.m_pszName << ": the part inside the composition";

      auto vertices = corner_values(nodeSlice.child("Warper").child("BezierWarper").child("vertices"));

      ASSERT_EQ(vertices.size(), 16u) << c.m_pszName;

      EXPECT_EQ(vertices.front(), expected[0]) << c.m_pszName;

      EXPECT_EQ(vertices.back(), expected[2]) << c.m_pszName << ": the mesh is cut with the output";

      EXPECT_EQ(corner_values(nodeSlice.child("Warper").child("Homography").child("dst")), expected) << c.m_pszName;

#ifndef _WIN32

      // Through the independent reader: no slice side differs between input and output.
      EXPECT_EQ(led_design_test::program_output("xmllint --xpath \"count(//Slice[InputRect/v[1]/@x != OutputRect/v[1]/@x or InputRect/v[3]/@x != OutputRect/v[3]/@x"
         " or InputRect/v[1]/@y != OutputRect/v[1]/@y or InputRect/v[3]/@y != OutputRect/v[3]/@y])\" '" + std::string(strPath.c_str()) + "'"), "0\n") << c.m_pszName;

      // Nor is any slice that is on without area.
      EXPECT_EQ(led_design_test::program_output("xmllint --xpath \"count(//Slice[Params/Param[@name = 'Enabled']/@value = '1']"
         "[InputRect/v[1]/@x = InputRect/v[2]/@x or InputRect/v[1]/@y = InputRect/v[4]/@y or OutputRect/v[1]/@x = OutputRect/v[2]/@x or OutputRect/v[1]/@y = OutputRect/v[4]/@y])\" '"
         + std::string(strPath.c_str()) + "'"), "0\n") << c.m_pszName;

#endif

   }

}


TEST(ScreenSetupXml, ATurnedSlicesMeshIsTheGridOfItsOwnOutputRect)
{

   led_design_test::design design;

   led_design_test::temporary_folder folder("led_design_xml_mesh");

   add_screen_and_logo(design);

   design.m_pproject->m_layera[0]->m_fRotation = 0.2617994f;

   auto strPath = folder.path_text("mesh.xml");

   write_screen_setup_xml(design.m_pproject, ::file::path(strPath), 9);

   ::pugi::xml_document document;

   ASSERT_TRUE(document.load_file(strPath.c_str()));

   auto nodeSlice = document.child("XmlState").child("ScreenSetup").child("screens").child("Screen").child("layers").child("Slice");

   auto corner = corner_values(nodeSlice.child("OutputRect"));

   auto vertices = corner_values(nodeSlice.child("Warper").child("BezierWarper").child("vertices"));

   ASSERT_EQ(corner.size(), 4u);

   ASSERT_EQ(vertices.size(), 16u);

   for (int r = 0; r < 4; r++)
   {

      for (int c = 0; c < 4; c++)
      {

         auto & v = vertices[(size_t) (r * 4 + c)];

         EXPECT_NEAR(v.first, corner[0].first + c / 3.0 * (corner[1].first - corner[0].first) + r / 3.0 * (corner[3].first - corner[0].first), 1e-9) << r << " " << c;

         EXPECT_NEAR(v.second, corner[0].second + c / 3.0 * (corner[1].second - corner[0].second) + r / 3.0 * (corner[3].second - corner[0].second), 1e-9) << r << " " << c;

      }

   }

   // Shortest round-trip text: each number reads back as the double it was written from.
   auto nodeVertex = nodeSlice.child("Warper").child("BezierWarper").child("vertices").child("v").next_sibling("v");

   std::string strX = nodeVertex.attribute("x").value();

   char sz[32];

   auto result = std::to_chars(sz, sz + sizeof(sz), std::stod(strX));

   EXPECT_EQ(strX, std::string(sz, result.ptr));

}
