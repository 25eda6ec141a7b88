#include "recording_graphics.h"
#include "../user/interaction/interaction_test_support.h"

#include "veru/draw2d/draw_context.h"
#include "veru/object/keep.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // Records the graphics' draw-context chain as it stands while it draws.
   class chain_reader :
      public ::user::interaction
   {
   public:


      std::vector < ::aura::draw_context * > m_drawcontexta;
      bool m_bThrow = false;


      void _001OnDraw(::draw2d::graphics * pgraphics) override
      {

         for (auto p = pgraphics->m_pnext; p; p = p->m_pnext)
         {

            m_drawcontexta.push_back(p);

         }

         if (m_bThrow)
         {

            throw ::exception(::error_failed);

         }

      }


   };


   using context_list = std::vector < ::aura::draw_context * >;


   context_list chain_of(::draw2d::graphics * pgraphics)
   {

      context_list drawcontexta;

      for (auto p = pgraphics->m_pnext; p; p = p->m_pnext)
      {

         drawcontexta.push_back(p);

      }

      return drawcontexta;

   }


} // namespace


TEST(DrawContext, DrawWithAppendsToTheChainAndRestoresIt)
{

   ::draw2d_test::fixture fixture;

   ::pointer < ::draw2d::graphics > pgraphics = fixture.m_pgraphics;

   auto preader = ::interaction_test::new_element < chain_reader >();

   ::aura::draw_context drawcontextOnly;

   drawcontextOnly.draw_with(pgraphics, preader);

   EXPECT_EQ(preader->m_drawcontexta, (context_list{ &drawcontextOnly })) << "an empty chain: the context is its head";
   EXPECT_TRUE(chain_of(pgraphics).empty());

   ::aura::draw_context drawcontextA;
   ::aura::draw_context drawcontextB;
   ::aura::draw_context drawcontextC;

   pgraphics->m_pnext = &drawcontextA;
   drawcontextA.m_pnext = &drawcontextB;

   preader->m_drawcontexta.clear();

   drawcontextC.draw_with(pgraphics, preader);

   EXPECT_EQ(preader->m_drawcontexta, (context_list{ &drawcontextA, &drawcontextB, &drawcontextC })) << "after the last";
   EXPECT_EQ(chain_of(pgraphics), (context_list{ &drawcontextA, &drawcontextB })) << "the others stay linked as before";
   EXPECT_EQ(drawcontextB.m_pnext, nullptr);

   preader->m_bThrow = true;

   EXPECT_THROW(drawcontextC.draw_with(pgraphics, preader), ::exception);

   EXPECT_EQ(chain_of(pgraphics), (context_list{ &drawcontextA, &drawcontextB })) << "unlinked when the drawing throws";

   pgraphics->m_pnext = nullptr;

   preader->finalize();

}


TEST(DrawContext, FlagsAndTheScopeKeeper)
{

   ::aura::draw_context drawcontext;

   EXPECT_EQ(drawcontext.m_pnext, nullptr);
   EXPECT_EQ(drawcontext.m_pReference1, nullptr);
   EXPECT_EQ(drawcontext.m_pReference3, nullptr);

   drawcontext.m_bCurrentItem = true;
   drawcontext.m_bFlagB = false;

   EXPECT_TRUE(drawcontext.has_current_item());
   EXPECT_FALSE(drawcontext.flag_b());

   drawcontext.m_bCurrentItem = false;
   drawcontext.m_bFlagB = true;

   EXPECT_FALSE(drawcontext.has_current_item());
   EXPECT_TRUE(drawcontext.flag_b());

   ::draw2d_test::fixture fixture;

   ::aura::draw_context drawcontextOuter;

   fixture.m_pgraphics->m_pdrawcontext = &drawcontextOuter;

   {

      ___keep < ::aura::draw_context * > keep(fixture.m_pgraphics->m_pdrawcontext, &drawcontext);

      EXPECT_EQ(fixture.m_pgraphics->m_pdrawcontext, &drawcontext);

   }

   EXPECT_EQ(fixture.m_pgraphics->m_pdrawcontext, &drawcontextOuter) << "the earlier context comes back";

   fixture.m_pgraphics->m_pdrawcontext = nullptr;

}
