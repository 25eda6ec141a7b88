// BMP and TGA exports written to the file while they are encoded.
#include "frame_build_support.h"

#include "led_design/dialog/dialog_filters.h"
#include "led_design_test_support.h"
#include "veru/image/image_options.h"
#include "veru/image/straight_pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


namespace
{


   using frame_build_test::fixture;


   std::string bytes_in(const std::filesystem::path & path)
   {
      std::ifstream stream(path, std::ios::binary);
      return std::string(std::istreambuf_iterator < char >(stream), {});
   }


   // Premultiplied pixels in runs of every length (RLE packets of both kinds, runs past 128)
   // and rows of pixels that all differ; clear, translucent and opaque.
   void fill_with_runs(::image::image * pimage)
   {
      pimage->map();
      for (int y = 0; y < pimage->m_size.cy; y++)
      {
         for (int x = 0; x < pimage->m_size.cx; x++)
         {
            const int q = y % 2 == 1 ? x : x / (1 + y % 300);
            unsigned int u = (unsigned int) q * 2654435761u ^ (unsigned int) y * 40503u;
            unsigned int a = y % 3 == 0 ? 255u : u >> 24;
            unsigned int r = ((u >> 16) & 0xFF) * a / 255, g = ((u >> 8) & 0xFF) * a / 255, b = (u & 0xFF) * a / 255;
            *pimage->pixel_address(x, y) = a << 24 | r << 16 | g << 8 | b;
         }
      }
   }


} // namespace


// The files hold the bytes the encoder gives in memory; the frame spans several of the
// writer's blocks. The straight pixels go beside them for the independent reader.
TEST(FrameExport, BmpAndTgaFilesHoldTheEncodersBytesAcrossSeveralBlocks)
{

   led_design_test::temporary_folder folderOwn("frame_export_blocks");

   auto pszFolder = std::getenv("VESTREL_PICTURE_DIR");

   const std::filesystem::path pathFolder = pszFolder && *pszFolder ? std::filesystem::path(pszFolder) : folderOwn.m_path;

   fixture f(2100, 1100);

   f.add_picture(0, 0, 10, 10);

   ASSERT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

   auto pimage = f.m_pglobal->m_pimageFrame;

   fill_with_runs(pimage);

   struct format_case
   {
      const char * m_pszFile;
      long long m_iItem;
      int m_iFormat;
   };

   const format_case casea[] = { { "blocks.bmp", 3, e_image_format_bmp }, { "blocks.tga", 1, e_image_format_tga } };

   for (auto & formatcase : casea)
   {

      const auto path = pathFolder / formatcase.m_pszFile;

      f.m_pglobal->queue_export(fixture::saved_dialog(save_image_filter(), formatcase.m_iItem, path.string()));

      EXPECT_TRUE(f.m_pglobal->defer_build_frame(nullptr));

      EXPECT_TRUE(f.m_pglobal->m_boxa.empty()) << formatcase.m_pszFile;

      ::image::save_options saveoptions;

      saveoptions.format = formatcase.m_iFormat;

      ::memory memory;

      picture_codec::encode(f.m_pglobal, memory, pimage, saveoptions);

      const auto strFile = bytes_in(path);

      ASSERT_GT(strFile.size(), 4u * 1024 * 1024 + 1) << formatcase.m_pszFile;

      EXPECT_TRUE(strFile == std::string((const char *) memory.data(), (size_t) memory.size())) << formatcase.m_pszFile;

      EXPECT_FALSE(std::filesystem::exists(path.string() + ".saving"));

   }

   std::string strRgba;

   std::vector < unsigned int > row((size_t) pimage->m_size.cx);

   for (int y = 0; y < pimage->m_size.cy; y++)
   {
      ::image::straight_red_first_row(row.data(), pimage->pixel_address(0, y), pimage->m_size.cx);
      strRgba.append((const char *) row.data(), row.size() * 4);
   }

   std::ofstream(pathFolder / "blocks.rgba", std::ios::binary) << strRgba;

}
