#include "veru/write_text/text.h"
#include "veru/write_text/text_out_array.h"

#include <gtest/gtest.h>


namespace
{


   ::pointer < ::write_text::text_out > run_at(double x, double y, double cx, double cy)
   {

      auto ptextout = ::pointer < ::write_text::text_out >::adopt(new ::write_text::text_out());

      ptextout->x = x;
      ptextout->y = y;
      ptextout->cx = cx;
      ptextout->cy = cy;

      return ptextout;

   }


} // namespace


TEST(TextOutArray, HitTestAnswersTheFirstRunUnderThePoint)
{

   ::write_text::text_out_array textouta;

   EXPECT_EQ(textouta.hit_test({ 0, 0 }), -1) << "empty";

   textouta.add(run_at(0, 0, 50, 20));
   textouta.add(run_at(40, 0, 50, 20));
   textouta.add(run_at(0, 20, 50, 20));

   struct case_t { int x; int y; long long iRun; };

   const case_t cases[] = { { 10, 10, 0 }, { 45, 10, 0 }, { 80, 10, 1 }, { 10, 30, 2 }, { 95, 30, -1 }, { -1, 0, -1 } };

   for (auto & c : cases)
   {

      EXPECT_EQ(textouta.hit_test({ c.x, c.y }), c.iRun) << c.x << ", " << c.y;

   }

}


TEST(TextOutArray, IsForTheSameTextAndTheSameKeyObjectOnly)
{

   ::write_text::text_out_array textouta;

   EXPECT_TRUE(textouta.is_for("", nullptr)) << "a new array: empty text, no key";

   int iFont = 0;
   int iOtherFont = 0;

   textouta.m_strText = "Label";
   textouta.m_pKey = &iFont;

   EXPECT_TRUE(textouta.is_for("Label", &iFont));
   EXPECT_FALSE(textouta.is_for("Label", &iOtherFont)) << "an equal text in another font object";
   EXPECT_FALSE(textouta.is_for("label", &iFont));
   EXPECT_FALSE(textouta.is_for("Label ", &iFont));

   textouta.m_rectangle = { 0, 0, 100, 20 };
   textouta.m_iAlign = 5;

   EXPECT_TRUE(textouta.is_for("Label", &iFont, { 0, 0, 100, 20 }, 5)) << "laid out in the same box and alignment";
   EXPECT_FALSE(textouta.is_for("Label", &iFont, { 0, 0, 101, 20 }, 5));
   EXPECT_FALSE(textouta.is_for("Label", &iFont, { 0, 0, 100, 20 }, 4));
   EXPECT_FALSE(textouta.is_for("Label", &iOtherFont, { 0, 0, 100, 20 }, 5));

}
