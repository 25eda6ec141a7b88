#include "veru/function/callable_procedure.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/redraw.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // Records the rectangles the window hands it.
   class redraw_asked_element :
      public ::user::interaction
   {
   public:


      std::vector < std::vector < ::rectangle_i32 > > m_rectangleaaAsked;


      void set_need_redraw(const std::vector < ::rectangle_type < int > > & rectangles, const ::function < void() > &) override
      {

         m_rectangleaaAsked.push_back(rectangles);

      }


   };


   struct WindowRedraw :
      public ::testing::Test
   {

      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());
      std::vector < std::string > m_straCalled;


      ::function < void() > function_named(const char * pszName)
      {

         return ::procedure_of([this, pszName]() { m_straCalled.push_back(pszName); });

      }


      void run_queue()
      {

         for (auto & pitem : m_pwindow->take_redraw_items())
         {

            for (auto & function : pitem->m_functiona)
            {

               function();

            }

         }

      }


      ::user::redraw_item * item(::collection::index i) { return m_pwindow->m_redrawitema[i]; }


   };


} // namespace


TEST_F(WindowRedraw, WholeWindowRequestMergesEveryQueuedItemWithAllFunctions)
{

   auto pelement = ::pointer < redraw_asked_element >::adopt(new redraw_asked_element());

   m_pwindow->m_pinteractionHost = pelement;

   m_pwindow->add_redraw({ { 10, 10, 20, 20 } }, function_named("a"), true);
   m_pwindow->add_redraw({ { 100, 100, 120, 120 } }, function_named("b"), true);
   m_pwindow->add_redraw({ { 300, 10, 320, 20 } }, function_named("c"), true);

   m_pwindow->m_pinteractionHost = nullptr;

   ASSERT_EQ(m_pwindow->m_redrawitema.size(), 3);

   ASSERT_EQ(pelement->m_rectangleaaAsked.size(), 3u) << "the element keeps each request's rectangles for its frame";
   EXPECT_EQ(pelement->m_rectangleaaAsked[1], (std::vector < ::rectangle_i32 >{ { 100, 100, 120, 120 } }));

   m_pwindow->add_redraw({ { 0, 0, 0, 0 } }, function_named("d"), true);

   ASSERT_EQ(m_pwindow->m_redrawitema.size(), 1);

   EXPECT_TRUE(item(0)->m_rectanglea.empty());
   EXPECT_EQ(item(0)->m_functiona.size(), 4u);

   run_queue();

   EXPECT_EQ(m_straCalled, (std::vector < std::string >{ "a", "c", "b", "d" })) << "the last item's functions move first";

}


TEST_F(WindowRedraw, CoveredRequestJoinsTheCoveringItem)
{

   struct case_t { const char * pszName; std::vector < ::rectangle_i32 > rectanglea; ::collection::index iItem; };

   const case_t cases[] =
   {
      { "inside", { { 12, 12, 18, 18 } }, 0 },
      { "edges", { { 10, 10, 20, 20 } }, 0 },
      { "second", { { 101, 101, 102, 102 } }, 1 },
      { "both in one", { { 11, 11, 12, 12 }, { 19, 19, 20, 20 } }, 0 },
   };

   for (const auto & c : cases)
   {

      m_pwindow->take_redraw_items();

      m_pwindow->add_redraw({ { 10, 10, 20, 20 } }, {}, true);
      m_pwindow->add_redraw({ { 100, 100, 120, 120 } }, {}, true);

      m_pwindow->add_redraw(c.rectanglea, function_named(c.pszName), true);

      ASSERT_EQ(m_pwindow->m_redrawitema.size(), 2) << c.pszName;

      EXPECT_EQ(item(c.iItem)->m_functiona.size(), 1u) << c.pszName;
      EXPECT_EQ(item(1 - c.iItem)->m_functiona.size(), 0u) << c.pszName;

   }

   // Partly outside: a new item.
   m_pwindow->add_redraw({ { 15, 15, 25, 25 } }, function_named("outside"), true);

   EXPECT_EQ(m_pwindow->m_redrawitema.size(), 3);

}


TEST_F(WindowRedraw, EmptyQueueAndWholeWindowItemsKeepTheFunction)
{

   m_pwindow->add_redraw({ { 0, 0, 0, 0 } }, function_named("zero"), true);

   ASSERT_EQ(m_pwindow->m_redrawitema.size(), 1);
   EXPECT_TRUE(item(0)->m_rectanglea.empty());
   EXPECT_EQ(item(0)->m_functiona.size(), 1u);

   // Covered by the whole-window item: it waits there instead of being dropped.
   m_pwindow->add_redraw({ { 5, 5, 6, 6 } }, function_named("covered"), true);

   EXPECT_EQ(m_pwindow->m_redrawitema.size(), 1) << "joined the whole-window item";

   // No rectangles at all ask for the whole window as well.
   m_pwindow->add_redraw({}, function_named("empty"), true);

   ASSERT_EQ(m_pwindow->m_redrawitema.size(), 1);

   run_queue();

   EXPECT_EQ(m_straCalled, (std::vector < std::string >{ "zero", "covered", "empty" }));

   m_straCalled.clear();

   m_pwindow->add_redraw({}, function_named("alone"), true);

   ASSERT_EQ(m_pwindow->m_redrawitema.size(), 1);
   EXPECT_TRUE(item(0)->m_rectanglea.empty());

}


TEST_F(WindowRedraw, FunctionThatAsksAgainIsQueuedForTheNextFrame)
{

   m_pwindow->add_redraw({ { 1, 1, 2, 2 } }, ::procedure_of([this]()
   {

      m_straCalled.push_back("first");

      m_pwindow->add_redraw({ { 3, 3, 4, 4 } }, function_named("again"), true);

   }), true);

   run_queue();

   EXPECT_EQ(m_straCalled, (std::vector < std::string >{ "first" }));

   ASSERT_EQ(m_pwindow->m_redrawitema.size(), 1) << "the request made while the queue ran is kept";

   run_queue();

   EXPECT_EQ(m_straCalled, (std::vector < std::string >{ "first", "again" }));

}
