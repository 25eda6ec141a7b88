#include "frame_build_support.h"

#include "led_design/dialog/dialog_filters.h"
#include "led_design/format/layers_text.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/xml/screen_setup_xml.h"
#include "veru/file/path.h"
#include "veru/nano2d/draw2d_context.h"
#include "veru/nano2d/font_sink.h"
#include "veru/write_text/write_text.h"
#include "../draw2d_gdiplus/nano2d/win32_screen_host.h"
#include "led_design_test_support.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>


namespace
{


   using frame_build_test::fixture;


   // The frame build as the canvas runs it: through a drawing context with the program's
   // faces, so that every text is drawn for real.
   class text_fixture :
      public fixture
   {
   public:


      ::pointer < ::nano2d::font_sink > m_pfontsink = ::pointer < ::nano2d::font_sink >::adopt(new ::nano2d::font_sink());
      ::pointer < ::image::image > m_pimageCanvas;
      ::pointer < ::nano2d::draw2d_context > m_pcontext = ::pointer < ::nano2d::draw2d_context >::adopt(new ::nano2d::draw2d_context());


      text_fixture() :
         fixture(1920, 1080)
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::write_text::write_text, ::write_text::write_text >();
         ::draw2d_gdiplus_test::provide_program_faces();
         m_pfontsink->initialize(m_psystem.get());
         m_pimageCanvas = picture_codec::create_image(m_pglobal, { 64, 64 });
         m_pcontext->set_graphics(m_pimageCanvas->get_graphics());
         m_pcontext->set_font_sink(m_pfontsink);
      }


      // A project of one screen layer, its block as written with the extra lines after it,
      // and the labels block, opened by the controller.
      void open(const std::string & strExtra, const std::string & strLabels)
      {
         auto pscreen = design()->create_layer(e_layer_type_screen);
         pscreen->set_default_colors();
         pscreen->set_defaults();
         auto strBlock = std::string(pscreen->as_text().c_str()) + strExtra;
         auto strText = "VESTREL_LED_PROJECT v2 1 22\nWidth:1920\nHeight:1080\n1 " + std::to_string(strBlock.size()) + "\n" + strBlock
            + "100 " + std::to_string(strLabels.size()) + "\n" + strLabels;
         testing::internal::CaptureStderr();
         ASSERT_TRUE(m_pglobal->open_project_text(strText.c_str()));
         testing::internal::GetCapturedStderr();
      }


   };


} // namespace


TEST(FrameValues, ALayerWhollyPastTheFarEdgeDrawsNothingAndTheFrameIsBuilt)
{

   led_design_test::temporary_folder folder("frame_values_past_edge");

   struct case_t { int x; int y; };

   // One pixel past the right or the bottom edge: the span clips to less than nothing.
   const case_t cases[] = { { 41, 0 }, { 0, 31 }, { 1000, 1000 } };

   for (auto & c : cases)
   {

      fixture f(40, 30);

      f.add_picture(c.x, c.y, 10, 10, "Past");

      f.add_picture(4, 6, 20, 10, "Shown");

      f.m_pglobal->queue_export(fixture::saved_dialog(save_png_filter(), 0, folder.path_text("past.png").c_str()));

      EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr)) << c.x << ", " << c.y;

      EXPECT_TRUE(f.m_pglobal->m_boxa.empty()) << c.x << ", " << c.y;

      EXPECT_EQ(f.frame_pixel(4 + 17, 6 + 5), 0xFF0000FFu) << "the layer above it is composed";

      EXPECT_EQ(f.frame_pixel(39, 29), 0u);

      EXPECT_TRUE(std::filesystem::exists(folder.m_path / "past.png")) << c.x << ", " << c.y;

      std::filesystem::remove(folder.m_path / "past.png");

   }

}


TEST(FrameValues, ValuesAFileCanHoldAtTheirLimitsBuildAndExport)
{

   led_design_test::temporary_folder folder("frame_values_limits");

   struct case_t { const char * m_pszName; std::string m_strExtra; std::string m_strLabels; };

   const std::string strLabels = "Raster Label:0\nX:1920\nY:1080\nFontSize:20\n";

   const case_t cases[] =
   {
      // The label's text drawn far below or above the raster faulted in the text drawing.
      { "label_below", "", "Raster Label:1\nX:10\nY:2147483647\nFontSize:20\nLabel:Far\n" },
      { "label_above", "", "Raster Label:1\nX:10\nY:-2147483648\nFontSize:20\nLabel:Far\n" },
      { "label_right", "", "Raster Label:1\nX:2147483647\nY:10\nFontSize:20\nLabel:Far\n" },
      // Lines this wide ran the drawing back-end out of stack.
      { "circle", "CircleWidth:300000\nDrawCircle:1\n", strLabels },
      { "grid", "GridWidth:2147483647\nDrawGrid:1\n", strLabels },
      { "paths", "SnakeWidth:300000\nDrawSnake:1\nPowerSnakeWidth:300000\nDrawPowerSnake:1\n", strLabels },
      { "offset", "OffsetX:-2147483648\nOffsetY:2147483647\n", strLabels },
   };

   for (auto & c : cases)
   {

      text_fixture f;

      f.open(c.m_strExtra, c.m_strLabels);

      auto strPath = folder.path_text((std::string(c.m_pszName) + ".png").c_str());

      f.m_pglobal->queue_export(fixture::saved_dialog(save_png_filter(), 0, strPath.c_str()));

      EXPECT_TRUE(f.m_pglobal->defer_build_frame(f.m_pcontext)) << c.m_pszName;

      // The label box is sized by the first build; the second one docks and draws it again.
      f.m_pglobal->redraw_views();

      EXPECT_TRUE(f.m_pglobal->defer_build_frame(f.m_pcontext)) << c.m_pszName;

      EXPECT_TRUE(std::filesystem::exists(strPath.c_str())) << c.m_pszName;

      ASSERT_EQ(f.m_pglobal->m_boxa.size(), 1u) << c.m_pszName << ": the reader tells what it bounded, once";

   }

}


TEST(FrameValues, AReopenedProjectDrawsATurnedLayerToTheSamePixels)
{

   fixture f(300, 200);

   auto pscreen = f.add_screen(60, 30, 4, 2, 40);

   pscreen->m_bDrawScreenSize = pscreen->m_bDrawLayerName = pscreen->m_bDrawInfoLine = 0;

   // Six decimals would store 0.123457: another angle, and other pixels along every edge.
   pscreen->m_fRotation = 0.1234567f;

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   auto frame_pixels = [&f]()
   {
      std::vector < unsigned int > pixels;
      for (int y = 0; y < 200; y++)
      {
         for (int x = 0; x < 300; x++)
         {
            pixels.push_back(f.frame_pixel(x, y));
         }
      }
      return pixels;
   };

   auto pixelsBefore = frame_pixels();

   ASSERT_TRUE(f.m_pglobal->open_project_text(f.design()->project_text(PROJECT_MAGIC, "Width:300\nHeight:200", true)));

   EXPECT_FLOAT_EQ(f.design()->m_layera[0]->m_fRotation, 0.1234567f);

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   auto pixelsAfter = frame_pixels();

   EXPECT_EQ(std::count(pixelsBefore.begin(), pixelsBefore.end(), 0u) < 300 * 200, true) << "the layer is drawn";

   long long iDiffering = 0;

   for (size_t i = 0; i < pixelsBefore.size(); i++)
   {
      iDiffering += pixelsBefore[i] != pixelsAfter[i];
   }

   EXPECT_EQ(iDiffering, 0);

}


TEST(FrameValues, TheScreenSetupsTurnedCornersAreWhereTheFrameDrawsTheLayer)
{

   led_design_test::temporary_folder folder("frame_values_xml");

   fixture f(600, 400);

   auto pscreen = f.add_screen(200, 100, 4, 2, 40);

   pscreen->m_bDrawGrid = pscreen->m_bDrawCircle = pscreen->m_bDrawBoxesNames = pscreen->m_bDrawSnake = pscreen->m_bDrawPowerSnake = 0;

   pscreen->m_bDrawScreenSize = pscreen->m_bDrawLayerName = pscreen->m_bDrawInfoLine = 0;

   pscreen->m_fRotation = 0.5f;

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   auto strPath = folder.path_text("turned.xml");

   write_screen_setup_xml(f.design(), ::file::path(strPath), 1);

   ::pugi::xml_document document;

   ASSERT_TRUE(document.load_file(strPath.c_str()));

   auto nodeRect = document.child("XmlState").child("ScreenSetup").child("screens").child("Screen").child("layers").child("Slice").child("OutputRect");

   std::vector < std::pair < double, double > > corners;

   for (auto v : nodeRect.children("v"))
   {
      corners.push_back({ v.attribute("x").as_double(), v.attribute("y").as_double() });
   }

   ASSERT_EQ(corners.size(), 4u);

   const double xCentre = (corners[0].first + corners[2].first) / 2.0;

   const double yCentre = (corners[0].second + corners[2].second) / 2.0;

   // Four pixels towards the centre from each corner the layer is drawn; four away, not.
   for (auto & corner : corners)
   {

      const double dx = xCentre - corner.first;

      const double dy = yCentre - corner.second;

      const double d = std::sqrt(dx * dx + dy * dy);

      const int xIn = (int) std::floor(corner.first + 4.0 * dx / d);

      const int yIn = (int) std::floor(corner.second + 4.0 * dy / d);

      const int xOut = (int) std::floor(corner.first - 4.0 * dx / d);

      const int yOut = (int) std::floor(corner.second - 4.0 * dy / d);

      EXPECT_EQ(f.frame_pixel(xIn, yIn) >> 24, 255u) << corner.first << ", " << corner.second;

      EXPECT_EQ(f.frame_pixel(xOut, yOut), 0u) << corner.first << ", " << corner.second;

   }

}
