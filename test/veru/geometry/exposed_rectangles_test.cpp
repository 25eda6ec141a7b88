#include "veru/geometry/exposed_rectangles.h"

#include <gtest/gtest.h>


TEST(ExposedRectangles, AResizeExposesTheStripsBeyondTheOldEdges)
{

   using rectangles = ::std::vector < ::rectangle_i32 >;

   struct case_t { ::rectangle_i32 rectangleNew; ::rectangle_i32 rectangleOld; bool bForce; rectangles rectanglea; };

   const case_t cases[] =
   {
      { { 0, 0, 150, 120 }, { 0, 0, 100, 100 }, false, { { 100, 0, 150, 100 }, { 0, 100, 150, 120 } } },
      { { 0, 0, 100, 100 }, { 0, 0, 150, 120 }, false, {} },
      { { 0, 0, 100, 100 }, { 0, 0, 150, 120 }, true, {} },
      // The width grew and the height shrank: the strip between the new and the old bottom.
      { { 0, 0, 150, 80 }, { 0, 0, 100, 100 }, false, { { 100, 0, 150, 80 }, { 0, 80, 150, 100 } } },
      // With force that strip is inverted and dropped.
      { { 0, 0, 150, 80 }, { 0, 0, 100, 100 }, true, { { 100, 0, 150, 80 } } },
      // Only the sizes count, not where the rectangles lie.
      { { 30, 40, 180, 160 }, { -5, 7, 95, 107 }, false, { { 100, 0, 150, 100 }, { 0, 100, 150, 120 } } },
      // The width shrank and the height grew: the strip between the new and the old right edge.
      { { 0, 0, 80, 150 }, { 0, 0, 100, 100 }, false, { { 80, 0, 100, 100 }, { 0, 100, 80, 150 } } },
      { { 0, 0, 80, 150 }, { 0, 0, 100, 100 }, true, { { 0, 100, 80, 150 } } },
      // The same size with force: both candidates are empty.
      { { 0, 0, 100, 100 }, { 0, 0, 100, 100 }, true, {} },
   };

   for (const auto & c : cases)
   {

      EXPECT_EQ(::get_exposed_rectangles(c.rectangleNew, c.rectangleOld, c.bForce), c.rectanglea)
         << c.rectangleNew.width() << "x" << c.rectangleNew.height() << " from " << c.rectangleOld.width() << "x" << c.rectangleOld.height() << " force " << c.bForce;

   }

}
