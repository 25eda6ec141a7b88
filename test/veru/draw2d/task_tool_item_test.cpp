#include "veru/draw2d/api.h"
#include "veru/draw2d/task_tool_item.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>


namespace
{


   // Rows of premultiplied B, G, R, A pixels, packed, with the item pointing at them.
   struct blend_rows
   {
      int m_iWidth;
      int m_iRows;
      std::vector < unsigned int > m_uaSource;
      std::vector < unsigned int > m_uaDestination;
      std::vector < unsigned char > m_uchaOpaque;
      std::vector < unsigned char > m_uchaTransparent;
      ::draw2d::task_tool_item m_item;


      blend_rows(int iWidth, int iRows, unsigned int uSource, unsigned int uDestination, unsigned char uchOpacity) :
         m_iWidth(iWidth),
         m_iRows(iRows),
         m_uaSource((size_t) iWidth * iRows, uSource),
         m_uaDestination((size_t) iWidth * iRows, uDestination),
         m_uchaOpaque((size_t) iWidth * iRows, 0),
         m_uchaTransparent((size_t) iWidth * iRows, 0)
      {
         m_item.m_pSource = (const unsigned char *) m_uaSource.data();
         m_item.m_pDestination = (unsigned char *) m_uaDestination.data();
         m_item.m_iRowWidth = iWidth;
         m_item.m_iSourceStride = iWidth * 4;
         m_item.m_iDestinationStride = iWidth * 4;
         m_item.m_iRunMapStride = iWidth;
         m_item.m_iRowStep = 1;
         m_item.m_iEndRow = iRows;
         m_item.m_uchOpacity = uchOpacity;
      }


      void use_maps()
      {
         m_item.m_pOpaqueRunMap = m_uchaOpaque.data();
         m_item.m_pTransparentRunMap = m_uchaTransparent.data();
      }


      unsigned int destination(int x, int y) const { return m_uaDestination[(size_t) y * m_iWidth + x]; }


   };


} // namespace


TEST(Draw2dRowBlend, AnItemTouchesOnlyItsInterleavedRows)
{
   blend_rows rows(1, 12, 0xFF0000FFu, 0xFF00FF00u, 255);
   rows.m_item.m_iFirstRow = 1;
   rows.m_item.m_iRowStep = 4;
   rows.m_item.run();
   for (int y = 0; y < 12; y++)
   {
      EXPECT_EQ(rows.destination(0, y), y % 4 == 1 ? 0xFF0000FFu : 0xFF00FF00u) << "row " << y;
   }
}


TEST(Draw2dRowBlend, ANegativeFirstRowKeepsItsPlaceInTheInterleave)
{
   struct row_case { int iFirstRow; int iRowStep; std::vector < int > iaRows; };
   const row_case cases[] =
   {
      { -3, 4, { 1, 5, 9 } },
      { -4, 4, { 0, 4, 8 } },
      { -1, 3, { 2, 5, 8, 11 } },
      { -13, 5, { 2, 7 } },
      { -2147483647 - 1, 4, { 0, 4, 8 } },
      { 2, 5, { 2, 7 } },
   };
   for (auto & c : cases)
   {
      blend_rows rows(1, 12, 0xFF0000FFu, 0xFF00FF00u, 255);
      rows.m_item.m_iFirstRow = c.iFirstRow;
      rows.m_item.m_iRowStep = c.iRowStep;
      rows.m_item.run();
      std::vector < int > iaBlended;
      for (int y = 0; y < 12; y++)
      {
         if (rows.destination(0, y) == 0xFF0000FFu)
         {
            iaBlended.push_back(y);
         }
      }
      EXPECT_EQ(iaBlended, c.iaRows) << "first " << c.iFirstRow << ", step " << c.iRowStep;
   }
}


TEST(Draw2dRowBlend, OpacityZeroOrTheSkipFlagLeaveEveryRow)
{
   struct leave_case { const char * pszName; unsigned char uchOpacity; int iSkip; bool bMaps; };
   const leave_case cases[] =
   {
      { "opacity 0", 0, 0, false }, { "opacity 0 with maps", 0, 0, true },
      { "skipped at full opacity", 255, 1, false }, { "skipped, faded", 128, -1, true },
   };
   for (auto & c : cases)
   {
      blend_rows rows(5, 3, 0xFF0000FFu, 0xFF00FF00u, c.uchOpacity);
      if (c.bMaps)
      {
         rows.use_maps();
         std::fill(rows.m_uchaOpaque.begin(), rows.m_uchaOpaque.end(), (unsigned char) 1);
      }
      rows.m_item.m_iSkip = c.iSkip;
      rows.m_item.run();
      for (int y = 0; y < 3; y++)
      {
         for (int x = 0; x < 5; x++)
         {
            EXPECT_EQ(rows.destination(x, y), 0xFF00FF00u) << c.pszName << " at " << x << ", " << y;
         }
      }
   }
}


TEST(Draw2dRowBlend, TheItemAndTheApiObjectStandOnTheirFrameworkBases)
{
   EXPECT_TRUE((std::is_base_of_v < ::task_tool_item, ::draw2d::task_tool_item >));
   EXPECT_TRUE((std::is_base_of_v < ::matter, ::task_tool_item >));
   EXPECT_TRUE((std::is_base_of_v < ::object, ::draw2d::api >));
}


TEST(Draw2dRowBlend, EachPathGivesThePixelsItsFormulaGives)
{
   struct blend_case
   {
      const char * pszName;
      unsigned int uSource;
      unsigned int uDestination;
      unsigned char uchOpacity;
      bool bMaps;
      unsigned int uExpected;
   };
   const blend_case cases[] =
   {
      { "partly transparent over clear copies", 0x80406420u, 0x00000000u, 255, false, 0x80406420u },
      { "the same with maps", 0x80406420u, 0x00000000u, 255, true, 0x80406420u },
      // 200 x 127 / 256 + 100 = 199 in every byte; alpha 255 x 127 / 256 + 128 = 254
      { "alpha 128 over opaque", 0x80646464u, 0xFFC8C8C8u, 255, false, 0xFEC7C7C7u },
      { "the same with maps", 0x80646464u, 0xFFC8C8C8u, 255, true, 0xFEC7C7C7u },
      { "opaque source replaces", 0xFF102030u, 0xFFC8C8C8u, 255, false, 0xFF102030u },
      { "clear source leaves", 0x00000000u, 0xFFC8C8C8u, 255, false, 0xFFC8C8C8u },
      // u = 255 - (128 x 255 >> 8) = 128: (100 x 128 + 200 x 128) >> 8 = 150; alpha 255
      { "faded over opaque", 0xFFC8C8C8u, 0xFF646464u, 128, false, 0xFF969696u },
      { "faded over clear", 0xFFC8C8C8u, 0x00000000u, 128, false, 0x7F646464u },
      { "faded clear source leaves", 0x00000000u, 0xFF646464u, 128, false, 0xFF646464u },
   };
   for (auto & c : cases)
   {
      blend_rows rows(3, 2, c.uSource, c.uDestination, c.uchOpacity);
      if (c.bMaps)
      {
         rows.use_maps();
      }
      rows.m_item.run();
      EXPECT_EQ(rows.destination(2, 1), c.uExpected) << c.pszName;
   }
}


TEST(Draw2dRowBlend, RunsAndTransparentSkipsEndAtTheRowsEnd)
{
   // Maps claiming runs far past the row: the copy of row 0 must not reach row 1.
   blend_rows rows(4, 2, 0xFF0000FFu, 0xFF00FF00u, 255);
   rows.use_maps();
   rows.m_uchaOpaque[0] = 200;
   rows.m_uaSource[4] = 0x00000000u;
   rows.m_uchaTransparent[4] = 2;
   rows.m_uchaOpaque[6] = 2;
   rows.m_item.run();
   EXPECT_EQ(rows.destination(3, 0), 0xFF0000FFu);
   EXPECT_EQ(rows.destination(0, 1), 0xFF00FF00u) << "the transparent run left it";
   EXPECT_EQ(rows.destination(2, 1), 0xFF0000FFu) << "the opaque run copied it";
   // A long transparent row (block skips of 64 and 256 pixels) over a row that follows.
   blend_rows rowsClear(1000, 2, 0x00000000u, 0xFF00FF00u, 255);
   rowsClear.m_uaSource[1000 + 999] = 0xFF0000FFu;
   rowsClear.m_item.run();
   EXPECT_EQ(rowsClear.destination(999, 0), 0xFF00FF00u) << "an entirely transparent row is untouched";
   EXPECT_EQ(rowsClear.destination(998, 1), 0xFF00FF00u);
   EXPECT_EQ(rowsClear.destination(999, 1), 0xFF0000FFu) << "the skip stops at the first visible pixel";
   // An opaque run at the row's start, then a pixel over a clear destination: one copy of both.
   blend_rows rowsJoined(4, 1, 0xFF0000FFu, 0xFF00FF00u, 255);
   rowsJoined.use_maps();
   rowsJoined.m_uchaOpaque[0] = 2;
   rowsJoined.m_uaSource[2] = 0x80000080u;
   rowsJoined.m_uaDestination[2] = 0x00000000u;
   rowsJoined.m_uaSource[3] = 0x00000000u;
   rowsJoined.m_uchaTransparent[3] = 1;
   rowsJoined.m_item.run();
   EXPECT_EQ(rowsJoined.destination(0, 0), 0xFF0000FFu) << "the run's start is copied";
   EXPECT_EQ(rowsJoined.destination(1, 0), 0xFF0000FFu);
   EXPECT_EQ(rowsJoined.destination(2, 0), 0x80000080u);
   EXPECT_EQ(rowsJoined.destination(3, 0), 0xFF00FF00u);
}


namespace
{


   // The row blend's rules for one pixel, byte by byte, as the item's formulas state them.
   unsigned int blended_by_the_rules(unsigned int uSource, unsigned int uDestination, unsigned char uchOpacity, int iAlphaByte)
   {
      unsigned char s[4];
      unsigned char d[4];
      std::memcpy(s, &uSource, 4);
      std::memcpy(d, &uDestination, 4);
      if (uchOpacity == 255)
      {
         const unsigned int a = s[iAlphaByte];
         if (a == 255 || d[iAlphaByte] == 0)
         {
            return uSource;
         }
         if (a == 0)
         {
            return uDestination;
         }
         for (int b = 0; b < 4; b++)
         {
            d[b] = (unsigned char) (d[b] * (255u - a) / 256u + s[b]);
         }
      }
      else
      {
         const unsigned int c = uchOpacity;
         if (s[3] == 0)
         {
            return uDestination;
         }
         const unsigned int u = 255u - ((c * s[3]) >> 8);
         for (int b = 0; b < 4; b++)
         {
            d[b] = (unsigned char) (d[3] == 0 ? (s[b] * c) >> 8 : (d[b] * u + s[b] * c) >> 8);
         }
      }
      unsigned int u;
      std::memcpy(&u, d, 4);
      return u;
   }


   // Premultiplied: no colour byte above the alpha byte.
   unsigned int premultiplied(unsigned int uRandom, unsigned int uAlpha, int iAlphaByte)
   {
      unsigned int u = 0;
      for (int b = 0; b < 4; b++)
      {
         const unsigned int uByte = b == iAlphaByte ? uAlpha : ((uRandom >> (b * 8)) & 0xffu) % (uAlpha + 1);
         u |= uByte << (b * 8);
      }
      return u;
   }


} // namespace


// Rows of every kind of premultiplied pixel pair, of lengths that end inside and past the
// stretches the blend takes together, with clear stretches among them: each pixel as the
// rules give it.
TEST(Draw2dRowBlend, MixedRowsGiveEveryPixelItsRule)
{
   struct mixed_case { unsigned char uchOpacity; int iAlphaByte; bool bTransparentMap; };
   const mixed_case cases[] = { { 255, 3, false }, { 255, 0, false }, { 128, 3, false }, { 77, 3, true } };
   for (auto & c : cases)
   {
      for (int iWidth : { 1, 7, 64, 65, 200 })
      {
         blend_rows rows(iWidth, 3, 0, 0, c.uchOpacity);
         rows.m_item.m_uchaChannel[3] = (unsigned char) c.iAlphaByte;
         unsigned int uSeed = (unsigned int) iWidth * 7919u;
         const unsigned int uaAlpha[] = { 0, 255, 1, 128, 254 };
         std::vector < unsigned int > uaExpected;
         for (size_t i = 0; i < rows.m_uaSource.size(); i++)
         {
            uSeed = uSeed * 1103515245u + 12345u;
            unsigned int uS = uSeed;
            uSeed = uSeed * 1103515245u + 12345u;
            unsigned int uD = uSeed;
            // A clear row in the middle, as a clear picture area.
            const bool bClearRow = i / (size_t) iWidth == 1 && iWidth >= 64;
            uS = premultiplied(uS, bClearRow ? 0 : uaAlpha[(uSeed >> 8) % 5], c.iAlphaByte);
            uD = premultiplied(uD, uaAlpha[(uSeed >> 12) % 5], c.iAlphaByte);
            rows.m_uaSource[i] = uS;
            rows.m_uaDestination[i] = uD;
            uaExpected.push_back(blended_by_the_rules(uS, uD, c.uchOpacity, c.iAlphaByte));
         }
         if (c.bTransparentMap)
         {
            for (size_t i = 0; i < rows.m_uaSource.size(); i++)
            {
               // A map that claims clear runs only over clear pixels.
               rows.m_uchaTransparent[i] = (rows.m_uaSource[i] >> 24) == 0 ? 1 : 0;
            }
            rows.m_item.m_pTransparentRunMap = rows.m_uchaTransparent.data();
         }
         rows.m_item.run();
         int iWrong = 0;
         for (size_t i = 0; i < uaExpected.size(); i++)
         {
            iWrong += rows.m_uaDestination[i] != uaExpected[i];
         }
         EXPECT_EQ(iWrong, 0) << "opacity " << (int) c.uchOpacity << ", alpha byte " << c.iAlphaByte << ", width " << iWidth;
      }
   }
}
