#include "../trace/debugger_capture.h"
#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>


namespace
{


   // The interface class itself, with the state an implementation would give it.
   ::pointer < ::nano2d::context > bare_context()
   {
      auto pcontext = ::pointer < ::nano2d::context >::adopt(new ::nano2d::context());
      pcontext->m_pstate = ::pointer < ::nano2d::state >::adopt(new ::nano2d::state());
      pcontext->reset();
      return pcontext;
   }


   bool is_zero_paint(const ::nano2d::paint & paint)
   {
      const ::nano2d::paint zero{};
      return std::memcmp(paint.transform, zero.transform, sizeof(zero.transform)) == 0
         && paint.extent[0] == 0.f && paint.extent[1] == 0.f && paint.radius == 0.f && paint.feather == 0.f
         && paint.inner_color == zero.inner_color && paint.outer_color == zero.outer_color && paint.image == 0;
   }


   // Gives the point forms of move and line only, and records what reaches them.
   class point_form_context :
      public ::nano2d::context
   {
   public:

      std::vector < std::string > m_stra;

      void move_to_point(const ::point_type < float > & point) override { m_stra.push_back("move " + std::to_string((int) point.x) + " " + std::to_string((int) point.y)); }
      void line_to_point(const ::point_type < float > & point) override { m_stra.push_back("line " + std::to_string((int) point.x) + " " + std::to_string((int) point.y)); }
      void ellipse(float cx, float cy, float rx, float ry) override { m_stra.push_back("ellipse " + std::to_string((int) cx) + " " + std::to_string((int) cy) + " " + std::to_string((int) rx) + " " + std::to_string((int) ry)); }

   };


   // Gives the coordinate forms only.
   class coordinate_form_context :
      public ::nano2d::context
   {
   public:

      std::vector < std::string > m_stra;

      void move_to(float x, float y) override { m_stra.push_back("move " + std::to_string((int) x) + " " + std::to_string((int) y)); }
      void line_to(float x, float y) override { m_stra.push_back("line " + std::to_string((int) x) + " " + std::to_string((int) y)); }

   };


} // namespace


TEST(Nano2dContextDefaults, EachFormOfMoveAndLineReachesTheOtherAndACircleIsAnEllipse)
{
   point_form_context contextPoints;
   contextPoints.move_to(1, 2);
   contextPoints.line_to(3, 4);
   contextPoints.circle(5, 6, 7);
   EXPECT_EQ(contextPoints.m_stra, (std::vector < std::string >{ "move 1 2", "line 3 4", "ellipse 5 6 7 7" }));
   coordinate_form_context contextCoordinates;
   contextCoordinates.move_to_point({ 1, 2 });
   contextCoordinates.line_to_point({ 3, 4 });
   EXPECT_EQ(contextCoordinates.m_stra, (std::vector < std::string >{ "move 1 2", "line 3 4" }));
}


TEST(Nano2dContextDefaults, IntegerResultsAreMinusOneAndPaintsAreZero)
{
   auto pcontext = bare_context();
   const std::vector < int > ia =
   {
      pcontext->create_image("a.png"), pcontext->reserved_q(), pcontext->create_image_rgba(2, 2, 0, nullptr, 8),
      pcontext->reserved_e(), pcontext->reserved_f(), pcontext->reserved_g(), pcontext->reserved_h(), pcontext->reserved_i(), pcontext->reserved_j(),
   };
   EXPECT_EQ(ia, std::vector < int >(9, -1));
   const ::color::color red{ 255, 0, 0, 255 };
   EXPECT_TRUE(is_zero_paint(pcontext->linear_gradient(0, 0, 1, 1, red, red)));
   EXPECT_TRUE(is_zero_paint(pcontext->box_gradient(0, 0, 1, 1, 2, 3, red, red)));
   EXPECT_TRUE(is_zero_paint(pcontext->radial_gradient(0, 0, 1, 1, red, red)));
   EXPECT_TRUE(is_zero_paint(pcontext->image_pattern(0, 0, 1, 1, 0, 1, 7)));
   EXPECT_TRUE(is_zero_paint(pcontext->image_pattern_from_image(0, 0, 1, 1, 0, 1, nullptr)));
   EXPECT_EQ(pcontext->text(1, 2, "abc"), (::rectangle_type < float >{}));
   float faBounds[4] = { 9, 9, 9, 9 };
   EXPECT_EQ(pcontext->text_bounds(1, 2, "abc", faBounds), 0.f);
   EXPECT_EQ(pcontext->text_glyph_positions(1, 2, "abc", nullptr, 0), 0);
   pcontext->reserved_w(1, 2, 3, 4, red, 2.f);
   EXPECT_EQ(pcontext->m_iCommandCount, 0) << "the outline is the graphics', not a path command";
}


TEST(Nano2dContextDefaults, TwoReservedOperationsAndTheCharacterOffsetsThrow)
{
   auto pcontext = bare_context();
   EXPECT_THROW(pcontext->reserved_n(), ::exception);
   EXPECT_THROW(pcontext->reserved_p(), ::exception);
   ::numeric_array < double > daLeft;
   ::numeric_array < double > daRight;
   EXPECT_THROW(pcontext->text_character_offsets(daLeft, daRight, "abc", 0, 3), ::interface_only);
   EXPECT_NO_THROW(pcontext->reserved_m());
   EXPECT_NO_THROW(pcontext->reserved_o());
}


TEST(Nano2dContextDefaults, BlendFunctionSetsColourAndAlphaAlike)
{
   auto pcontext = bare_context();
   pcontext->composite_blend_function(64, 256);
   auto pstate = pcontext->current_state();
   EXPECT_EQ(pstate->source_rgb_factor, 64);
   EXPECT_EQ(pstate->destination_rgb_factor, 256);
   EXPECT_EQ(pstate->source_alpha_factor, 64);
   EXPECT_EQ(pstate->destination_alpha_factor, 256);
}


TEST(Nano2dContextDefaults, SkewYComposesAfterTheStateTransform)
{
   auto pcontext = bare_context();
   pcontext->scale(2, 3);
   pcontext->skew_y(0.5f);
   float fa[6] = {};
   pcontext->current_transform(fa);
   const float fTan = std::tan(0.5f);
   const float faExpected[6] = { 2.f, 3.f * fTan, 0.f, 3.f, 0.f, 0.f };
   for (int i = 0; i < 6; i++)
   {
      EXPECT_FLOAT_EQ(fa[i], faExpected[i]) << i;
   }
}


TEST(Nano2dContextDefaults, CubicsAndWindingsAppendAndTheBufferGrowsByHalfItsCapacity)
{
   auto pcontext = bare_context();
   pcontext->scale(2, 2);
   float faCubic[7] = { 2, 1, 2, 3, 4, 5, 6 };
   pcontext->append_commands(faCubic, 7);
   EXPECT_EQ(pcontext->m_iCommandsCapacity, 7) << "0 + 7 + 0 / 2";
   const std::vector < float > faCubicStored(pcontext->m_pfCommands, pcontext->m_pfCommands + 7);
   EXPECT_EQ(faCubicStored, (std::vector < float >{ 2, 2, 4, 6, 8, 10, 12 })) << "all three points transformed";
   EXPECT_EQ(pcontext->m_fCommandX, 5.f);
   EXPECT_EQ(pcontext->m_fCommandY, 6.f);
   float faWinding[2] = { 4, 1 };
   pcontext->append_commands(faWinding, 2);
   EXPECT_EQ(pcontext->m_iCommandsCapacity, 12) << "7 + 2 + 7 / 2";
   EXPECT_EQ(pcontext->m_pfCommands[8], 1.f) << "the direction is no point";
   EXPECT_EQ(pcontext->m_fCommandX, 5.f) << "a winding leaves the last point";
   float faMove[3] = { 0, 1, 1 };
   pcontext->append_commands(faMove, 3);
   EXPECT_EQ(pcontext->m_iCommandsCapacity, 12) << "exactly full";
   float faClose[1] = { 3 };
   pcontext->append_commands(faClose, 1);
   EXPECT_EQ(pcontext->m_iCommandsCapacity, 19) << "12 + 1 + 12 / 2";
   EXPECT_EQ(pcontext->m_iCommandCount, 13);
   EXPECT_EQ(pcontext->m_pfCommands[0], 2.f);
   EXPECT_EQ(pcontext->m_pfCommands[9], 0.f);
   // A command after a cubic in the same call is found after its seven floats.
   float faMixed[10] = { 2, 1, 2, 3, 4, 5, 6, 1, 7, 8 };
   pcontext->append_commands(faMixed, 10);
   EXPECT_EQ(pcontext->m_pfCommands[13 + 8], 14.f);
   EXPECT_EQ(pcontext->m_pfCommands[13 + 9], 16.f);
}


TEST(Nano2dContextDefaults, ThePathCacheListingNamesEveryPathAndVertex)
{
   auto pcontext = bare_context();
   float faFill[8] = { 1, 2, 0, 0, 3, 4, 0, 0 };
   float faStroke[4] = { 5.5f, 6, 0, 0 };
   ::nano2d::context::cached_path patha[2];
   patha[0].fill_vertices = faFill;
   patha[0].fill_count = 2;
   patha[1].stroke_vertices = faStroke;
   patha[1].stroke_count = 1;
   ::nano2d::context::path_cache pathcache{ patha, 2 };
   pcontext->m_ppathcache = &pathcache;
   debugger_capture capture;
   pcontext->dump_path_cache();
   auto str = capture.finish();
   for (const char * psz : { "Dumping 2 cached paths\n", " - Path 0\n", "   - fill: 2\n", "1.000000\t2.000000\n", "3.000000\t4.000000\n", " - Path 1\n", "   - stroke: 1\n", "5.500000\t6.000000\n" })
   {
      EXPECT_NE(str.find(psz), std::string::npos) << psz << " in " << str;
   }
   EXPECT_EQ(str.find("stroke: 0"), std::string::npos);
   EXPECT_EQ(str.find("fill: 0"), std::string::npos) << "empty vertex lists are left out";
   EXPECT_LT(str.find(" - Path 0"), str.find("3.000000\t4.000000")) << "in order";
   EXPECT_LT(str.find("3.000000\t4.000000"), str.find(" - Path 1"));
   pcontext->m_ppathcache = nullptr;
   debugger_capture captureEmpty;
   pcontext->dump_path_cache();
   EXPECT_NE(captureEmpty.finish().find("Dumping 0 cached paths\n"), std::string::npos);
}
