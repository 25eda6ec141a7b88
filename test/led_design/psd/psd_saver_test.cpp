#include "led_design/psd/psd_saver.h"
#include "veru/exception/exception.h"
#include "veru/file/path.h"
#include "veru/image/image.h"
#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "../led_design_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>


namespace
{


   // A w x h picture whose pixel (x, y) is red x, green y, blue b, alpha a.
   std::vector < unsigned int > gradient(int iWidth, int iHeight, unsigned int uBlue, unsigned int uAlpha = 255)
   {

      std::vector < unsigned int > pixels;

      for (int y = 0; y < iHeight; y++)
      {

         for (int x = 0; x < iWidth; x++)
         {

            pixels.push_back((unsigned int) x | (unsigned int) y << 8 | uBlue << 16 | uAlpha << 24);

         }

      }

      return pixels;

   }


   std::string psd_text(const ::PSDSaver & saver, const std::vector < unsigned int > & merged, int iWidth, int iHeight)
   {

      std::ostringstream stream;

      saver.write(stream, merged.data(), iWidth, iHeight, iWidth * 4);

      return stream.str();

   }


   unsigned int big_endian(const std::string & str, size_t iOffset, int iBytes)
   {

      unsigned int u = 0;

      for (int i = 0; i < iBytes; i++)
      {

         u = u << 8 | (unsigned char) str[iOffset + (size_t) i];

      }

      return u;

   }


   std::string psd_report(const std::string & strPath, const char * pszReaders = "")
   {

      auto pathScript = std::filesystem::path(__FILE__).parent_path() / "read_psd.py";

      // Debian's interpreter, where its psd-tools and Pillow packages are.
      return led_design_test::program_output("/usr/bin/python3 '" + pathScript.string() + "' '" + strPath + "' " + pszReaders);

   }


   // ImageMagick reads the merged image and then every layer, named by its Pascal name.
   std::string magick_report(const std::string & strPath)
   {

      return led_design_test::program_output("identify -format '%m %g %l;' '" + strPath + "'");

   }


   // ImageMagick's colour of the merged image's pixel.
   std::string magick_merged_pixel(const std::string & strPath, int x, int y)
   {

      return led_design_test::program_output("convert '" + strPath + "[0]' -format '%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) + "}]' info:");

   }


   const bool g_bReaders =
#ifdef _WIN32
      false;
#else
      true;
#endif


} // namespace


TEST(PSDSaver, NoLayerWritesTheStandardEmptyLayerSection)
{

   ::PSDSaver saver;

   auto merged = gradient(3, 2, 7);

   auto str = psd_text(saver, merged, 3, 2);

   const unsigned char expected[] =
   {
      '8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 3, 0, 8, 0, 3,
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 1, 2, 0, 1, 2, 0, 0, 0, 1, 1, 1, 7, 7, 7, 7, 7, 7,
   };

   ASSERT_EQ(str.size(), 48u + 3 * 3 * 2);

   EXPECT_EQ(str, std::string((const char *) expected, sizeof(expected)));

   ::led_design_test::temporary_folder folder("led_design_psd_empty");

   auto strPath = std::string(folder.path_text("empty.psd").c_str());

   saver.save(merged.data(), 3, 2, 12, strPath.c_str());

   if (g_bReaders)
   {

      EXPECT_EQ(psd_report(strPath, "pillow"), "psd 3x2 layers 0 merged 0,0,7,255\npillow 3x2\n");

      EXPECT_EQ(magick_report(strPath), "PSD 3x2+0+0 ;");

   }

}


TEST(PSDSaver, OneTinyLayerHasThreeByteChannelsAndItsName)
{

   ::PSDSaver saver;

   auto layer = gradient(1, 1, 9, 128);

   saver.add_layer_image(2, 1, 1, 1, layer.data(), 4, "");

   auto merged = gradient(4, 4, 0);

   auto str = psd_text(saver, merged, 4, 4);

   // Record after the count: bounds, 4 channels with length 3 each.
   EXPECT_EQ(big_endian(str, 44, 4), 1u);

   EXPECT_EQ(big_endian(str, 48, 4), 2u);

   EXPECT_EQ(big_endian(str, 52, 4), 2u);

   EXPECT_EQ(big_endian(str, 56, 4), 3u);

   EXPECT_EQ(big_endian(str, 60, 2), 4u);

   for (int i = 0; i < 4; i++)
   {

      EXPECT_EQ(big_endian(str, 64 + 6 * (size_t) i, 4), 3u);

   }

   // Extra data: two zero lengths, the Pascal name (its real count, zeros to a multiple of
   // four) and 'luni' with six characters.
   EXPECT_EQ(big_endian(str, 98, 4), 16u + 28);

   EXPECT_EQ(str.substr(110, 8), std::string("\x06" "NoName" "\0", 8));

   EXPECT_EQ(str.substr(118, 8), "8BIMluni");

   EXPECT_EQ(big_endian(str, 130, 4), 6u);

   EXPECT_EQ(str.substr(134, 12), std::string("\0N\0o\0N\0a\0m\0e", 12));

   // Alpha, red, green, blue: each the compression word and one byte.
   EXPECT_EQ(str.substr(146, 12), std::string("\0\0\x80\0\0\0\0\0\0\0\0\x09", 12));

   // Each channel from its own byte of the pixel.
   {

      ::PSDSaver saverColour;

      const unsigned int uPixel = 3u | 5u << 8 | 9u << 16 | 128u << 24;

      saverColour.add_layer_image(2, 1, 1, 1, &uPixel, 4, "");

      auto strColour = psd_text(saverColour, merged, 4, 4);

      EXPECT_EQ(strColour.substr(146, 12), std::string("\0\0\x80\0\0\x03\0\0\x05\0\0\x09", 12));

   }

   // Premultiplied, each colour straight again (c x 255 / 128 rounded), read from the pixel
   // alone: a read past it is one past the variable.
   {

      const unsigned int uPixel = 3u | 5u << 8 | 9u << 16 | 128u << 24;

      ::PSDSaver saverPremultiplied;

      saverPremultiplied.add_layer_image(2, 1, 1, 1, &uPixel, 4, "", PSD_RGBA_CHANNEL_MAP, true);

      const auto & layinfo = saverPremultiplied.m_layinfoa[0];

      EXPECT_EQ(layinfo.channel(0), std::vector < unsigned char >({ 0, 0, 6 }));

      EXPECT_EQ(layinfo.channel(2), std::vector < unsigned char >({ 0, 0, 18 }));

      // A colour above its alpha, which no premultiplied pixel holds, is kept at 255.
      const unsigned int uBright = 200u | 128u << 24;

      saverPremultiplied.add_layer_image(0, 0, 1, 1, &uBright, 4, "", PSD_RGBA_CHANNEL_MAP, true);

      EXPECT_EQ(saverPremultiplied.m_layinfoa[1].channel(0), std::vector < unsigned char >({ 0, 0, 255 }));

   }

   const size_t iLayerInfo = big_endian(str, 38, 4);

   EXPECT_EQ(iLayerInfo, 2u + 102 + 12);

   EXPECT_EQ(big_endian(str, 34, 4), iLayerInfo + 8);

   EXPECT_EQ(str.size(), 42 + iLayerInfo + 4 + 2 + 3 * 16);

   EXPECT_EQ(big_endian(str, 42 + iLayerInfo, 4), 0u);

   ::led_design_test::temporary_folder folder("led_design_psd_tiny");

   auto strPath = std::string(folder.path_text("tiny.psd").c_str());

   saver.save(merged.data(), 4, 4, 16, strPath.c_str());

   if (g_bReaders)
   {

      EXPECT_EQ(psd_report(strPath), "psd 4x4 layers 1 merged 0,0,0,255\nlayer NoName|2,1,3,2|0,0,9,128\n");

      EXPECT_EQ(magick_report(strPath), "PSD 4x4+0+0 ;PSD 1x1+2+1 NoName;");

   }

   // Two records leave the section even though not a multiple of four: nothing is padded.
   saver.add_layer_image(2, 1, 1, 1, layer.data(), 4, "");

   EXPECT_EQ(big_endian(psd_text(saver, merged, 4, 4), 38, 4), 2u + 2 * (102 + 12));

}


TEST(PSDSaver, OtherProgramsReadLayersNamesBoundsAndPixels)
{

   ::PSDSaver saver;

   auto bottom = gradient(6, 4, 10);

   auto negative = gradient(3, 2, 20);

   auto named = gradient(2, 2, 30);

   // Twenty characters in 22 bytes of UTF-8: the Pascal name holds them in 20 single bytes.
   const std::string strName = "Mur \xc3\xa9" "cran gra\xc3\xbc" "ne big";

   saver.add_layer_image(0, 0, 6, 4, bottom.data(), 24, "Bottom");

   saver.add_layer_image(-2, -1, 3, 2, negative.data(), 12, "Left out");

   // Every second pixel of a wider buffer: the stride is honoured.
   std::vector < unsigned int > wide;

   for (int y = 0; y < 2; y++)
   {

      for (int x = 0; x < 2; x++)
      {

         wide.push_back(named[(size_t) y * 2 + (size_t) x]);

      }

      wide.insert(wide.end(), { 0u, 0u });

   }

   saver.add_layer_image(4, 3, 2, 2, wide.data(), 16, strName.c_str());

   ASSERT_EQ(saver.m_layinfoa.size(), 3u);

   auto merged = gradient(8, 5, 40);

   auto str = psd_text(saver, merged, 8, 5);

   EXPECT_EQ(str.find(std::string("\x14" "Mur \xe9" "cran gra\xfc" "ne big\0\0\0", 24)), 44u + 102 + 110 + 66);

   // The records and their channels, padded to an even length: here they are even already.
   EXPECT_EQ(big_endian(str, 38, 4), 2u + 102 + 110 + 146 + 4 * (2 + 24) + 4 * (2 + 6) + 4 * (2 + 4));

   ::led_design_test::temporary_folder folder("led_design_psd_layers");

   auto strPath = std::string(folder.path_text("layers.psd").c_str());

   saver.save(merged.data(), 8, 5, 32, strPath.c_str());

   std::ifstream stream(strPath, std::ios::binary);

   EXPECT_EQ(std::string(std::istreambuf_iterator < char >(stream), {}), str);

   if (g_bReaders)
   {

      EXPECT_EQ(psd_report(strPath),
         "psd 8x5 layers 3 merged 0,0,40,255\n"
         "layer Bottom|0,0,6,4|0,0,10,255\n"
         "layer Left out|-2,-1,1,1|0,0,20,255\n"
         "layer " + strName + "|4,3,6,5|0,0,30,255\n");

      EXPECT_EQ(magick_report(strPath), "PSD 8x5+0+0 ;PSD 6x4+0+0 Bottom;PSD 3x2-2-1 Left out;PSD 2x2+4+3 Mur \xe9" "cran gra\xfc" "ne big;");

   }

}


TEST(PSDSaver, DocumentsPastTheFormatsLimitsAreRefusedBeforeWriting)
{

   ::led_design_test::temporary_folder folder("led_design_psd_limits");

   auto strPath = std::string(folder.path_text("big.psd").c_str());

   {

      std::ofstream stream(strPath, std::ios::binary);

      stream << "old";

   }

   ::PSDSaver saver;

   auto merged = gradient(2, 2, 0);

   EXPECT_THROW(saver.save(merged.data(), 30001, 2, 8, strPath.c_str()), ::exception);

   EXPECT_THROW(saver.save(merged.data(), 0, 2, 8, strPath.c_str()), ::exception);

   EXPECT_THROW(saver.save(nullptr, 2, 2, 8, strPath.c_str()), ::exception);

   saver.m_layinfoa.resize(32768);

   EXPECT_THROW(saver.save(merged.data(), 2, 2, 8, strPath.c_str()), ::exception);

   saver.m_layinfoa.resize(1);

   saver.m_layinfoa[0].left = 2147483600;

   saver.m_layinfoa[0].width = 100;

   EXPECT_THROW(saver.save(merged.data(), 2, 2, 8, strPath.c_str()), ::exception);

   std::ifstream stream(strPath, std::ios::binary);

   EXPECT_EQ(std::string(std::istreambuf_iterator < char >(stream), {}), "old");

   // A write that fails is reported, not taken for a saved file.
   saver.m_layinfoa.clear();

   EXPECT_THROW(saver.save(merged.data(), 2, 2, 8, folder.path_text("missing/big.psd")), ::exception);

   saver.add_layer_image(0, 0, 1, 1, merged.data(), 8, "x");

   saver.add_layer_image(0, 0, -1, 2, merged.data(), 8, "x");

   saver.add_layer_image(0, 0, 2, 2, nullptr, 8, "no pixels");

   EXPECT_EQ(saver.m_layinfoa.size(), 1u);

   saver.add_layer_image(0, 0, 0, 2, nullptr, 8, "empty");

   EXPECT_EQ(saver.m_layinfoa.size(), 2u) << "an empty layer needs no pixels";

}


TEST(PSDSaver, LayersAddTheirOwnPictureOnlyWhenItHasTheirSize)
{

   led_design_test::design design;

   auto player = design.m_pproject->add_image_layer();

   player->m_strName = "Pic";

   player->m_iOffsetX = 5;

   player->m_iOffsetY = -6;

   player->m_iDisplayWidth = 3;

   player->m_iDisplayHeight = 2;

   ::PSDSaver saver;

   saver.add_layer(nullptr);

   saver.add_layer(player);

   EXPECT_TRUE(saver.m_layinfoa.empty()) << "no picture drawn yet";

   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

   ASSERT_TRUE(pimage->create({ 3, 2 }));

   // The image's own component order: blue, green, red, alpha from the lowest byte.
   for (int y = 0; y < 2; y++)
   {

      for (int x = 0; x < 3; x++)
      {

         *pimage->pixel_address(x, y) = 0x80u << 24 | (unsigned int) (10 + x) << 16 | (unsigned int) (20 + y) << 8 | 30u;

      }

   }

   player->m_pimageOffscreen = pimage;

   saver.add_layer(player);

   ASSERT_EQ(saver.m_layinfoa.size(), 1u);

   auto & layinfo = saver.m_layinfoa[0];

   EXPECT_EQ(layinfo.left, 5);

   EXPECT_EQ(layinfo.top, -6);

   EXPECT_EQ(layinfo.name, "Pic");

   // Premultiplied at alpha 128: written straight, c x 255 / 128 rounded.
   EXPECT_EQ(layinfo.channel(0), std::vector < unsigned char >({ 0, 0, 20, 22, 24, 20, 22, 24 }));

   EXPECT_EQ(layinfo.channel(1), std::vector < unsigned char >({ 0, 0, 40, 40, 40, 42, 42, 42 }));

   EXPECT_EQ(layinfo.channel(2)[2], 60);

   EXPECT_EQ(layinfo.channel(3)[7], 0x80);

   // Resized since its last draw: the old, smaller picture is not read past its end.
   player->m_iDisplayWidth = 300;

   player->m_iDisplayHeight = 200;

   saver.add_layer(player);

   EXPECT_EQ(saver.m_layinfoa.size(), 1u);

}


TEST(PSDSaver, PascalNamesHoldTheirRealCountInSingleBytesAndZerosToAMultipleOfFour)
{

   struct case_t { std::string m_strName; std::string m_strPascal; };

   const case_t cases[] =
   {
      { "A", std::string("\x01" "A\0\0", 4) },
      { "abc", "\x03" "abc" },
      { "Left", std::string("\x04" "Left\0\0\0", 8) },
      // Characters outside the single-byte text, and controls, become "?".
      { "Wall \xe6\x97\xa5\xe6\x9c\xac", "\x07" "Wall ??" },
      { "\xe2\x82\xac" "5\t", "\x03" "?5?" },
      { "a\x7f", std::string("\x02" "a?\0", 4) },
      { "\xc3\x9cnder", std::string("\x05" "\xdcnder\0\0", 8) },
      { std::string(300, 'x'), "\xff" + std::string(255, 'x') },
   };

   for (auto & c : cases)
   {

      ::PSDSaver saver;

      auto layer = gradient(1, 1, 0);

      saver.add_layer_image(0, 0, 1, 1, layer.data(), 4, c.m_strName.c_str());

      auto merged = gradient(1, 1, 0);

      auto str = psd_text(saver, merged, 1, 1);

      // After the record's fixed part and the two zero lengths of its extra data.
      EXPECT_EQ(str.substr(110, c.m_strPascal.size()), c.m_strPascal) << c.m_strName;

      EXPECT_EQ(str.substr(110 + c.m_strPascal.size(), 8), "8BIMluni") << c.m_strName;

   }

   // The UTF-16 name's block: its padded length, its count, its units and zeros to a multiple of four.
   ::PSDSaver saver;

   auto layer = gradient(1, 1, 0);

   saver.add_layer_image(0, 0, 1, 1, layer.data(), 4, "A");

   auto merged = gradient(1, 1, 0);

   auto str = psd_text(saver, merged, 1, 1);

   EXPECT_EQ(str.substr(110 + 4 + 8, 12), std::string("\0\0\0\x08" "\0\0\0\x01" "\0A\0\0", 12));

}


TEST(PSDSaver, TheMergedImageKeepsItsTransparencyForOtherPrograms)
{

   ::PSDSaver saver;

   auto layer = gradient(2, 2, 30);

   saver.add_layer_image(1, 1, 2, 2, layer.data(), 8, "Layer");

   saver.m_bMergedTransparency = true;

   // Straight red at alpha 128, then opaque blue, then nothing.
   std::vector < unsigned int > merged = { 0x800000FFu, 0xFFFF0000u, 0u, 0x800000FFu };

   auto str = psd_text(saver, merged, 2, 2);

   EXPECT_EQ(big_endian(str, 12, 2), 4u) << "four channels";

   EXPECT_EQ(big_endian(str, 42, 2), 0xFFFFu) << "a count of -1: the merged image's alpha follows its colour";

   // Red, green, blue composed over white, then alpha.
   EXPECT_EQ(str.substr(str.size() - 16), std::string("\xff\x00\xff\xff" "\x7f\x00\xff\x7f" "\x7f\xff\xff\x7f" "\x80\xff\x00\x80", 16));

   ::led_design_test::temporary_folder folder("led_design_psd_merged");

   auto strPath = std::string(folder.path_text("merged.psd").c_str());

   saver.save(merged.data(), 2, 2, 8, strPath.c_str());

   if (g_bReaders)
   {

      EXPECT_EQ(psd_report(strPath), "psd 2x2 layers 1 merged 255,0,0,128\nlayer Layer|1,1,3,3|0,0,30,255\n");

      EXPECT_EQ(magick_merged_pixel(strPath, 0, 0), "srgba(255,0,0,0.501961)");

      EXPECT_EQ(magick_merged_pixel(strPath, 1, 0), "srgba(0,0,255,1)");

      EXPECT_EQ(magick_merged_pixel(strPath, 0, 1), "srgba(0,0,0,0)");

   }

}


TEST(PSDSaver, WithoutLayersTheMergedImageKeepsItsTransparencyForEveryReader)
{

   ::PSDSaver saver;

   saver.m_bMergedTransparency = true;

   std::vector < unsigned int > merged = { 0x800000FFu, 0xFFFF0000u, 0u, 0x800000FFu };

   auto str = psd_text(saver, merged, 2, 2);

   EXPECT_EQ(big_endian(str, 12, 2), 4u) << "four channels";

   EXPECT_EQ(big_endian(str, 42, 2), 0xFFFFu) << "a count of -1, which needs one layer record";

   EXPECT_EQ(big_endian(str, 44, 4) | big_endian(str, 48, 4) | big_endian(str, 52, 4) | big_endian(str, 56, 4), 0u) << "an empty layer at the origin";

   EXPECT_EQ(str.substr(str.size() - 16), std::string("\xff\x00\xff\xff" "\x7f\x00\xff\x7f" "\x7f\xff\xff\x7f" "\x80\xff\x00\x80", 16));

   ::led_design_test::temporary_folder folder("led_design_psd_empty_clear");

   auto strPath = std::string(folder.path_text("empty_clear.psd").c_str());

   saver.save(merged.data(), 2, 2, 8, strPath.c_str());

   EXPECT_TRUE(saver.m_layinfoa.empty()) << "the stand-in is not added to the document's layers";

   if (g_bReaders)
   {

      EXPECT_EQ(psd_report(strPath, "pillow"), "psd 2x2 layers 1 merged 255,0,0,128\nlayer NoName|0,0,0,0|-\npillow 2x2\n");

      EXPECT_EQ(magick_merged_pixel(strPath, 0, 0), "srgba(255,0,0,0.501961)");

      EXPECT_EQ(magick_merged_pixel(strPath, 0, 1), "srgba(0,0,0,0)");

      EXPECT_EQ(led_design_test::program_output("/usr/bin/python3 -c \"from PIL import Image; print(Image.open('" + strPath + "').convert('RGBA').getpixel((0, 1))[3])\""), "0\n") << "Pillow takes the alpha too";

   }

}
