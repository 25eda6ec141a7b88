// Exports of a design that did not change since its frame was composed.
#include "frame_build_support.h"

#include "led_design/dialog/dialog_filters.h"
#include "led_design_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


namespace
{


   using frame_build_test::fixture;


   std::string bytes_of(const std::filesystem::path & path)
   {
      std::ifstream stream(path, std::ios::binary);
      return std::string(std::istreambuf_iterator < char >(stream), {});
   }


} // namespace


// A picture changed behind the design's back shows whether the export composed the frame
// again: the standing frame still has the old pixel.
TEST(FrameExport, AnExportOfAnUnchangedDesignWritesTheStandingFrameAndMarksNothingChanged)
{

   led_design_test::temporary_folder folder("frame_export_standing");

   const auto pathPng = folder.m_path / "standing.png";

   const auto pathPsd = folder.m_path / "standing.psd";

   fixture f(40, 30);

   auto player = f.add_picture(4, 6, 20, 10, "Picture");

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   const unsigned int uBlue = f.frame_pixel(4 + 15, 6 + 5);

   ASSERT_EQ(uBlue, 0xFF0000FFu);

   auto pimageFrame = f.m_pglobal->m_pimageFrame;

   // A PSD of the standing frame carries its layers as one of a frame composed again does.
   f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 4, pathPsd.string()));

   EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   const auto strPsdStanding = bytes_of(pathPsd);

   f.m_pglobal->redraw_views();

   f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 4, pathPsd.string()));

   EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_EQ(strPsdStanding.substr(0, 4), "8BPS");

   EXPECT_TRUE(strPsdStanding == bytes_of(pathPsd)) << "the same layers and composite";

   pimageFrame = f.m_pglobal->m_pimageFrame;

   player->m_pimage->map();

   *player->m_pimage->pixel_address(15, 5) = 0xFF00FF00u;

   // Where no layer lies: composing the frame again would clear it.
   *f.m_pglobal->m_pimageFrame->pixel_address(39, 29) = 0xFF123456u;

   f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 0, pathPng.string()));

   EXPECT_FALSE(f.m_pglobal->m_bProjectChanged.load()) << "an export is no change of the design";

   EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr)) << "an export was written";

   EXPECT_TRUE(f.m_pglobal->m_boxa.empty());

   EXPECT_EQ(f.m_pglobal->m_pimageFrame.get(), pimageFrame.get());

   EXPECT_EQ(f.frame_pixel(4 + 15, 6 + 5), uBlue);

   const auto strPng = bytes_of(pathPng);

   auto pimagePng = picture_codec::decode(f.m_pglobal, ::memory(strPng.data(), (memsize) strPng.size()));

   ASSERT_TRUE(pimagePng);

   pimagePng->map();

   EXPECT_EQ(*pimagePng->pixel_address(4 + 15, 6 + 5), uBlue) << "the standing frame is written";

   EXPECT_EQ(*pimagePng->pixel_address(39, 29), 0xFF123456u) << "the frame is not composed again";

   EXPECT_EQ(*pimagePng->pixel_address(0, 0), 0xFF000000u) << "over black, as a composed export";

   // A change is composed before the next export.
   player->m_bChanged = true;

   f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), 0, pathPng.string()));

   EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   EXPECT_EQ(f.frame_pixel(4 + 15, 6 + 5), 0xFF00FF00u);

}
