#include "interaction_test_support.h"

#include "veru/graphics/output_purpose.h"
#include "veru/handler/request.h"
#include "veru/user/interaction/system.h"
#include "veru/windowing/graphics_thread.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>


using ::interaction_test::new_element;


namespace
{


   ::pointer < ::graphics::output_purpose > new_purpose(::particle * pparticleOwner, int iPurpose)
   {

      return ::pointer < ::graphics::output_purpose >::adopt(new ::graphics::output_purpose(pparticleOwner, iPurpose));

   }


} // namespace


TEST(UserSystem, KeepsOnlyPurposesThatAskForSomethingAndLetsThemGoWhenFinalized)
{

   auto pusersystem = ::pointer < ::user::system >::adopt(new ::user::system());

   EXPECT_TRUE(pusersystem->m_outputpurposea.is_empty());

   auto pelement = new_element("top");

   auto ppurposeNone = new_purpose(pelement, 0);

   auto ppurposeScreen = new_purpose(pelement, 0x8000);

   auto iCountBefore = ppurposeScreen->m_countReference;

   pusersystem->add_output_purpose(nullptr);

   pusersystem->add_output_purpose(ppurposeNone);

   pusersystem->add_output_purpose(ppurposeScreen);

   ASSERT_EQ(pusersystem->m_outputpurposea.get_count(), 1);
   EXPECT_EQ(pusersystem->m_outputpurposea[0].m_p, ppurposeScreen.m_p);
   EXPECT_EQ(ppurposeScreen->m_countReference, iCountBefore + 1) << "the record holds the purpose";

   auto prequest = ::pointer < ::request >::adopt(new ::request());

   pusersystem->m_prequest = prequest;

   pusersystem->finalize();

   EXPECT_TRUE(pusersystem->m_outputpurposea.is_empty());
   EXPECT_FALSE(pusersystem->m_prequest) << "nor the request";
   EXPECT_EQ(ppurposeScreen->m_countReference, iCountBefore);

   ppurposeNone->finalize();

   ppurposeScreen->finalize();

   ::interaction_test::release_tree(pelement);

}


TEST(UserSystem, AnElementWithoutAWindowGathersItsPurposesThereAndItsWindowTakesThemOver)
{

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   EXPECT_FALSE(pinteraction->m_pusersystem) << "made on first need only";

   pinteraction->remove_output_purpose(nullptr);

   EXPECT_FALSE(pinteraction->m_pusersystem) << "a removal is no need";

   pinteraction->add_output_purpose_for(pinteraction, 0x8000);

   pinteraction->add_output_purpose_for(pinteraction, 0);

   ASSERT_TRUE(pinteraction->m_pusersystem);
   EXPECT_EQ(pinteraction->m_pusersystem->m_outputpurposea.get_count(), 1);
   EXPECT_NE(pinteraction->get_output_purpose(pinteraction), nullptr);
   EXPECT_FALSE(pinteraction->has_output_purpose_flag_0x8000()) << "the window answers these";
   EXPECT_FALSE(pinteraction->has_output_purpose_flag_1());
   EXPECT_FALSE(pinteraction->has_output_purposes());

   auto pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());

   pinteraction->m_pwindow = pwindow;

   pwindow->create_window(pinteraction);

   EXPECT_FALSE(pinteraction->m_pusersystem) << "the window's creation took the record";
   EXPECT_TRUE(pwindow->has_output_purpose_flag(0x8000));
   EXPECT_TRUE(pinteraction->has_output_purpose_flag_0x8000());
   EXPECT_FALSE(pinteraction->has_output_purpose_flag_1()) << "a screen purpose is not a continuous one";
   EXPECT_TRUE(pinteraction->has_output_purposes());

   pwindow->finish_window();

   pinteraction->m_pwindow.release();

   pwindow->m_pgraphicsthread.reset();

   pwindow->m_pinteractionHost = nullptr;

   pinteraction->finalize();

}


// Purposes gathered from two threads before the element has a window: the record is made once
// and keeps every one.
TEST(UserSystem, TwoThreadsGatheringPurposesOfAnElementWithoutAWindowKeepEveryOne)
{

   constexpr int PURPOSES = 300;

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   std::vector < ::pointer < ::graphics::output_purpose > > purposea;

   for (int i = 0; i < 2 * PURPOSES; i++)
   {

      purposea.push_back(new_purpose(pinteraction, 0x8000));

   }

   std::atomic < bool > bGo{ false };

   auto gather = [&](int iFirst)
   {
      while (!bGo)
      {
      }
      for (int i = iFirst; i < iFirst + PURPOSES; i++)
      {
         pinteraction->add_output_purpose(purposea[(size_t) i]);
      }
   };

   std::thread threadA(gather, 0);

   std::thread threadB(gather, PURPOSES);

   bGo = true;

   threadA.join();

   threadB.join();

   ASSERT_TRUE(pinteraction->m_pusersystem);
   EXPECT_EQ(pinteraction->m_pusersystem->m_outputpurposea.get_count(), 2 * PURPOSES);

   pinteraction->finalize();

}
