#include "led_design/screen/pixel_runs.h"
#include "veru/image/image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   constexpr unsigned int RUN_A_PIXEL = 0xFF0000FFu;
   constexpr unsigned int RUN_B_PIXEL = 0xFF00FF00u;
   constexpr unsigned int OLD_PIXEL = 0xFFFFFFFFu;


   // The picture's rows, each pixel a letter: '.' clear, 'o' as before, 'a' and 'b' the runs'.
   std::string picture_rows(::image::image * pimage)
   {

      std::string str;

      for (int y = 0; y < pimage->m_size.cy; y++)
      {

         for (int x = 0; x < pimage->m_size.cx; x++)
         {

            const unsigned int u = *pimage->pixel_address(x, y);

            str += u == 0 ? '.' : u == OLD_PIXEL ? 'o' : u == RUN_A_PIXEL ? 'a' : u == RUN_B_PIXEL ? 'b' : '?';

         }

         str += '|';

      }

      return str;

   }


} // namespace


// Clearing leaves exactly the runs over a picture that held other pixels, also where bands
// overlap, and nothing is written below the picture's last row.
TEST(PixelRuns, ClearingLeavesExactlyTheRuns)
{

   struct case_t { const char * m_pszName; std::vector < pixel_run > m_runa; bool m_bClearing; const char * m_pszRows; };

   const case_t casea[] =
   {
      { "one band above the bottom", { { 1, 1, 3, 2, RUN_A_PIXEL } }, true, "....|.aa.|....|....|" },
      { "two bands, a row apart", { { 0, 0, 1, 1, RUN_A_PIXEL }, { 2, 2, 4, 3, RUN_B_PIXEL } }, true, "a...|....|..bb|....|" },
      { "bands that overlap", { { 0, 0, 2, 3, RUN_A_PIXEL }, { 1, 1, 4, 2, RUN_B_PIXEL } }, true, "aa..|abbb|aa..|....|" },
      { "not clearing", { { 1, 1, 3, 2, RUN_A_PIXEL } }, false, "oooo|oaao|oooo|oooo|" },
   };

   for (const auto & c : casea)
   {

      auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());

      ASSERT_TRUE(pimage->create({ 4, 4 })) << c.m_pszName;

      pimage->map();

      for (int y = 0; y < 4; y++)
      {

         for (int x = 0; x < 4; x++)
         {

            *pimage->pixel_address(x, y) = OLD_PIXEL;

         }

      }

      write_runs_row_by_row(pimage, c.m_runa, c.m_bClearing);

      EXPECT_EQ(picture_rows(pimage), c.m_pszRows) << c.m_pszName;

   }

   // A row wider than the slack the picture's memory keeps: a write below the last row would
   // land outside it.
   auto pimageWide = ::pointer < ::image::image >::adopt(new ::image::image());

   ASSERT_TRUE(pimageWide->create({ 1100, 2 }));

   pimageWide->map();

   *pimageWide->pixel_address(5, 1) = OLD_PIXEL;

   write_runs_row_by_row(pimageWide, { { 0, 0, 3, 1, RUN_A_PIXEL } }, true);

   EXPECT_EQ(*pimageWide->pixel_address(2, 0), RUN_A_PIXEL);

   EXPECT_EQ(*pimageWide->pixel_address(5, 1), 0u);

}
