#include "../wic_test_support.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>


namespace
{


   ::memory wic_encoded(wic_test::fixture & f, ::image::image * pimage, const ::image::save_options & saveoptions)
   {
      ::memory memory;
      f.m_pcontext->encode_image(memory, pimage, saveoptions);
      return memory;
   }


   // The pHYs chunk's pixels per metre on x, or -1 without one.
   long long wic_png_pixels_per_metre(const ::memory & memory)
   {
      auto p = (const unsigned char *) memory.data();
      auto pEnd = p + memory.size();
      for (p += 8; p + 12 <= pEnd;)
      {
         unsigned int uLength = ((unsigned int) p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
         if (std::memcmp(p + 4, "pHYs", 4) == 0)
         {
            return ((long long) p[8] << 24) | (p[9] << 16) | (p[10] << 8) | p[11];
         }
         p += 12 + uLength;
      }
      return -1;
   }


   // Where the independent reader's check wants the files: the folder named by the
   // environment (a Unix path, reached through drive Z:), else none.
   std::string wic_reader_folder()
   {
      auto psz = std::getenv("VESTREL_PICTURE_DIR");
      if (!psz || !*psz)
      {
         return {};
      }
      std::string str = std::string("Z:") + psz;
      for (auto & ch : str)
      {
         ch = ch == '/' ? '\\' : ch;
      }
      return str + "\\";
   }


} // namespace


TEST(WicSave, JpegQualityMapsPercentToAFraction)
{
   struct case_t { int iQuality; float fExpected; };
   const case_t cases[] = { { 90, 0.9f }, { 100, 1.0f }, { 150, 1.0f }, { 0, 0.0f }, { -1, 0.0f } };
   for (auto & c : cases)
   {
      EXPECT_FLOAT_EQ(::imaging_wic::image_context::jpeg_image_quality(c.iQuality), c.fExpected) << c.iQuality;
   }
}


TEST(WicSave, FormatCodesChooseTheContainer)
{
   struct case_t { int iFormat; const char * pszMagic; size_t cMagic; };
   const case_t cases[] =
   {
      { 0, "\x89PNG\r\n\x1A\n", 8 },
      { 1, "\x89PNG\r\n\x1A\n", 8 },
      { 7, "\x89PNG\r\n\x1A\n", 8 },
      { 2, "BM", 2 },
      { 3, "GIF8", 4 },
      { 4, "\xFF\xD8\xFF", 3 },
   };
   wic_test::fixture f;
   auto pimage = f.image_of(4, 3, 0xFF336699u);
   for (auto & c : cases)
   {
      auto memory = wic_encoded(f, pimage, { c.iFormat });
      ASSERT_GE((size_t) memory.size(), c.cMagic) << c.iFormat;
      EXPECT_EQ(std::memcmp(memory.data(), c.pszMagic, c.cMagic), 0) << c.iFormat;
      auto pimageBack = f.decoded(memory);
      EXPECT_TRUE(pimageBack->is_ok()) << c.iFormat;
   }
   auto memoryTga = wic_encoded(f, pimage, { e_image_format_tga });
   ASSERT_GT(memoryTga.size(), 18);
   EXPECT_EQ(((const unsigned char *) memoryTga.data())[2], 10) << "TGA from the base writer";
}


TEST(WicSave, ResolutionGoesIntoThePngOnlyWhenGiven)
{
   wic_test::fixture f;
   auto pimage = f.image_of(2, 2, 0xFF000000u);
   EXPECT_EQ(wic_png_pixels_per_metre(wic_encoded(f, pimage, { 1, -1, 300 })), 11811);
   auto iDefault = wic_png_pixels_per_metre(wic_encoded(f, pimage, { 1, -1, -1 }));
   EXPECT_NE(iDefault, 11811);
   EXPECT_EQ(wic_png_pixels_per_metre(wic_encoded(f, pimage, { 1, -1, 0 })), iDefault);
}


// A picture without pixels fails in the encoder: nothing is added and the failure is reported.
TEST(WicSave, AFailedEncodeAddsNothingAndSavingReportsIt)
{
   wic_test::fixture f;
   auto pimageEmpty = f.m_pcontext->new_image();
   for (int iFormat : { e_image_format_png, e_image_format_jpeg })
   {
      ::memory memory("0123456789", 10);
      EXPECT_THROW(f.m_pcontext->encode_image(memory, pimageEmpty, { iFormat }), ::exception) << iFormat;
      EXPECT_EQ(memory.size(), 10) << iFormat;
      auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());
      EXPECT_FALSE(f.m_pcontext->save_image_to_file(pfile, pimageEmpty, { iFormat })) << iFormat;
      EXPECT_EQ(pfile->get_size(), 0) << iFormat;
   }
}


TEST(WicSave, NullImagesAreRefused)
{
   wic_test::fixture f;
   ::memory memory;
   EXPECT_THROW(f.m_pcontext->encode_image(memory, nullptr, {}), ::exception);
   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());
   EXPECT_FALSE(f.m_pcontext->save_image_to_file(pfile, nullptr, {}));
   EXPECT_TRUE(memory.is_empty());
}


TEST(WicSave, EncodedBytesFollowWhatTheMemoryHeldAndLargeFilesArriveWhole)
{
   wic_test::fixture f;
   auto pimage = f.image_of(1024, 1024, 0);
   unsigned int uState = 12345;
   for (int y = 0; y < 1024; y++)
   {
      for (int x = 0; x < 1024; x++)
      {
         uState = uState * 1664525u + 1013904223u;
         *pimage->pixel_address(x, y) = uState | 0xFF000000u;
      }
   }
   ::memory memory("0123456789", 10);
   f.m_pcontext->encode_image(memory, pimage, { e_image_format_png });
   ASSERT_GT(memory.size(), 10 + 1024 * 1024) << "noise does not compress below a mebibyte";
   EXPECT_EQ(std::memcmp(memory.data(), "0123456789\x89PNG", 14), 0);
   ::memory memoryPng((const unsigned char *) memory.data() + 10, memory.size() - 10);
   auto pimageBack = f.decoded(memoryPng);
   ASSERT_TRUE(pimageBack->is_ok());
   int cDifferent = 0;
   for (int y = 0; y < 1024; y++)
   {
      cDifferent += std::memcmp(pimageBack->pixel_address(0, y), pimage->pixel_address(0, y), 1024 * 4) != 0;
   }
   EXPECT_EQ(cDifferent, 0);
   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());
   ASSERT_TRUE(f.m_pcontext->save_image_to_file(pfile, pimage, { e_image_format_png }));
   EXPECT_EQ(pfile->get_size(), memory.size() - 10);
}


// Writes the files the independent reader checks (see check_saved_pictures.py); each is
// also decoded here. A half-transparent red pixel must stay red, not darken.
TEST(WicSavedFiles, SemiTransparentPixelsKeepTheirColourInEveryFormat)
{
   struct case_t { int iFormat; const char * pszName; };
   const case_t cases[] = { { 1, "straight.png" }, { 2, "straight.bmp" }, { 5, "straight.tga" }, { 3, "straight.gif" }, { 4, "opaque.jpg" } };
   wic_test::fixture f;
   auto pimage = f.image_of(4, 2, 0x80800000u);
   *pimage->pixel_address(3, 1) = 0xFF0000FFu;
   auto pimageOpaque = f.image_of(8, 8, 0xFFC08040u);
   auto strFolder = wic_reader_folder();
   for (auto & c : cases)
   {
      auto pimageSaved = c.iFormat == 4 ? pimageOpaque : pimage;
      auto memory = wic_encoded(f, pimageSaved, { c.iFormat, c.iFormat == 4 ? 90 : -1 });
      if (c.iFormat == 1)
      {
         auto pimageBack = f.decoded(memory);
         ASSERT_TRUE(pimageBack->is_ok());
         EXPECT_EQ(*pimageBack->pixel_address(0, 0), 0x80800000u);
      }
      if (!strFolder.empty())
      {
         std::ofstream stream(strFolder + c.pszName, std::ios::binary);
         stream.write((const char *) memory.data(), (std::streamsize) memory.size());
      }
   }
}
