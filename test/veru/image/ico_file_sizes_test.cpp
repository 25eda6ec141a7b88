#include "icon_file_bytes.h"

#include "veru/exception/exception.h"
#include "veru/image/ico_file_sizes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <string>
#include <vector>


namespace
{


   std::vector < int > ico_sides(const std::string & str)
   {

      // A block of exactly the file's length, so that the sanitizer sees any read past it.
      std::unique_ptr < unsigned char[] > pData(new unsigned char[str.size()]);

      ::memcpy(pData.get(), str.data(), str.size());

      auto sizea = ::image::ico_file_sizes(pData.get(), (long long) str.size());

      std::vector < int > ia;

      for (auto & size : sizea)
      {

         ia.push_back(size.cx);

         ia.push_back(size.cy);

      }

      return ia;

   }


   void set_le32(std::string & str, size_t iOffset, unsigned int u)
   {

      for (int i = 0; i < 4; i++)
      {

         str[iOffset + i] = (char) ((u >> (8 * i)) & 0xff);

      }

   }


   // A PNG entry: signature, then an IHDR chunk with a big-endian width and height.
   std::string png_entry_file(unsigned int uWidth, unsigned int uHeight)
   {

      std::string strPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);

      for (unsigned int u : { uWidth, uHeight })
      {

         for (int i = 3; i >= 0; i--)
         {

            strPng.push_back((char) ((u >> (8 * i)) & 0xff));

         }

      }

      std::string str;

      ::icon_file_test::put_le(str, 0, 2);

      ::icon_file_test::put_le(str, 1, 2);

      ::icon_file_test::put_le(str, 1, 2);

      str.append(8, '\0');

      ::icon_file_test::put_le(str, (unsigned int) strPng.size(), 4);

      ::icon_file_test::put_le(str, 22, 4);

      return str + strPng;

   }


} // namespace


TEST(IcoFileSizes, ListsEachEntryByItsBitmapHeaderOrItsPngChunk)
{

   auto str = ::icon_file_test::icon_file_bytes({ { 16, 0xFF102030u }, { 32, 0xFF102030u }, { 48, 0xFF102030u } });

   EXPECT_EQ(ico_sides(str), (std::vector < int >{ 16, 16, 32, 32, 48, 48 }));

   EXPECT_EQ(ico_sides(png_entry_file(256, 128)), (std::vector < int >{ 256, 128 }));

   auto strCursor = str;

   strCursor[2] = 2;

   EXPECT_TRUE(ico_sides(strCursor).empty()) << "a type other than 1";

}


TEST(IcoFileSizes, HeadersEntriesAndEntryDataOutsideTheFileThrow)
{

   auto str = ::icon_file_test::icon_file_bytes({ { 16, 0xFF102030u }, { 32, 0xFF102030u } });

   auto strAtEnd = str;

   set_le32(strAtEnd, 6 + 16 + 12, (unsigned int) str.size());

   auto strBitmapCut = str;

   set_le32(strBitmapCut, 6 + 12, (unsigned int) str.size() - 11);

   struct case_t { const char * pszWhat; std::string strBytes; };

   const case_t cases[] =
   {
      { "an entry offset equal to the file length", strAtEnd },
      { "a bitmap header cut by the end", strBitmapCut },
      { "a header of five bytes", str.substr(0, 5) },
      { "a directory cut inside its first entry", str.substr(0, 6 + 8) },
      { "a PNG entry cut inside its chunk", png_entry_file(1, 1).substr(0, 22 + 20) },
      { "a PNG entry one byte short of its height", png_entry_file(1, 1).substr(0, 22 + 23) },
   };

   for (auto & c : cases)
   {

      try
      {

         ico_sides(c.strBytes);

         ADD_FAILURE() << "no exception: " << c.pszWhat;

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), "Could not get ico_file_sizes") << c.pszWhat;

      }

   }

}
