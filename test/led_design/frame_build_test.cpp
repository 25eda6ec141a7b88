#include "frame_build_support.h"
#include "../veru/trace/trace_test_support.h"

#include "led_design/dialog/dialog_filters.h"
#include "led_design/layer/picture_codec.h"
#include "led_design/psd/psd_saver.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_options.h"
#include "frame_lock_holder.h"
#include "led_design_test_support.h"
#include "panel/preview_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>


namespace
{


   using frame_build_test::fixture;


   std::string file_bytes(const std::filesystem::path & path)
   {
      std::ifstream stream(path, std::ios::binary);
      return std::string(std::istreambuf_iterator < char >(stream), {});
   }


   // A picture layer that counts its draws.
   class counting_picture :
      public ::image_layer
   {
   public:


      int m_iDraws = 0;


      void draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError) override
      {
         m_iDraws++;
         ::image_layer::draw(pcontext, callbackError);
      }


   };


   ::pointer < counting_picture > add_counting_picture(fixture & f, int x, int y, int w, int h)
   {
      auto player = ::pointer < counting_picture >::initialize_new(f.design(), new counting_picture());
      player->m_pglobal = f.m_pglobal;
      player->m_pproject = f.design();
      auto pimage = f.halves(w, h);
      player->set_picture(pimage, ::image_layer::png_bytes(f.m_pglobal, pimage));
      player->m_iDisplayWidth = w;
      player->m_iDisplayHeight = h;
      player->m_iOffsetX = x;
      player->m_iOffsetY = y;
      f.design()->m_layera.add(player.m_p);
      return player;
   }


   // Where exports go: the folder the reader script gives, else a fresh one.
   class export_folder
   {
   public:


      led_design_test::temporary_folder m_folder;
      std::filesystem::path m_path;


      explicit export_folder(const char * pszName) :
         m_folder(pszName)
      {
         auto psz = std::getenv("VESTREL_PICTURE_DIR");
         m_path = psz && *psz ? std::filesystem::path(psz) : m_folder.m_path;
      }


      std::string path(const char * pszName) const { return (m_path / pszName).string(); }


   };


} // namespace


TEST(PictureLayerDecoding, DataInEitherCaseDecodesTheSamePixelsAndBadPicturesAreKeptUnshown)
{

   fixture f;

   auto pupper = f.add_picture(0, 0, 2, 1);

   pupper->set_picture_data(frame_build_test::PNG_RED_BLUE_HEX);

   ASSERT_TRUE(pupper->m_pimage);

   EXPECT_EQ(pupper->m_pimage->m_size.cx, 2);

   EXPECT_EQ(*pupper->m_pimage->pixel_address(1, 0), 0xFF0000FFu) << "opaque blue";

   std::string strLower(frame_build_test::PNG_RED_BLUE_HEX);

   for (auto & ch : strLower)
   {
      ch = (char) std::tolower((unsigned char) ch);
   }

   auto plower = f.add_picture(0, 0, 4, 4);

   plower->set_picture_data(strLower.c_str());

   ASSERT_TRUE(plower->m_pimage);

   EXPECT_EQ(*plower->m_pimage->pixel_address(0, 0), *pupper->m_pimage->pixel_address(0, 0));

   // The copy goes through the text: PNG bytes written, decoded again.
   ::pointer < ::image_layer > pcopy = pupper->clone();

   ASSERT_TRUE(pcopy->m_pimage);

   EXPECT_EQ(*pcopy->m_pimage->pixel_address(1, 0), 0xFF0000FFu);

   // A thread of its own, as the drawing thread is, encodes the picture as well.
   ::memory memoryThread;

   std::thread([&]()
   {

      try
      {

         memoryThread = ::image_layer::png_bytes(f.m_pglobal, pupper->m_pimage);

      }
      catch (...)
      {

         memoryThread = ::memory();

      }

   }).join();

   auto pdecodedThread = picture_codec::decode(f.m_pglobal, memoryThread);

   ASSERT_TRUE(pdecodedThread);

   EXPECT_EQ(*pdecodedThread->pixel_address(1, 0), 0xFF0000FFu);

   struct bad_case { const char * m_pszName; std::string m_strHex; };

   std::string strHex(frame_build_test::PNG_RED_BLUE_HEX);

   const bad_case casea[] =
   {
      // A header asking for 65535 x 65535 pixels over a few bytes of data.
      { "huge header", strHex.substr(0, 32) + "0000FFFF0000FFFF" + strHex.substr(48) },
      { "no image data", strHex.substr(0, 66) },
      { "corrupt data", strHex.substr(0, 90) + "00000000000000000000" + strHex.substr(110) },
   };

   for (auto & badcase : casea)
   {

      auto player = f.add_picture(0, 0, 9, 9);

      player->set_picture_data(badcase.m_strHex.c_str());

      EXPECT_FALSE(player->m_pimage) << badcase.m_pszName;

      EXPECT_EQ(player->m_iImageWidth, 0) << badcase.m_pszName;

      // Kept as read, for the next save, and the layer draws nothing.
      EXPECT_EQ(player->m_memoryPng.to_hex(), ::string(badcase.m_strHex.c_str())) << badcase.m_pszName;

      EXPECT_EQ(player->m_iDisplayWidth, 9) << badcase.m_pszName;

   }

   f.m_pglobal->redraw_views();

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_EQ(f.frame_pixel(8, 8), 0u) << "no bad picture is drawn";

}


TEST(FrameBuild, BuildsOnlyWhatIsNeededAndATinyRasterIsOnePixel)
{

   fixture f(0, 0);

   ::trace_test::recording_tracer tracer;

   ::trace_test::system_tracer_scope scope(&tracer);

   auto pglobal = f.m_pglobal;

   auto pprojectKept = pglobal->m_pproject;

   pglobal->m_pproject.release();

   EXPECT_FALSE(pglobal->defer_build_frame(nullptr)) << "no project";

   EXPECT_FALSE(pglobal->m_pimageFrame);

   pglobal->m_pproject = pprojectKept;

   auto player = add_counting_picture(f, 0, 0, 2, 1);

   EXPECT_TRUE(pglobal->defer_build_frame(nullptr));

   ASSERT_TRUE(pglobal->m_pimageFrame);

   EXPECT_EQ(pglobal->m_pimageFrame->m_size, (::size_type < int > { 1, 1 }));

   EXPECT_EQ(player->m_iDraws, 1);

   EXPECT_FALSE(pglobal->defer_build_frame(nullptr)) << "nothing changed";

   EXPECT_EQ(player->m_iDraws, 1);

   pglobal->redraw_views();

   pglobal->redraw_views();

   EXPECT_TRUE(pglobal->defer_build_frame(nullptr));

   EXPECT_FALSE(pglobal->defer_build_frame(nullptr)) << "two requests, one rebuild";

   EXPECT_EQ(player->m_iDraws, 2);

   // Each build of a changed project says so in a debug trace line of its own.
   ASSERT_EQ(tracer.count_containing("has changed"), 2);

   EXPECT_EQ(tracer.m_linea.back().m_iLevel, 2);

}


TEST(FrameBuild, VisibleLayersAreDrawnAndComposedAtTheirOffsetsAndEveryMarkIsCleared)
{

   fixture f(40, 30);

   auto pshown = add_counting_picture(f, 4, 6, 20, 10);

   auto phidden = add_counting_picture(f, 30, 20, 10, 10);

   phidden->m_bHidden = true;

   auto psecond = add_counting_picture(f, 0, 20, 2, 2);

   pshown->m_bChanged = true;

   psecond->m_bChanged = true;

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_FALSE(pshown->m_bChanged);

   EXPECT_FALSE(psecond->m_bChanged);

   EXPECT_EQ(phidden->m_iDraws, 0);

   EXPECT_FALSE(phidden->m_pimageOffscreen);

   ASSERT_TRUE(pshown->m_pimageOffscreen);

   EXPECT_EQ(pshown->m_pimageOffscreen->m_size, (::size_type < int > { 20, 10 }));

   // The right half of the stretched picture is opaque blue, the left half red at alpha 128.
   EXPECT_EQ(f.frame_pixel(4 + 17, 6 + 5), 0xFF0000FFu);

   EXPECT_EQ(f.frame_pixel(4 + 2, 6 + 5) >> 24, 128u);

   EXPECT_EQ(f.frame_pixel(2, 2), 0u) << "uncovered";

   EXPECT_EQ(f.frame_pixel(35, 25), 0u) << "the hidden layer";

}


TEST(FrameBuild, TurnedLayersAndStretchedPicturesAreDrawnThroughTheDrawingSurface)
{

   fixture f(60, 40);

   // A quarter turn about the top-left corner: local (x, y) lands on (30 - y, 2 + x).
   auto pturned = f.add_picture(30, 2, 20, 10);

   pturned->m_fRotation = 1.5707964f;

   auto pstretched = f.add_picture(36, 20, 10, 5);

   pstretched->m_iDisplayWidth = 20;

   pstretched->m_iDisplayHeight = 10;

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   auto uBlue = f.frame_pixel(30 - 5, 2 + 16);

   EXPECT_EQ(uBlue >> 24, 255u);

   EXPECT_GE(uBlue & 0xFF, 250u) << "the blue half turned downwards";

   EXPECT_EQ(f.frame_pixel(30 - 5, 2 + 3) >> 24, 128u) << "the red half above it";

   EXPECT_EQ(f.frame_pixel(31, 5), 0u) << "nothing right of the turning corner";

   EXPECT_EQ(pstretched->m_pimageOffscreen->m_size, (::size_type < int > { 20, 10 }));

   EXPECT_EQ(f.frame_pixel(36 + 3, 20 + 2) >> 24, 128u) << "the stretched red half";

   EXPECT_GE(f.frame_pixel(36 + 14, 20 + 2) & 0xFF, 250u) << "the stretched blue half";

}


// Turned by an eighth, a long thin picture covers more pixels than a picture may hold: it
// gets no picture of its own and is drawn turned through the frame's context.
TEST(FrameBuild, ATurnedLayerTooLargeForAPictureOfItsOwnIsDrawnThroughTheFrame)
{

   fixture f(60, 40);

   // Local (x, y) lands on (30 + (x - y) / sqrt 2, 2 + (x + y) / sqrt 2).
   auto pturned = f.add_picture(30, 2, 24000, 4);

   pturned->m_fRotation = 0.7853982f;

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_FALSE(pturned->m_pimagePlaced);

   EXPECT_EQ(f.frame_pixel(34, 9) >> 24, 128u) << "the red half, turned";

   EXPECT_EQ(f.frame_pixel(49, 24) >> 24, 128u) << "further along";

   EXPECT_EQ(f.frame_pixel(38, 5), 0u) << "above the band";

   EXPECT_EQ(f.frame_pixel(31, 13), 0u) << "below it";

   // Moved, it leaves nothing where it lay: the frame is cleared before it is drawn on.
   pturned->m_iOffsetX = 10;

   pturned->m_bChanged = true;

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_EQ(f.frame_pixel(49, 24), 0u) << "where it lay";

   EXPECT_EQ(f.frame_pixel(29, 24) >> 24, 128u) << "where it lies now";

}


TEST(FrameBuild, ALayerThatCannotBeDrawnIsLeftOutAndOneThatAsksForAnotherFrameKeepsTheExportWaiting)
{

   // Says it cannot be drawn; with m_bAsks it also changed its own settings, as a screen
   // does when it turns a path off, and so asks for another frame.
   class failing_layer :
      public ::image_layer
   {
   public:

      bool m_bAsks = false;

      void draw(::nano2d::context *, const ::layer_error_callback & callbackError) override
      {
         m_pimageOffscreen.release();
         m_bChanged = m_bAsks;
         callbackError("The layer \"Failing\" cannot be drawn.");
      }

   };

   export_folder folder("frame_build_error");

   for (bool bAsks : { false, true })
   {

      fixture f;

      auto player = ::pointer < failing_layer >::initialize_new(f.design(), new failing_layer());

      player->m_bAsks = bAsks;

      f.design()->m_layera.add(player.m_p);

      f.add_picture(4, 6, 20, 10, "Shown");

      f.add_picture(0, 20, 4, 4, "Second");

      auto strPath = folder.path(bAsks ? "waiting.png" : "left_out.png");

      std::filesystem::remove(strPath);

      f.m_pglobal->redraw_views();

      f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 0, strPath));

      EXPECT_EQ(f.m_pglobal->defer_build_frame(nullptr), !bAsks) << bAsks;

      ASSERT_EQ(f.m_pglobal->m_boxa.size(), 1u) << bAsks;

      EXPECT_EQ(f.m_pglobal->m_boxa[0].m_strMessage, "The layer \"Failing\" cannot be drawn.") << bAsks;

      EXPECT_EQ((bool) f.m_pglobal->m_pdialogExport, bAsks) << "the export waits only for a frame asked for";

      EXPECT_EQ(std::filesystem::exists(strPath), !bAsks) << bAsks;

      if (!bAsks)
      {

         ASSERT_TRUE(f.m_pglobal->m_pimageFrame) << "the frame is built";

         EXPECT_EQ(f.frame_pixel(4 + 17, 6 + 5), 0xFF0000FFu) << "the other layers are composed";

         EXPECT_EQ(f.frame_pixel(3, 21), 0xFF0000FFu) << "also the ones after it";

      }

   }

}


// The frame picture lives in the drawing context under a handle: a rebuilt frame of the same
// size replaces the pixels under it, and after the handles are reset (the context was
// replaced) the next rebuilt frame is made anew under another. The picture under the handle is
// the one the frame is built into, so no build copies it; each build counts as a change of it,
// which the canvas's scaled copy of the picture follows.
TEST(FrameBuild, AfterTheHandlesAreResetTheNextRebuiltFrameIsMadeAnewInTheContext)
{

   led_design_test::preview_drawing drawing;

   auto & f = drawing.m_fixture;

   auto pcontext = drawing.m_pcontext.get();

   auto pimagecontext = picture_codec::image_context_of(f.m_pglobal);

   ASSERT_TRUE(pimagecontext);

   f.add_picture(0, 0, 4, 4);

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(pcontext));

   const int iFirst = f.m_pglobal->m_imagehandleFrame.m_iHandle;

   ASSERT_GT(iFirst, 0);

   auto pimageHeld = pimagecontext->image_from_id(iFirst);

   EXPECT_EQ(pimageHeld.get(), f.m_pglobal->m_pimageFrame.get()) << "the context holds the frame picture itself";

   const auto iChange = pimageHeld->m_iChange;

   f.m_pglobal->redraw_views();

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(pcontext));

   EXPECT_EQ(f.m_pglobal->m_imagehandleFrame.m_iHandle, iFirst) << "the same size: the pixels replaced";

   EXPECT_EQ(pimagecontext->image_from_id(iFirst).get(), f.m_pglobal->m_pimageFrame.get()) << "built into the held picture";

   EXPECT_GT(pimageHeld->m_iChange, iChange) << "the rebuild is a change of the held picture";

   f.m_pglobal->reset_image_handles();

   f.m_pglobal->redraw_views();

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(pcontext));

   const int iSecond = f.m_pglobal->m_imagehandleFrame.m_iHandle;

   EXPECT_GT(iSecond, 0);

   EXPECT_NE(iSecond, iFirst) << "made anew";

   EXPECT_EQ(pimagecontext->image_from_id(iSecond).get(), f.m_pglobal->m_pimageFrame.get()) << "the new handle holds the frame picture itself";

   int iWidth = 0;

   int iHeight = 0;

   pcontext->image_size(iSecond, iWidth, iHeight);

   EXPECT_EQ(iWidth, 40);

   EXPECT_EQ(iHeight, 30);

}


// With a font at hand the label's lines are written in white over its half-black box.
TEST(FrameBuild, TheRasterLabelsLinesAreWhite)
{

   led_design_test::preview_drawing drawing;

   auto & f = drawing.m_fixture;

   auto pproject = f.design();

   f.design()->m_iWidth = 200;

   f.design()->m_iHeight = 120;

   pproject->m_bRasterLabel = true;

   pproject->m_rectLabel = { 4, 4, 0, 0 };

   // The size the drawing's face is kept at.
   pproject->m_iLabelFontSize = 14;

   f.m_pglobal->redraw_views();

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(drawing.m_pcontext.get()));

   const auto rect = pproject->m_rectLabel;

   ASSERT_GT(rect.width, 20);

   unsigned int uBrightest = 0;

   for (int y = rect.y; y < rect.y + rect.height; y++)
   {

      for (int x = rect.x; x < rect.x + rect.width; x++)
      {

         const auto u = f.frame_pixel(x, y);

         uBrightest = std::max(uBrightest, std::min({ (u >> 16) & 0xFF, (u >> 8) & 0xFF, u & 0xFF }));

      }

   }

   EXPECT_GE(uBrightest, 0xF0u) << "white text";

}


TEST(FrameExport, ADamagedScreenIsMendedOnReadingAndTheOtherLayersAreExported)
{

   export_folder folder("frame_export_damaged");

   struct case_t { const char * m_pszFile; const char * m_pszLines; };

   // A half column or row beside no whole one.
   const case_t cases[] =
   {
      { "damaged_columns_negative", "Columns:-5\nHalfColumns:0010\nExcludeBoxes:1|2|3|65536|65537\n" },
      { "damaged_columns_zero", "Columns:0\nHalfColumns:0010\n" },
      { "damaged_rows_zero", "Rows:0\nHalfColumns:1000\n" },
   };

   for (auto & c : cases)
   {

      fixture f(40, 30);

      auto pdamaged = f.add_screen(0, 0, 2, 2, 8);

      pdamaged->m_strName = "Damaged";

      pdamaged->m_bDrawPower = 1;

      f.add_picture(4, 6, 20, 10, "Shown");

      auto strScreen = std::string(pdamaged->as_text().c_str()) + c.m_pszLines;

      auto strPicture = std::string(f.design()->m_layera[1]->as_text().c_str());

      auto strText = "VESTREL_LED_PROJECT v2 2 20\nWidth:40\nHeight:30\n1 " + std::to_string(strScreen.size()) + "\n" + strScreen
         + "2 " + std::to_string(strPicture.size()) + "\n" + strPicture;

      testing::internal::CaptureStderr();

      ASSERT_TRUE(f.m_pglobal->open_project_text(strText.c_str())) << c.m_pszFile;

      testing::internal::GetCapturedStderr();

      for (auto pszExtension : { ".png", ".psd" })
      {

         f.m_pglobal->m_bBlackBackground = false;

         f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), pszExtension[2] == 'n' ? 0 : 4, folder.path((std::string(c.m_pszFile) + pszExtension).c_str())));

         EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr)) << c.m_pszFile << pszExtension;

         EXPECT_TRUE(std::filesystem::exists(folder.path((std::string(c.m_pszFile) + pszExtension).c_str()))) << c.m_pszFile << pszExtension;

      }

      ASSERT_TRUE(f.m_pglobal->m_pimageFrame) << c.m_pszFile;

      EXPECT_EQ(f.frame_pixel(4 + 17, 6 + 5), 0xFF0000FFu) << c.m_pszFile << ": the other layer is composed";

      ASSERT_FALSE(f.m_pglobal->m_boxa.empty()) << c.m_pszFile;

      for (auto & box : f.m_pglobal->m_boxa)
      {

         EXPECT_EQ(std::string(box.m_strMessage.c_str()).find("Offscreen"), std::string::npos) << box.m_strMessage.c_str();

      }

      EXPECT_NE(std::string(f.m_pglobal->m_boxa[0].m_strMessage.c_str()).find("Layer 1 \"Damaged\": "), std::string::npos) << f.m_pglobal->m_boxa[0].m_strMessage.c_str();

      ::pointer < ::boxes_layer > pscreen = f.design()->m_layera[0];

      ASSERT_TRUE(pscreen) << c.m_pszFile;

      EXPECT_GE(pscreen->get_pixel_width(), 1) << c.m_pszFile;

      EXPECT_GE(pscreen->get_pixel_height(), 1) << c.m_pszFile;

      EXPECT_GE(pscreen->get_total_amperes(), 0.0f) << c.m_pszFile;

      EXPECT_GE(pscreen->get_cabinet_count(true), 0) << c.m_pszFile;

   }

}


TEST(FrameBuild, ADockedRasterLabelFollowsItsGrowingBoxAndAnUndockedOneStays)
{

   fixture f(100, 80);

   auto pproject = f.design();

   pproject->m_bRasterLabel = true;

   pproject->m_rectLabel = { 100, 80, 0, 0 };

   f.m_pglobal->redraw_views();

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   auto rect = pproject->m_rectLabel;

   EXPECT_GE(rect.width, 20);

   EXPECT_EQ(rect.x + rect.width, 100) << "still docked right";

   EXPECT_EQ(rect.y + rect.height, 80) << "still docked at the bottom";

   EXPECT_EQ(f.m_pglobal->m_iRasterLabelRefreshes, 1);

   EXPECT_EQ(f.frame_pixel(rect.x + 1, rect.y + 1), 0x7F000000u) << "the box is half-transparent black";

   pproject->m_rectLabel = { 7, 9, 0, 0 };

   f.m_pglobal->redraw_views();

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_EQ(pproject->m_rectLabel.x, 7);

   EXPECT_EQ(pproject->m_rectLabel.y, 9);

   EXPECT_EQ(f.m_pglobal->m_iRasterLabelRefreshes, 1);

}


TEST(FrameExport, EachFormatIsWrittenByItsFilterAndUnknownOnesAreRefused)
{

   struct export_case
   {
      const char * m_pszFile;
      long long m_iItem;
      const char * m_pszSignature;
   };

   const export_case casea[] =
   {
      { "frame.png", 0, "\x89PNG" },
      { "frame.tga", 1, nullptr },
      { "frame.jpg", 2, "\xFF\xD8\xFF" },
      { "frame.bmp", 3, "BM" },
      { "frame.psd", 4, "8BPS" },
      { "frame_all_files", 5, "\x89PNG" },
   };

   export_folder folder("frame_export_formats");

   for (auto & exportcase : casea)
   {

      fixture f(40, 30);

      f.add_picture(4, 6, 20, 10, "Left");

      f.add_picture(30, 20, 10, 10, "Hidden")->m_bHidden = true;

      f.add_picture(-5, 25, 10, 10, "Ünder");

      f.m_pglobal->m_bBlackBackground = false;

      f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), exportcase.m_iItem, folder.path(exportcase.m_pszFile)));

      EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr)) << exportcase.m_pszFile;

      EXPECT_TRUE(f.m_pglobal->m_boxa.empty()) << exportcase.m_pszFile << ": " << (f.m_pglobal->m_boxa.empty() ? "" : f.m_pglobal->m_boxa[0].m_strMessage.c_str());

      auto strBytes = file_bytes(folder.path(exportcase.m_pszFile));

      ASSERT_GT(strBytes.size(), 18u) << exportcase.m_pszFile;

      if (exportcase.m_pszSignature)
      {

         EXPECT_EQ(strBytes.substr(0, std::strlen(exportcase.m_pszSignature)), exportcase.m_pszSignature) << exportcase.m_pszFile;

      }

      ASSERT_EQ(f.m_pglobal->m_straRecent.size(), 1u);

      EXPECT_EQ(std::filesystem::path(f.m_pglobal->m_straRecent[0].c_str()), std::filesystem::path(folder.path(exportcase.m_pszFile)));

   }

   // A filter extension the build does not know writes nothing and says so.
   fixture f;

   ::file::file_dialog_filter filter;

   filter.add({ "JPEG Image", "*.jpeg" });

   f.m_pglobal->queue_export(fixture::saved_dialog(filter, 0, folder.path("frame.jpeg")));

   f.m_pglobal->defer_build_frame(nullptr);

   EXPECT_FALSE(std::filesystem::exists(folder.path("frame.jpeg")));

   ASSERT_EQ(f.m_pglobal->m_boxa.size(), 1u);

   EXPECT_TRUE(f.m_pglobal->m_straRecent.empty());

}


TEST(FrameExport, TheBlackBackgroundFillsWhatNoLayerCoversAndOnlyTheLastQueuedExportIsWritten)
{

   export_folder folder("frame_export_background");

   fixture f(40, 30);

   f.add_picture(4, 6, 20, 10);

   f.m_pglobal->queue_export(fixture::saved_dialog(save_png_filter(), 0, folder.path("first.png")));

   f.m_pglobal->queue_export(fixture::saved_dialog(save_png_filter(), 0, folder.path("black.png")));

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_FALSE(std::filesystem::exists(folder.path("first.png")));

   f.m_pglobal->m_bBlackBackground = false;

   f.m_pglobal->queue_export(fixture::saved_dialog(save_png_filter(), 0, folder.path("clear.png")));

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr)) << "an export alone rebuilds";

   // Read back through the image services; the reader script checks them with Pillow too.
   auto pblack = picture_codec::decode(f.m_pglobal, ::memory(file_bytes(folder.path("black.png")).data(), (memsize) file_bytes(folder.path("black.png")).size()));

   auto pclear = picture_codec::decode(f.m_pglobal, ::memory(file_bytes(folder.path("clear.png")).data(), (memsize) file_bytes(folder.path("clear.png")).size()));

   ASSERT_TRUE(pblack);

   ASSERT_TRUE(pclear);

   EXPECT_EQ(*pblack->pixel_address(0, 0), 0xFF000000u);

   EXPECT_EQ(*pclear->pixel_address(0, 0) >> 24, 0u);

   EXPECT_EQ(*pblack->pixel_address(4 + 17, 6 + 5), 0xFF0000FFu);

   EXPECT_EQ(*pclear->pixel_address(4 + 17, 6 + 5), 0xFF0000FFu);

}


TEST(FrameExport, AScreenFrameIsWrittenPixelForPixelOverBlack)
{

   export_folder folder("frame_export_screen");

   fixture f(300, 200);

   auto pscreen = f.add_screen(7, 11, 9, 5, 32);

   // Opaque parts only: cabinets, grid, marks, both paths and their markers.
   pscreen->m_iBoxesNamesFontSize.m_iValue = 0;

   pscreen->m_bDrawBoxes = pscreen->m_bDrawGrid = pscreen->m_bDrawCircle = pscreen->m_bDrawSnake = pscreen->m_bDrawPowerSnake = 1;

   pscreen->m_bDrawScreenSize = pscreen->m_bDrawLayerName = pscreen->m_bDrawInfoLine = pscreen->m_bDrawPower = 0;

   pscreen->m_iCornersMode = 0;

   pscreen->m_descriptionData.m_iLimit = 32 * 32 * 12;

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   // Drawn again from what the layer kept, as every frame after the first.
   f.m_pglobal->queue_export(fixture::saved_dialog(save_png_filter(), 0, folder.path("screen.png")));

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   // The frame as red, green, blue bytes over black, for the reader script to compare.
   auto pframe = f.m_pglobal->m_pimageFrame;

   std::string strRgb;

   for (int y = 0; y < pframe->m_size.cy; y++)
   {
      for (int x = 0; x < pframe->m_size.cx; x++)
      {
         const unsigned int u = *pframe->pixel_address(x, y);
         ASSERT_TRUE(u == 0 || (u >> 24) == 255) << x << ", " << y;
         strRgb += (char) (u >> 16);
         strRgb += (char) (u >> 8);
         strRgb += (char) u;
      }
   }

   std::ofstream(folder.path("screen.rgb"), std::ios::binary) << strRgb;

   auto bytes = file_bytes(folder.path("screen.png"));

   auto pdecoded = picture_codec::decode(f.m_pglobal, ::memory(bytes.data(), (memsize) bytes.size()));

   ASSERT_TRUE(pdecoded);

   ASSERT_EQ(pdecoded->m_size, pframe->m_size);

   for (int y = 0; y < pframe->m_size.cy; y++)
   {
      for (int x = 0; x < pframe->m_size.cx; x++)
      {
         ASSERT_EQ(*pdecoded->pixel_address(x, y), *pframe->pixel_address(x, y) | 0xFF000000u) << x << ", " << y;
      }
   }

}


// Half-transparent red over black is dark red, pixel for pixel, and neither the PNG nor the
// JPEG holds a composed copy of the frame once written.
TEST(FrameExport, TranslucentPixelsAreWrittenOverBlackWithoutAComposedCopyOfTheFrame)
{

   export_folder folder("frame_export_translucent");

   fixture f(40, 30);

   f.add_picture(4, 6, 20, 10);

   for (long long iItem : { 0, 2 })
   {

      const auto strPath = folder.path(iItem == 0 ? "translucent.png" : "translucent.jpg");

      f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), iItem, strPath));

      ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr)) << strPath;

      EXPECT_FALSE(f.m_pglobal->m_pimageBlackBackground) << strPath;

   }

   auto bytes = file_bytes(folder.path("translucent.png"));

   auto pdecoded = picture_codec::decode(f.m_pglobal, ::memory(bytes.data(), (memsize) bytes.size()));

   ASSERT_TRUE(pdecoded);

   ASSERT_EQ(f.frame_pixel(4 + 2, 6 + 5), 0x80800000u) << "the frame holds half-transparent red";

   for (int y = 0; y < 30; y++)
   {
      for (int x = 0; x < 40; x++)
      {
         ASSERT_EQ(*pdecoded->pixel_address(x, y), f.frame_pixel(x, y) | 0xFF000000u) << x << ", " << y;
      }
   }

}


TEST(FrameExport, ThePsdAndTheJpegComposeAsThePngAndTurnedLayersAreStoredAsDrawn)
{

   export_folder folder("frame_export_composed");

   // The reader script checks these with psd-tools, identify and Pillow: "Left" as in the
   // other exports, and "Turned", a 10 x 6 picture at (3, 2) a quarter turn round, which
   // covers x from -3 to 3: its stored bounds start left of the raster.
   auto setup = [](fixture & f)
   {
      f.add_picture(4, 6, 20, 10, "Left");
      f.add_picture(3, 2, 10, 6, "Turned")->m_fRotation = 1.5707964f;
      f.add_picture(30, 20, 10, 10, "Hidden")->m_bHidden = true;
   };

   struct export_case { const char * m_pszFile; long long m_iItem; bool m_bBlack; };

   const export_case casea[] =
   {
      { "composed_black.psd", 4, true },
      { "composed_alpha.psd", 4, false },
      { "composed_black.jpg", 2, true },
      { "composed_alpha.jpg", 2, false },
   };

   for (auto & c : casea)
   {

      fixture f(40, 30);

      setup(f);

      f.m_pglobal->m_bBlackBackground = c.m_bBlack;

      f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), c.m_iItem, folder.path(c.m_pszFile)));

      ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr)) << c.m_pszFile;

      EXPECT_TRUE(f.m_pglobal->m_boxa.empty()) << c.m_pszFile;

      ASSERT_TRUE(std::filesystem::exists(folder.path(c.m_pszFile))) << c.m_pszFile;

   }

   // A PSD over black after the raster grew is written at the new size.
   {

      fixture fGrown(40, 30);

      setup(fGrown);

      fGrown.m_pglobal->m_bBlackBackground = true;

      fGrown.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 4, folder.path("first_size.psd")));

      ASSERT_TRUE(fGrown.m_pglobal->defer_build_frame(nullptr));

      fGrown.m_pglobal->m_pproject->m_iWidth = 50;

      fGrown.m_pglobal->redraw_views();

      fGrown.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 4, folder.path("grown.psd")));

      ASSERT_TRUE(fGrown.m_pglobal->defer_build_frame(nullptr));

      EXPECT_TRUE(fGrown.m_pglobal->m_boxa.empty());

      // The header's height and width, big-endian at bytes 14 and 18.
      auto bytesGrown = file_bytes(folder.path("grown.psd"));

      ASSERT_GE(bytesGrown.size(), 26u);

      EXPECT_EQ((unsigned char) bytesGrown[17], 30);

      EXPECT_EQ((unsigned char) bytesGrown[21], 50);

   }

   // The JPEG over black, decoded again: the red half at alpha 128 is dark red, not red.
   fixture f(40, 30);

   setup(f);

   auto bytes = file_bytes(folder.path("composed_alpha.jpg"));

   auto pdecoded = picture_codec::decode(f.m_pglobal, ::memory(bytes.data(), (memsize) bytes.size()));

   ASSERT_TRUE(pdecoded);

   const unsigned int uRed = *pdecoded->pixel_address(4 + 2, 6 + 5);

   EXPECT_NEAR((int) (uRed >> 16 & 0xFF), 128, 8);

   EXPECT_NEAR((int) (*pdecoded->pixel_address(35, 2) >> 16 & 0xFF), 0, 8) << "what no layer covers is black";

   // The turned layer's record holds the frame's own pixels over its turned bounds.
   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   ::PSDSaver saver;

   saver.add_layer(f.design()->m_layera[1]);

   ASSERT_EQ(saver.m_layinfoa.size(), 1u);

   auto & layinfo = saver.m_layinfoa[0];

   EXPECT_LE(layinfo.left, -3);

   EXPECT_LE(layinfo.top, 2);

   EXPECT_GE(layinfo.left + layinfo.width, 3);

   EXPECT_GE(layinfo.top + layinfo.height, 12);

   auto alpha = layinfo.channel(3);

   auto blue = layinfo.channel(2);

   int iCovered = 0;

   int iBeyondTheRaster = 0;

   for (int y = 0; y < layinfo.height; y++)
   {

      for (int x = 0; x < layinfo.width; x++)
      {

         const int xFrame = layinfo.left + x;

         const int yFrame = layinfo.top + y;

         const size_t i = 2 + (size_t) (y * layinfo.width + x);

         if (xFrame < 0 || yFrame < 0)
         {

            iBeyondTheRaster += alpha[i] != 0;

            continue;

         }

         const unsigned int uFrame = f.frame_pixel(xFrame, yFrame);

         ASSERT_EQ(alpha[i], uFrame >> 24) << xFrame << ", " << yFrame;

         if (uFrame >> 24 == 255)
         {

            ASSERT_EQ(blue[i], uFrame & 0xFF) << xFrame << ", " << yFrame;

         }

         iCovered += alpha[i] != 0;

      }

   }

   EXPECT_GE(iCovered, 2 * 10) << "the visible part of the turned picture";

   EXPECT_GE(iBeyondTheRaster, 2 * 10) << "the part left of the raster is kept too";

}


TEST(FrameExport, ADesignWithoutLayersKeepsItsTransparencyInThePsd)
{

   export_folder folder("frame_export_empty");

   fixture f(40, 30);

   f.m_pglobal->m_bBlackBackground = false;

   f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 4, folder.path("empty_clear.psd")));

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_TRUE(f.m_pglobal->m_boxa.empty());

   auto strBytes = file_bytes(folder.path("empty_clear.psd"));

   ASSERT_GT(strBytes.size(), 44u);

   EXPECT_EQ((unsigned char) strBytes[42] << 8 | (unsigned char) strBytes[43], 0xFFFF) << "a layer count of -1";

}


TEST(FrameExport, ATurnedScreensPsdLayerHoldsTheFramesOwnPixels)
{

   export_folder folder("frame_export_turned_screen");

   fixture f(300, 200);

   auto pscreen = f.add_screen(60, 20, 3, 2, 40);

   pscreen->m_strName = "Turned";

   pscreen->set_defaults();

   pscreen->m_fRotation = 0.2617994f;

   f.m_pglobal->m_bBlackBackground = false;

   f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 4, folder.path("turned_screen.psd")));

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_TRUE(f.m_pglobal->m_boxa.empty());

   // The frame as it is, premultiplied 0xAARRGGBB, for the reader script.
   {

      std::ofstream stream(folder.path("turned_screen.argb"), std::ios::binary);

      for (int y = 0; y < 200; y++)
      {

         for (int x = 0; x < 300; x++)
         {

            const unsigned int u = f.frame_pixel(x, y);

            stream.write((const char *) &u, 4);

         }

      }

   }

   ::PSDSaver saver;

   saver.add_layer(pscreen);

   ASSERT_EQ(saver.m_layinfoa.size(), 1u);

   auto & layinfo = saver.m_layinfoa[0];

   EXPECT_EQ(layinfo.image, pscreen->m_pimagePlaced) << "the picture composed into the frame, not a second drawing";

   std::vector < unsigned char > channela[4];

   for (int i = 0; i < 4; i++)
   {

      channela[i] = layinfo.channel(i);

   }

   int iCovered = 0;

   for (int y = 0; y < layinfo.height; y++)
   {

      for (int x = 0; x < layinfo.width; x++)
      {

         const int xFrame = layinfo.left + x;

         const int yFrame = layinfo.top + y;

         if (xFrame < 0 || yFrame < 0 || xFrame >= 300 || yFrame >= 200)
         {

            continue;

         }

         const unsigned int uFrame = f.frame_pixel(xFrame, yFrame);

         const unsigned int uAlpha = uFrame >> 24;

         const size_t i = 2 + (size_t) (y * layinfo.width + x);

         ASSERT_EQ(channela[3][i], uAlpha) << xFrame << ", " << yFrame;

         for (int iChannel = 0; iChannel < 3; iChannel++)
         {

            const unsigned int uPremultiplied = uFrame >> (16 - 8 * iChannel) & 0xFF;

            const unsigned int uStraight = uAlpha == 0 ? 0 : std::min(255u, (uPremultiplied * 255 + uAlpha / 2) / uAlpha);

            ASSERT_EQ(channela[iChannel][i], uStraight) << xFrame << ", " << yFrame << " channel " << iChannel;

         }

         iCovered += uAlpha != 0;

      }

   }

   EXPECT_GE(iCovered, 120 * 80 * 9 / 10) << "the turned screen's pixels";

}


TEST(FrameExport, AFailedWriteIsShownKeepsTheOldFileAndListsNothing)
{

   export_folder folder("frame_export_failure");

   fixture f;

   f.add_picture(0, 0, 4, 4);

   auto strPath = folder.path("missing_folder/frame.png");

   f.m_pglobal->queue_export(fixture::saved_dialog(save_png_filter(), 0, strPath));

   f.m_pglobal->defer_build_frame(nullptr);

   ASSERT_EQ(f.m_pglobal->m_boxa.size(), 1u);

   // One sentence: the file, and the cause the failed creation returned.
   const std::string strMessage = f.m_pglobal->m_boxa[0].m_strMessage.c_str();

   EXPECT_TRUE(strMessage.starts_with("The file \"") && strMessage.ends_with("frame.png\" cannot be written: its folder does not exist.")) << strMessage;

   EXPECT_TRUE(f.m_pglobal->m_straRecent.empty());

}


TEST(LogoPicture, AChosenPictureBecomesTheLastSelectedLogoAndIsStored)
{

   led_design_test::temporary_folder folderData("logo_picture_data");

   fixture f;

   f.m_pglobal->set_data_folder(::file::path(folderData.path_text("").c_str()));

   f.add_picture(0, 0, 2, 1, "First");

   f.add_picture(0, 0, 2, 1, "Second");

   f.design()->set_selected(0);

   // A 400 x 300 PNG written by the image services, and a file that is no picture.
   auto ppicture = picture_codec::create_image(f.m_pglobal, { 400, 300 });

   ASSERT_TRUE(ppicture);

   ppicture->map();

   ppicture->clear(0xFF336699u);

   auto memoryPng = ::image_layer::png_bytes(f.m_pglobal, ppicture);

   {
      std::ofstream stream(folderData.m_path / "logo.png", std::ios::binary);
      stream.write((const char *) memoryPng.data(), (std::streamsize) memoryPng.size());
      std::ofstream streamText(folderData.m_path / "notes.png", std::ios::binary);
      streamText << "not a picture";
   }

   auto dialog_of = [&](const char * pszName)
   {
      auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());
      pdialog->m_pathaChosen.add(::file::path(folderData.path_text(pszName).c_str()));
      return pdialog;
   };

   f.m_pglobal->load_logo_picture(dialog_of("notes.png"));

   ASSERT_EQ(f.m_pglobal->m_boxa.size(), 1u);

   EXPECT_EQ(f.m_pglobal->m_boxa[0].m_strMessage, "Error loading image.");

   EXPECT_EQ(f.design()->m_layera.get_count(), 2);

   EXPECT_EQ(f.design()->m_iSelected.load(), 0);

   f.m_pglobal->load_logo_picture(dialog_of("logo.png"));

   ASSERT_EQ(f.design()->m_layera.get_count(), 3);

   ::pointer < ::image_layer > plogo = f.design()->m_layera.last();

   EXPECT_TRUE(plogo->m_bLogo);

   EXPECT_EQ(plogo->m_iDisplayWidth, 400);

   EXPECT_EQ(plogo->m_iDisplayHeight, 300);

   EXPECT_EQ(f.design()->m_iSelected.load(), 2);

   auto strStored = file_bytes(folderData.m_path / "logo.data");

   EXPECT_EQ(strStored.rfind("VESTREL_LED_PROJECT v2 1 16\nWidth:0\nHeight:0\n2 ", 0), 0u) << strStored.substr(0, 60);

   // The stored logo holds the picture itself: a new design shows it.
   {
      auto pprojectNew = ::pointer < ::project >::adopt(new ::project(f.m_pglobal));

      pprojectNew->reset_new();

      auto plogoRead = pprojectNew->get_logo_layer();

      EXPECT_EQ(plogoRead->m_iImageWidth, 400);

      EXPECT_EQ(plogoRead->m_memoryPng.to_hex(), plogo->m_memoryPng.to_hex());

      EXPECT_FALSE(plogo->m_memoryPng.is_empty());
   }

   // A second logo replaces the picture of the same layer, which moves to the end again.
   auto pmoved = f.design()->m_layera.pop();

   f.design()->m_layera.insert_at(0, pmoved);

   f.m_pglobal->load_logo_picture(dialog_of("logo.png"));

   EXPECT_EQ(f.design()->m_layera.get_count(), 3);

   EXPECT_EQ(f.design()->m_layera.last(), plogo);

}


TEST(LogoPicture, TheLogoCommandWaitsForTheFrameBuildsLock)
{

   led_design_test::temporary_folder folderData("logo_picture_lock");

   fixture f;

   auto ppicture = f.halves(8, 4);

   auto memoryPng = ::image_layer::png_bytes(f.m_pglobal, ppicture);

   {
      std::ofstream stream(folderData.m_path / "logo.png", std::ios::binary);
      stream.write((const char *) memoryPng.data(), (std::streamsize) memoryPng.size());
   }

   auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

   pdialog->m_pathaChosen.add(::file::path(folderData.path_text("logo.png").c_str()));

   led_design_test::frame_lock_holder holder(f.m_pglobal);

   std::atomic < bool > bDone{ false };

   std::thread threadCommand([&]()
   {

      f.m_pglobal->load_logo_picture(pdialog);

      bDone = true;

   });

   std::this_thread::sleep_for(std::chrono::milliseconds(50));

   EXPECT_FALSE(bDone.load());

   EXPECT_EQ(f.design()->m_layera.get_count(), 0) << "the list is not touched while a frame is built";

   holder.release();

   threadCommand.join();

   EXPECT_EQ(f.design()->m_layera.get_count(), 1);

}
