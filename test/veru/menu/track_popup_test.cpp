#include "veru/menu/menu.h"
#include "veru/menu/track_popup.h"
#include "veru/function/callable_procedure.h"
#include "veru/platform/application.h"
#include "veru/channel/channel.h"
#include "veru/user/interaction/interaction.h"

#include <gtest/gtest.h>

#include <vector>


namespace
{


   // An application whose popup-menu service records the requests it is handed.
   class popup_application :
      public ::platform::application
   {
   public:


      std::vector < ::menu::track_popup * > m_ptrackpopupa;


      bool track_popup(::menu::track_popup * ptrackpopup) override
      {

         m_ptrackpopupa.push_back(ptrackpopup);

         return true;

      }


   };


   const ::rectangle_i32 g_rectangleNone = { (int) 0x80000000, (int) 0x80000000, (int) 0x80000000, (int) 0x80000000 };


} // namespace


TEST(TrackPopup, APopupWithoutAContextInheritsTheMenusAndASecondTrackReplacesTheFinish)
{

   auto papplication = ::pointer < popup_application >::adopt(new popup_application());

   auto pmenu = ::pointer < ::menu::menu >::adopt(new ::menu::menu());

   pmenu->m_pcontext = papplication;

   auto ptrackpopup = ::pointer < ::menu::track_popup >::adopt(new ::menu::track_popup(pmenu, nullptr, nullptr, { 10, 20 }, g_rectangleNone, 0));

   EXPECT_EQ(ptrackpopup->m_pcontext, papplication.m_p);
   EXPECT_EQ(ptrackpopup->m_pmenu, pmenu);
   EXPECT_EQ(ptrackpopup->m_point, (::point_i32 { 10, 20 }));
   EXPECT_EQ(ptrackpopup->m_rectangle, g_rectangleNone);
   EXPECT_FALSE(ptrackpopup->m_functionOnFinished.is_set());
   EXPECT_TRUE(ptrackpopup->has_flag(e_flag_initialized)) << "initialised once, with the menu's context";

   int iFirst = 0;
   int iSecond = 0;

   EXPECT_TRUE(ptrackpopup->track(::procedure_of([&]() { iFirst++; })));

   EXPECT_TRUE(ptrackpopup->track(::procedure_of([&]() { iSecond++; })));

   EXPECT_EQ(papplication->m_ptrackpopupa, (std::vector < ::menu::track_popup * > { ptrackpopup, ptrackpopup })) << "handed over again";

   ptrackpopup->m_functionOnFinished();

   EXPECT_EQ(iFirst, 0);
   EXPECT_EQ(iSecond, 1);

   ptrackpopup.release();

   pmenu->m_pcontext = nullptr;

}


TEST(TrackPopup, APopupWithAContextKeepsIt)
{

   auto papplicationMenu = ::pointer < popup_application >::adopt(new popup_application());

   auto papplicationOwn = ::pointer < popup_application >::adopt(new popup_application());

   auto pmenu = ::pointer < ::menu::menu >::adopt(new ::menu::menu());

   pmenu->m_pcontext = papplicationMenu;

   class own_context_popup :
      public ::menu::track_popup
   {
   public:

      own_context_popup(::platform::application * papplication, ::menu::menu * pmenu) :
         ::menu::track_popup((m_pcontext = papplication, pmenu), nullptr, nullptr, {}, {}, 0) {}

   };

   auto ptrackpopup = ::pointer < own_context_popup >::adopt(new own_context_popup(papplicationOwn, pmenu));

   EXPECT_EQ(ptrackpopup->m_pcontext, papplicationOwn.m_p);

   ptrackpopup->track({});

   EXPECT_EQ(papplicationOwn->m_ptrackpopupa.size(), 1u);
   EXPECT_TRUE(papplicationMenu->m_ptrackpopupa.empty());

   pmenu->m_pcontext = nullptr;

}


TEST(TrackPopup, WithoutAServiceTrackingAnswersFalse)
{

   auto pmenu = ::pointer < ::menu::menu >::adopt(new ::menu::menu());

   auto ptrackpopup = ::pointer < ::menu::track_popup >::adopt(new ::menu::track_popup(pmenu, nullptr, nullptr, {}, {}, 0));

   EXPECT_FALSE(ptrackpopup->track({}));

}


TEST(TrackPopup, ThePopupsEndLetsGoOfTheMenuTheOwnerTheChannelAndTheFinishFunction)
{

   auto papplication = ::pointer < popup_application >::adopt(new popup_application());

   auto pmenu = ::pointer < ::menu::menu >::adopt(new ::menu::menu());

   pmenu->m_pcontext = papplication;

   auto pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());

   auto pchannel = ::pointer < ::channel >::adopt(new ::channel());

   auto pparticleHeld = ::pointer < ::particle >::adopt(new ::particle());

   auto ptrackpopup = ::pointer < ::menu::track_popup >::adopt(new ::menu::track_popup(pmenu, pinteraction, pchannel, {}, {}, 0));

   ptrackpopup->track(::procedure_of([pparticleHeld]() {}));

   EXPECT_EQ(pmenu->m_countReference, 2);
   EXPECT_EQ(pinteraction->m_countReference, 2);
   EXPECT_EQ(pchannel->m_countReference, 2);
   EXPECT_GT(pparticleHeld->m_countReference, 1);

   ptrackpopup.release();

   EXPECT_EQ(pmenu->m_countReference, 1);
   EXPECT_EQ(pinteraction->m_countReference, 1);
   EXPECT_EQ(pchannel->m_countReference, 1);
   EXPECT_EQ(pparticleHeld->m_countReference, 1);

   pmenu->m_pcontext = nullptr;

}
