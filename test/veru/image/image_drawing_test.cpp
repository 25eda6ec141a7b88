#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/image/image_drawer.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_source_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>


namespace
{


   // Answers one size for every request and records what it was asked.
   class sized_source :
      public ::image::image_source_interface
   {
   public:

      ::size_type < int > m_size;
      std::vector < ::size_type < double > > m_sizeaRequested;
      std::vector < ::size_type < int > > m_sizeaImage;

      ::size_type < int > image_source_size() override { return m_size; }

      ::size_type < int > image_source_size(const ::size_type < double > & sizeRequested, int iSelection) override
      {
         m_sizeaRequested.push_back(sizeRequested);
         return m_size;
      }

      ::pointer < ::image::image > image_source_image(const ::size_type < int > & size) override
      {
         m_sizeaImage.push_back(size);
         return {};
      }

   };


   ::pointer < sized_source > new_sized_source(int cx, int cy)
   {
      auto psource = ::pointer < sized_source >::adopt(new sized_source());
      psource->m_size = { cx, cy };
      return psource;
   }


   ::image::image_drawing pixels_drawing(const ::rectangle_type < double > & rectangleTarget, const ::rectangle_type < double > & rectangleSource, ::image::enum_placement eplacement)
   {
      ::image::image_drawing imagedrawing;
      imagedrawing.m_rectangleTarget = rectangleTarget;
      imagedrawing.m_esource = ::image::e_source_pixels;
      imagedrawing.m_rectangleSource = rectangleSource;
      imagedrawing.m_eplacement = eplacement;
      return imagedrawing;
   }


} // namespace


TEST(ImageDrawing, PlacementFitsCentresAndAligns)
{
   struct case_t { ::image::enum_placement eplacement; ::point_type < double > align; ::rectangle_type < double > target; ::rectangle_type < double > expected; };
   const case_t cases[] =
   {
      { ::image::e_placement_fit, { 0, 0 }, { 0, 0, 200, 100 }, { 50, 0, 150, 100 } },
      { ::image::e_placement_fit, { -1, -1 }, { 0, 0, 200, 100 }, { 0, 0, 100, 100 } },
      { ::image::e_placement_fit, { 1, 1 }, { 0, 0, 200, 100 }, { 100, 0, 200, 100 } },
      { ::image::e_placement_fit, { 0, 0 }, { 0, 0, 100, 200 }, { 0, 50, 100, 150 } },
      { ::image::e_placement_natural, { 0, 0 }, { 0, 0, 30, 30 }, { -10, -10, 40, 40 } },
      { ::image::e_placement_natural, { -1, 1 }, { 10, 10, 110, 110 }, { 10, 60, 60, 110 } },
      { ::image::e_placement_stretch, { 1, 1 }, { 1, 2, 3, 4 }, { 1, 2, 3, 4 } },
   };
   for (const auto & c : cases)
   {
      auto imagedrawing = pixels_drawing(c.target, { 0, 0, 50, 50 }, c.eplacement);
      imagedrawing.m_pointAlign = c.align;
      EXPECT_EQ(imagedrawing.get_destination_rectangle(), c.expected) << c.eplacement << " align " << c.align.x << ", " << c.align.y << " target " << c.target.right << "x" << c.target.bottom;
   }
}


TEST(ImageDrawing, FractionalSourceAsksForTheWholeAtTheScaledSize)
{
   auto psource = new_sized_source(200, 200);
   ::image::image_drawing imagedrawing;
   imagedrawing.m_rectangleTarget = { 0, 0, 100, 100 };
   imagedrawing.m_esource = ::image::e_source_fraction;
   imagedrawing.m_rectangleSource = { 0, 0, 0.5, 0.5 };
   imagedrawing.m_pimagesource = psource;
   EXPECT_EQ(imagedrawing.get_source_rectangle(), (::rectangle_type < double >{ 0, 0, 100, 100 }));
   ASSERT_EQ(psource->m_sizeaRequested.size(), 1u);
   EXPECT_EQ(psource->m_sizeaRequested[0], (::size_type < double >{ 200, 200 }));
   imagedrawing.get_image();
   ASSERT_EQ(psource->m_sizeaImage.size(), 1u);
   EXPECT_EQ(psource->m_sizeaImage[0], (::size_type < int >{ 200, 200 }));
   imagedrawing.m_esource = ::image::e_source_whole;
   EXPECT_EQ(imagedrawing.get_source_rectangle(), (::rectangle_type < double >{ 0, 0, 200, 200 }));
   EXPECT_EQ(psource->m_sizeaRequested.back(), (::size_type < double >{ 100, 100 }));
   imagedrawing.m_esource = ::image::e_source_pixels;
   imagedrawing.get_image();
   EXPECT_EQ(psource->m_sizeaImage.back(), (::size_type < int >{ 200, 200 })) << "the natural size";
}


TEST(ImageDrawing, UnknownPlacementThrowsTheFrameworkException)
{
   auto imagedrawing = pixels_drawing({ 0, 0, 10, 10 }, { 0, 0, 5, 5 }, (::image::enum_placement) 7);
   try
   {
      imagedrawing.get_destination_rectangle();
      FAIL() << "no throw";
   }
   catch (const ::exception & exception)
   {
      EXPECT_STREQ(exception.m_strMessage.c_str(), "invalid ::image::image_drawing::m_eplacement");
   }
}


// Extents of zero would be divided by: such requests have no area and draw nothing.
TEST(ImageDrawing, ZeroSizesGiveNoAreaAndNoDivision)
{
   auto psource = new_sized_source(40, 20);
   struct case_t { ::image::enum_source esource; ::rectangle_type < double > target; ::rectangle_type < double > source; };
   const case_t cases[] =
   {
      { ::image::e_source_fraction, { 0, 0, 10, 10 }, { 0, 0, 0, 0.5 } },
      { ::image::e_source_fraction, { 0, 0, 10, 10 }, { 0.2, 0, 0.2, 0 } },
      { ::image::e_source_pixels, { 0, 0, 10, 10 }, { 3, 3, 3, 8 } },
      { ::image::e_source_whole, { 0, 0, 0, 10 }, {} },
      { ::image::e_source_pixels, { 5, 5, 5, 5 }, { 0, 0, 4, 4 } },
   };
   for (const auto & c : cases)
   {
      ::image::image_drawing imagedrawing;
      imagedrawing.m_esource = c.esource;
      imagedrawing.m_rectangleTarget = c.target;
      imagedrawing.m_rectangleSource = c.source;
      imagedrawing.m_pimagesource = psource;
      imagedrawing.m_eplacement = ::image::e_placement_fit;
      EXPECT_FALSE(imagedrawing.has_area()) << c.esource;
      auto rectangle = imagedrawing.get_destination_rectangle();
      EXPECT_TRUE(rectangle.is_empty()) << c.esource;
      EXPECT_FALSE(rectangle.left != rectangle.left) << "not NaN";
   }
   ::image::image_drawing imagedrawing;
   imagedrawing.m_rectangleTarget = { 0, 0, 10, 10 };
   imagedrawing.m_pimagesource = psource;
   EXPECT_TRUE(imagedrawing.has_area());
   auto pempty = new_sized_source(0, 0);
   imagedrawing.m_pimagesource = pempty;
   EXPECT_FALSE(imagedrawing.has_area()) << "a source without pixels";
}


TEST(ImageDrawing, OptionsCopiesOwnTheirColourMatrixAndOpacityGivesTheAlphaFactor)
{
   ::image::image_drawing_options options;
   double matrix[25];
   std::fill(std::begin(matrix), std::end(matrix), 7.0);
   EXPECT_FALSE(options.get_colour_matrix(matrix)) << "opaque without a matrix";
   EXPECT_EQ(matrix[0], 7.0) << "and the matrix is left as it was";
   ::image::image_drawing_options copyPlain(options);
   EXPECT_FALSE(copyPlain.m_colorfilter.m_pmatrix);
   double own[25] = {};
   own[0] = 0.5;
   options.m_colorfilter.set_matrix(own);
   ::image::image_drawing_options copy(options);
   ASSERT_TRUE(copy.m_colorfilter.m_pmatrix);
   EXPECT_NE(copy.m_colorfilter.m_pmatrix.get(), options.m_colorfilter.m_pmatrix.get());
   options.m_colorfilter.m_pmatrix[0] = 2.0;
   EXPECT_DOUBLE_EQ(copy.m_colorfilter.m_pmatrix[0], 0.5);
   ASSERT_TRUE(copy.get_colour_matrix(matrix));
   EXPECT_DOUBLE_EQ(matrix[0], 0.5);
   copy.m_colorfilter.m_uOpacity = 128;
   ASSERT_TRUE(copy.get_colour_matrix(matrix));
   EXPECT_EQ(matrix[3 * 5 + 3], (double) (128.0f / 255.0f)) << "single precision, widened";
   EXPECT_NEAR(matrix[3 * 5 + 3], 0.501960813999176, 1e-15);
   EXPECT_DOUBLE_EQ(matrix[0], 1.0) << "the identity below full opacity";
   EXPECT_DOUBLE_EQ(matrix[1], 0.0);
   ::image::image_source_description description;
   description.m_esource = ::image::e_source_pixels;
   description.m_rectangleSource = { 1, 2, 3, 4 };
   description.m_pimagesource = new_sized_source(1, 1);
   ::image::image_drawing imagedrawing(copy, description);
   EXPECT_EQ(imagedrawing.m_colorfilter.m_uOpacity, 128);
   EXPECT_TRUE(imagedrawing.m_colorfilter.m_pmatrix);
   EXPECT_EQ(imagedrawing.m_rectangleSource, description.m_rectangleSource);
   EXPECT_EQ(imagedrawing.m_pimagesource, description.m_pimagesource);
   EXPECT_FALSE(imagedrawing.m_bFrames);
}


// The image as a source and a drawer: it answers itself, and hands a drawing to its context.
TEST(ImageDrawing, ImageIsItsOwnSourceAtItsNaturalSize)
{
   auto pimage = ::pointer < ::image::image >::adopt(new ::image::image());
   pimage->create({ 50, 25 });
   ::image::image_drawing imagedrawing;
   imagedrawing.m_rectangleTarget = { 0, 0, 100, 100 };
   imagedrawing.m_pimagesource = pimage;
   EXPECT_EQ(imagedrawing.get_image(), pimage);
   EXPECT_EQ(imagedrawing.get_source_rectangle(), (::rectangle_type < double >{ 0, 0, 50, 25 }));
   imagedrawing.m_eplacement = ::image::e_placement_fit;
   EXPECT_EQ(imagedrawing.get_destination_rectangle(), (::rectangle_type < double >{ 0, 25, 100, 75 }));
   EXPECT_EQ(pimage->image_drawer_size(), (::size_type < int >{ 50, 25 }));
   EXPECT_FALSE(pimage->draw(imagedrawing)) << "no context without a back-end";
}


namespace
{


   // Records which of the dispatch's steps a drawing reached, in order.
   class step_recording_drawer :
      public ::image::image_drawer
   {
   public:

      bool m_bReady = false;
      bool m_bDirect = false;
      bool m_bRecordAt = true;
      std::vector < std::string > m_straStep;
      ::rectangle_type < double > m_rectangleTarget;
      ::rectangle_type < double > m_rectangleSource;
      ::point_type < double > m_pointSource;
      unsigned char m_uOpacity = 0;

      bool is_ready(const ::image::image_drawing & imagedrawing) override { m_straStep.push_back("ready"); return m_bReady; }
      bool draw_direct(const ::image::image_drawing & imagedrawing) override { m_straStep.push_back("direct"); return m_bDirect; }

      void draw_at(const ::rectangle_type < double > & rectangleTarget, ::image::image_source_interface * pimagesource, const ::image::image_drawing_options & options, const ::point_type < double > & pointSource) override
      {
         m_straStep.push_back("at");
         m_rectangleTarget = rectangleTarget;
         m_pointSource = pointSource;
         if (!m_bRecordAt)
         {
            ::image::image_drawer::draw_at(rectangleTarget, pimagesource, options, pointSource);
         }
      }

      void stretch_drawing(const ::rectangle_type < double > & rectangleTarget, ::image::image_source_interface * pimagesource, const ::image::image_drawing & imagedrawing, const ::rectangle_type < double > & rectangleSource) override
      {
         m_straStep.push_back("stretch");
         m_rectangleTarget = rectangleTarget;
         m_rectangleSource = rectangleSource;
      }

      void draw_image_raw(const ::image::image_drawing & imagedrawing) override
      {
         m_straStep.push_back("raw");
         m_rectangleSource = imagedrawing.get_source_rectangle();
         m_uOpacity = imagedrawing.m_colorfilter.m_uOpacity;
      }

   };


} // namespace


// Nothing is drawn without a source or area; a ready drawer's fast path comes first; the
// general path tells same-size drawings (exactly equal sides) from scaled ones.
TEST(ImageDrawing, TheDrawerDispatchesBySourceReadinessAndExactSize)
{
   struct case_t { ::rectangle_type < double > target; bool bReady; bool bDirect; const char * pszSteps; };
   const case_t cases[] =
   {
      { { 10, 10, 10, 30 }, false, false, "" },
      { { 5, 6, 25, 16 }, false, false, "ready at " },
      { { 5, 6, 25.5, 16 }, false, false, "ready stretch " },
      { { 5, 6, 25, 16.5 }, false, false, "ready stretch " },
      { { 5, 6, 25, 16 }, true, true, "ready direct " },
      { { 5, 6, 25, 16 }, true, false, "ready direct at " },
   };
   auto psource = new_sized_source(40, 20);
   for (auto & c : cases)
   {
      auto pdrawer = ::pointer < step_recording_drawer >::adopt(new step_recording_drawer());
      pdrawer->m_bReady = c.bReady;
      pdrawer->m_bDirect = c.bDirect;
      auto imagedrawing = pixels_drawing(c.target, { 3, 4, 23, 14 }, ::image::e_placement_stretch);
      imagedrawing.m_pimagesource = psource;
      EXPECT_EQ(pdrawer->draw(imagedrawing), std::string(c.pszSteps) != "");
      std::string strSteps;
      for (auto & str : pdrawer->m_straStep)
      {
         strSteps += str + " ";
      }
      EXPECT_EQ(strSteps, c.pszSteps) << c.target.right << " x " << c.target.bottom;
      if (strSteps == "ready at ")
      {
         EXPECT_EQ(pdrawer->m_rectangleTarget, c.target);
         EXPECT_EQ(pdrawer->m_pointSource, (::point_type < double >{ 3, 4 }));
      }
      if (strSteps == "ready stretch ")
      {
         EXPECT_EQ(pdrawer->m_rectangleSource, (::rectangle_type < double >{ 3, 4, 23, 14 }));
      }
   }
   auto pdrawer = ::pointer < step_recording_drawer >::adopt(new step_recording_drawer());
   ::image::image_drawing imagedrawing;
   imagedrawing.m_rectangleTarget = { 0, 0, 10, 10 };
   EXPECT_FALSE(pdrawer->draw(imagedrawing));
   EXPECT_TRUE(pdrawer->m_straStep.empty()) << "no source: nothing is called";
   // A drawer of its own has no mask and no fast path.
   struct bare_drawer : ::image::image_drawer {};
   bare_drawer drawerBare;
   EXPECT_FALSE(drawerBare.has_alpha_blend());
   EXPECT_FALSE(drawerBare.draw_with_alpha_blend(imagedrawing));
   EXPECT_FALSE(drawerBare.is_ready(imagedrawing));
   EXPECT_FALSE(drawerBare.draw_direct(imagedrawing));
}


// The base's same-size drawing hands a drawing of the region at the point, with the options,
// to the back-end; a bare drawer has none.
TEST(ImageDrawing, DrawAtReadsTheRegionAtThePointWithTheOptions)
{
   auto pdrawer = ::pointer < step_recording_drawer >::adopt(new step_recording_drawer());
   pdrawer->m_bRecordAt = false;
   auto psource = new_sized_source(40, 20);
   auto imagedrawing = pixels_drawing({ 5, 6, 25, 16 }, { 3, 4, 23, 14 }, ::image::e_placement_stretch);
   imagedrawing.m_pimagesource = psource;
   imagedrawing.m_colorfilter.m_uOpacity = 77;
   ASSERT_TRUE(pdrawer->draw(imagedrawing));
   EXPECT_EQ(pdrawer->m_rectangleSource, (::rectangle_type < double >{ 3, 4, 23, 14 }));
   EXPECT_EQ(pdrawer->m_uOpacity, 77);
   auto pdrawerBare = ::pointer < ::image::image_drawer >::adopt(new ::image::image_drawer());
   EXPECT_THROW(pdrawerBare->draw(imagedrawing), ::interface_only);
}
