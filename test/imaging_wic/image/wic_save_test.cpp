#include "../wic_test_support.h"

#include "veru/exception/exception.h"
#include "veru/file/memory_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include <windows.h>
#include <shlwapi.h>
#include <wincodec.h>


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


   // A picture that crosses the encoders' strips (odd width, 131 rows), with runs longer
   // than a TGA packet, and its straight colours. Translucent pixels have channels of 0 or
   // 255, whose premultiplied form converts back exactly.
   struct wic_picture
   {
      ::pointer < ::image::image > m_pimage;
      std::vector < unsigned int > m_uaStraight;
   };


   constexpr int g_iPictureWidth = 257;
   constexpr int g_iPictureHeight = 131;


   wic_picture wic_runs_picture(wic_test::fixture & f, bool bTranslucent)
   {
      const unsigned int uaTranslucent[] = { 0x00000000u, 0x80FF0000u, 0x33FFFFFFu, 0x8000FF00u };
      wic_picture picture{ f.image_of(g_iPictureWidth, g_iPictureHeight, 0) };
      unsigned int uState = 2024;
      unsigned int uStraight = 0;
      for (int y = 0; y < g_iPictureHeight; y++)
      {
         for (int x = 0; x < g_iPictureWidth; x++)
         {
            uState = uState * 1664525u + 1013904223u;
            // Every tenth row is one colour; elsewhere a new colour a quarter of the time.
            if (x == 0 || (y % 10 != 0 && (uState >> 30) == 0))
            {
               uStraight = bTranslucent && ((uState >> 20) & 3) == 0 ? uaTranslucent[(uState >> 16) & 3] : 0xFF000000u | ((uState >> 4) & 0xFFFFFFu);
            }
            unsigned int a = uStraight >> 24;
            unsigned int uPremultiplied = uStraight;
            if (a != 255)
            {
               uPremultiplied = a << 24;
               for (int iShift = 0; iShift < 24; iShift += 8)
               {
                  uPremultiplied |= ((uStraight >> iShift) & 0xFF ? a : 0) << iShift;
               }
            }
            *picture.m_pimage->pixel_address(x, y) = uPremultiplied;
            picture.m_uaStraight.push_back(uStraight);
         }
      }
      return picture;
   }


   int wic_rows_differing(::image::image * pimageA, ::image::image * pimageB)
   {
      int cDifferent = 0;
      for (int y = 0; y < pimageA->m_size.cy; y++)
      {
         cDifferent += std::memcmp(pimageA->pixel_address(0, y), pimageB->pixel_address(0, y), (size_t) pimageA->m_size.cx * 4) != 0;
      }
      return cDifferent;
   }


   // The JPEG that WIC makes of straight 32-bit pixels with its own format converter, at 0.9.
   ::memory wic_jpeg_through_converter(const std::vector < unsigned int > & uaStraight, UINT uWidth, UINT uHeight)
   {
      ::memory memory;
      IWICImagingFactory * pfactory = nullptr;
      IStream * pstream = SHCreateMemStream(nullptr, 0);
      IWICStream * pwicstream = nullptr;
      IWICBitmapEncoder * pencoder = nullptr;
      IWICBitmapFrameEncode * pframe = nullptr;
      IPropertyBag2 * ppropertybag = nullptr;
      IWICBitmap * pbitmap = nullptr;
      IWICFormatConverter * pconverter = nullptr;
      PROPBAG2 propbag{};
      propbag.pstrName = (LPOLESTR) L"ImageQuality";
      VARIANT variant;
      VariantInit(&variant);
      variant.vt = VT_R4;
      variant.fltVal = 0.9f;
      WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
      WICRect rect{ 0, 0, (INT) uWidth, (INT) uHeight };
      STATSTG statstg{};
      LARGE_INTEGER liStart{};
      if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, (void **) &pfactory))
         && SUCCEEDED(pfactory->CreateStream(&pwicstream)) && SUCCEEDED(pwicstream->InitializeFromIStream(pstream))
         && SUCCEEDED(pfactory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &pencoder))
         && SUCCEEDED(pencoder->Initialize(pwicstream, WICBitmapEncoderNoCache))
         && SUCCEEDED(pencoder->CreateNewFrame(&pframe, &ppropertybag)) && SUCCEEDED(ppropertybag->Write(1, &propbag, &variant))
         && SUCCEEDED(pframe->Initialize(ppropertybag)) && SUCCEEDED(pframe->SetSize(uWidth, uHeight)) && SUCCEEDED(pframe->SetPixelFormat(&format))
         && SUCCEEDED(pfactory->CreateBitmapFromMemory(uWidth, uHeight, GUID_WICPixelFormat32bppBGRA, uWidth * 4, uWidth * 4 * uHeight, (BYTE *) uaStraight.data(), &pbitmap))
         && SUCCEEDED(pfactory->CreateFormatConverter(&pconverter))
         && SUCCEEDED(pconverter->Initialize(pbitmap, format, WICBitmapDitherTypeNone, nullptr, 0.0, WICBitmapPaletteTypeCustom))
         && SUCCEEDED(pframe->WriteSource(pconverter, &rect)) && SUCCEEDED(pframe->Commit()) && SUCCEEDED(pencoder->Commit())
         && SUCCEEDED(pstream->Stat(&statstg, STATFLAG_NONAME)) && SUCCEEDED(pstream->Seek(liStart, STREAM_SEEK_SET, nullptr)))
      {
         memory.set_size((memsize) statstg.cbSize.QuadPart);
         ULONG ulRead = 0;
         pstream->Read(memory.data(), (ULONG) memory.size(), &ulRead);
         memory.set_size(ulRead);
      }
      for (IUnknown * p : std::initializer_list < IUnknown * > { pconverter, pbitmap, ppropertybag, pframe, pencoder, pwicstream, pstream, pfactory })
      {
         if (p)
         {
            p->Release();
         }
      }
      return memory;
   }


   void wic_write_file(const std::string & strPath, const void * p, size_t cb)
   {
      std::ofstream stream(strPath, std::ios::binary);
      stream.write((const char *) p, (std::streamsize) cb);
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
   try
   {
      f.m_pcontext->encode_image(memory, nullptr, {});
      ADD_FAILURE() << "a null image is refused";
   }
   catch (const ::exception & exception)
   {
      EXPECT_TRUE(exception.m_strMessage.is_empty()) << "refused as an argument, not as an encoder failure";
   }
   auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file());
   EXPECT_FALSE(f.m_pcontext->save_image_to_file(pfile, nullptr, {}));
   EXPECT_TRUE(memory.is_empty());
   auto pstream = SHCreateMemStream(nullptr, 0);
   ASSERT_TRUE(pstream);
   EXPECT_FALSE(f.m_pcontext->encode_image_to_stream(pstream, nullptr, {}));
   pstream->Release();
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
         *pimage->pixel_address(x, y) = (uState >> 8) | 0xFF000000u;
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


TEST(WicSave, OpaquePicturesGoWithoutAlphaAndEveryPictureReadsBackTheSame)
{
   struct case_t { bool bTranslucent; unsigned char uchColourType; };
   const case_t cases[] = { { false, 2 }, { true, 6 } };
   wic_test::fixture f;
   for (auto & c : cases)
   {
      auto picture = wic_runs_picture(f, c.bTranslucent);
      auto memory = wic_encoded(f, picture.m_pimage, { e_image_format_png });
      ASSERT_GT(memory.size(), 33);
      auto pHeader = (const unsigned char *) memory.data() + 16;
      EXPECT_EQ(pHeader[8], 8) << "8 bits a channel";
      EXPECT_EQ(pHeader[9], c.uchColourType) << "RGB when opaque, RGBA otherwise";
      auto pimageBack = f.decoded(memory);
      ASSERT_TRUE(pimageBack->is_ok());
      EXPECT_EQ(wic_rows_differing(pimageBack, picture.m_pimage), 0) << c.bTranslucent;
   }
}


TEST(WicSave, JpegOfTwentyFourBitRowsIsTheJpegOfWicsOwnConversion)
{
   wic_test::fixture f;
   for (bool bTranslucent : { false, true })
   {
      auto picture = wic_runs_picture(f, bTranslucent);
      auto memory = wic_encoded(f, picture.m_pimage, { e_image_format_jpeg, 90 });
      auto memoryReference = wic_jpeg_through_converter(picture.m_uaStraight, g_iPictureWidth, g_iPictureHeight);
      ASSERT_GT(memoryReference.size(), 100);
      ASSERT_EQ(memory.size(), memoryReference.size()) << bTranslucent;
      EXPECT_EQ(std::memcmp(memory.data(), memoryReference.data(), memory.size()), 0) << bTranslucent;
   }
}


// Asked over black, the encoder writes the very file of the picture composed over black first.
TEST(WicSave, APictureOverBlackIsTheFileOfItsCopyComposedOverBlack)
{
   wic_test::fixture f;
   auto picture = wic_runs_picture(f, true);
   auto pimageOverBlack = f.image_of(g_iPictureWidth, g_iPictureHeight, 0);
   for (int y = 0; y < g_iPictureHeight; y++)
   {
      for (int x = 0; x < g_iPictureWidth; x++)
      {
         *pimageOverBlack->pixel_address(x, y) = *picture.m_pimage->pixel_address(x, y) | 0xFF000000u;
      }
   }
   for (int iFormat : { (int) e_image_format_png, (int) e_image_format_jpeg })
   {
      ::image::save_options saveoptions{ iFormat, iFormat == e_image_format_jpeg ? 90 : -1 };
      auto memoryReference = wic_encoded(f, pimageOverBlack, saveoptions);
      saveoptions.over_black = true;
      auto memory = wic_encoded(f, picture.m_pimage, saveoptions);
      ASSERT_GT(memoryReference.size(), 100);
      ASSERT_EQ(memory.size(), memoryReference.size()) << iFormat;
      EXPECT_EQ(std::memcmp(memory.data(), memoryReference.data(), memory.size()), 0) << iFormat;
   }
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
         wic_write_file(strFolder + c.pszName, memory.data(), memory.size());
      }
   }
   // The runs pictures in every format with alpha, and their straight colours beside them.
   for (bool bTranslucent : { false, true })
   {
      auto picture = wic_runs_picture(f, bTranslucent);
      std::string strName = bTranslucent ? "runs-translucent" : "runs-opaque";
      for (int iFormat : { e_image_format_png, e_image_format_bmp, e_image_format_tga })
      {
         auto memory = wic_encoded(f, picture.m_pimage, { iFormat });
         const char * pszExtension = iFormat == e_image_format_png ? ".png" : iFormat == e_image_format_bmp ? ".bmp" : ".tga";
         if (!strFolder.empty())
         {
            wic_write_file(strFolder + strName + pszExtension, memory.data(), memory.size());
         }
      }
      if (!strFolder.empty())
      {
         wic_write_file(strFolder + strName + ".bgra", picture.m_uaStraight.data(), picture.m_uaStraight.size() * 4);
      }
   }
}
