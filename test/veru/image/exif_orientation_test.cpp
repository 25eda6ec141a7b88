#include "veru/image/exif_orientation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>


namespace
{


   std::vector < unsigned char > bytes_of_hex(const std::string & strHex)
   {
      std::vector < unsigned char > bytes;
      for (size_t i = 0; i + 1 < strHex.size(); i += 2)
      {
         bytes.push_back((unsigned char) std::stoi(strHex.substr(i, 2), nullptr, 16));
      }
      return bytes;
   }


   // SOI, an APP0 segment, then APP1 with "Exif" and the TIFF block given, then the scan.
   std::string jpeg_with_tiff(const std::string & strTiffHex)
   {
      const size_t iLength = 2 + 6 + strTiffHex.size() / 2;
      char szLength[8];
      std::snprintf(szLength, sizeof(szLength), "%04X", (unsigned int) iLength);
      return "FFD8" "FFE000104A46494600010100000100010000" "FFE1" + std::string(szLength) + "457869660000" + strTiffHex + "FFDA000C";
   }


} // namespace


TEST(ExifOrientation, TheOrientationTagIsReadInEitherByteOrderAndAnythingMalformedGivesNone)
{
   struct exif_case
   {
      const char * pszName;
      std::string strHex;
      int iOrientation;
   };
   // Big-endian: one directory entry, tag 0x0112, SHORT, count 1, value 6.
   const std::string strBig = "4D4D002A00000008" "0001" "011200030000000100060000" "00000000";
   const std::string strLittle = "49492A0008000000" "0100" "120103000100000003000000" "00000000";
   const exif_case cases[] =
   {
      { "big-endian", jpeg_with_tiff(strBig), 6 },
      { "little-endian", jpeg_with_tiff(strLittle), 3 },
      { "a value past 8", jpeg_with_tiff("4D4D002A00000008" "0001" "011200030000000100090000" "00000000"), -1 },
      { "another tag only", jpeg_with_tiff("4D4D002A00000008" "0001" "010F00030000000100060000" "00000000"), -1 },
      { "entries past the block", jpeg_with_tiff("4D4D002A00000008" "0005" "011200030000000100060000"), 6 },
      { "entry count reaching past the block", jpeg_with_tiff("4D4D002A00000008" "0005" "010F00030000000100060000"), -1 },
      { "directory offset past the block", jpeg_with_tiff("4D4D002A7FFFFFF0" "0001" "011200030000000100060000"), -1 },
      { "not a TIFF order", jpeg_with_tiff("4A4A002A00000008" "0001" "011200030000000100060000"), -1 },
      { "no EXIF segment", "FFD8FFE000104A46494600010100000100010000FFDA000C", -1 },
      { "a segment longer than the bytes", "FFD8FFE1FFFF4578696600004D4D", -1 },
      { "not a JPEG", "89504E470D0A1A0A", -1 },
      { "empty", "", -1 },
   };
   for (auto & c : cases)
   {
      auto bytes = bytes_of_hex(c.strHex);
      EXPECT_EQ(::image::jpeg_exif_orientation(bytes.data(), (long long) bytes.size()), c.iOrientation) << c.pszName;
   }
   auto bytesWhole = bytes_of_hex(jpeg_with_tiff(strBig));
   for (long long iCut = 0; iCut < (long long) bytesWhole.size() - 4; iCut++)
   {
      // Every truncation inside the segment is refused; only the whole segment answers.
      std::vector < unsigned char > bytesCut(bytesWhole.begin(), bytesWhole.begin() + iCut);
      EXPECT_EQ(::image::jpeg_exif_orientation(bytesCut.data(), iCut), -1) << iCut;
   }
}
