#include "veru/operating_system/a_system_menu.h"
#include "veru/platform/application.h"
#include "veru/user/frame/frame_interaction.h"
#include "veru/windowing/veru_window.h"
#include "veru/windowing_toolkit/windowing_toolkit.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   class frame_menu_window :
      public ::veru::windowing::window
   {
   public:


      bool m_bZoomed = false;


      bool is_window_zoomed() override { return m_bZoomed; }


   };


   // Adds its about entry, as the application of this system does.
   class frame_menu_application :
      public ::platform::application
   {
   public:


      bool add_system_menu_items(::operating_system::a_system_menu * psystemmenu) override
      {

         psystemmenu->add_item("About...", "about_box");

         return true;

      }


   };


   // "-" for a separator, else label:command, joined by "|".
   std::string frame_menu_text(::operating_system::a_system_menu * psystemmenu)
   {

      std::string str;

      for (auto & pitem : *psystemmenu)
      {

         if (!str.empty())
         {

            str += "|";

         }

         str += pitem->m_strLabel.is_empty() ? std::string("-") : std::string(pitem->m_strLabel.c_str()) + ":" + pitem->m_strCommand.c_str();

      }

      return str;

   }


   struct frame_menu_case
   {

      unsigned long long m_uFlags;
      bool m_bAskWindow;
      bool m_bZoomed;
      bool m_bApplication;
      const char * m_pszMenu;
      // Unset by default: the menu settles it to win32.
      ::enum_windowing_toolkit m_ewindowingtoolkit = ::e_windowing_toolkit_none;

   };


} // namespace


TEST(FrameInteraction, SystemMenuFollowsFlagsZoomAndApplication)
{

   constexpr unsigned long long uCommands = e_frame_minimize_box | e_frame_maximize_box | e_frame_size_box;

   const frame_menu_case caseaMenu[] =
   {
      { 0, false, false, false, "Restore:restore|Move:***move|-|Close:close" },
      { 0, true, false, false, "Move:***move|-|Close:close" },
      { 0, true, true, false, "Restore:restore|Move:***move|-|Close:close" },
      { uCommands, false, false, false, "Minimize:minimize|Restore:restore|Maximize:maximize|Move:***move|Size:***size|-|Close:close" },
      { uCommands, true, false, false, "Minimize:minimize|Maximize:maximize|Move:***move|Size:***size|-|Close:close" },
      { uCommands, true, true, true, "Minimize:minimize|Restore:restore|Move:***move|Size:***size|-|About...:about_box|-|Close:close" },
      { e_frame_top_most | e_frame_active, false, false, true, "Restore:restore|Move:***move|-|About...:about_box|-|Close:close" },
      { uCommands, true, false, false, "Minimize:minimize|Maximize:maximize|Drag to Move:***move|Drag to Size:***size|-|Close:close", ::e_windowing_toolkit_gtk3 },
      { uCommands, false, false, false, "Minimize:minimize|Restore:restore|Maximize:maximize|Drag to Move:***move|Drag to Size:***size|-|Close:close", ::e_windowing_toolkit_gtk4 },
      { uCommands, true, false, false, "Minimize:minimize|Maximize:maximize|Move:***move|Size:***size|-|Close:close", ::e_windowing_toolkit_kde5 },
   };

   const auto ewindowingtoolkitBefore = ::stored_windowing_toolkit();

   frame_menu_application application;

   for (auto & casemenu : caseaMenu)
   {

      auto pframe = ::pointer < ::veru::user::frame_interaction >::adopt(new ::veru::user::frame_interaction());

      auto pwindow = ::pointer < frame_menu_window >::adopt(new frame_menu_window());

      pwindow->m_bZoomed = casemenu.m_bZoomed;

      pframe->set_veru_windowing_window(pwindow);

      pframe->m_uFrameFlags = casemenu.m_uFlags;

      pframe->m_pcontext = casemenu.m_bApplication ? &application : nullptr;

      ::set_windowing_toolkit(casemenu.m_ewindowingtoolkit);

      auto psystemmenu = pframe->create_system_menu(casemenu.m_bAskWindow);

      ASSERT_TRUE(psystemmenu);

      EXPECT_EQ(casemenu.m_pszMenu, frame_menu_text(psystemmenu)) << "flags " << casemenu.m_uFlags << " ask " << casemenu.m_bAskWindow << " zoomed " << casemenu.m_bZoomed << " toolkit " << casemenu.m_ewindowingtoolkit;

      EXPECT_EQ(casemenu.m_ewindowingtoolkit == ::e_windowing_toolkit_none ? ::e_windowing_toolkit_win32 : casemenu.m_ewindowingtoolkit, ::stored_windowing_toolkit());

      pframe->m_pcontext = nullptr;

      pframe->finalize();

      pwindow->finalize();

   }

   ::set_windowing_toolkit(ewindowingtoolkitBefore);

}


TEST(FrameInteraction, EachMenuIsNewAndAPlainInteractionHasNone)
{

   auto pframe = ::pointer < ::veru::user::frame_interaction >::adopt(new ::veru::user::frame_interaction());

   EXPECT_EQ(0u, pframe->m_uFrameFlags);

   auto psystemmenuFirst = pframe->create_system_menu(false);

   auto psystemmenuSecond = pframe->create_system_menu(false);

   EXPECT_NE(psystemmenuFirst.m_p, psystemmenuSecond.m_p);

   EXPECT_EQ(frame_menu_text(psystemmenuFirst), frame_menu_text(psystemmenuSecond));

   auto pinteraction = ::pointer < ::veru::user::interaction >::adopt(new ::veru::user::interaction());

   EXPECT_FALSE(pinteraction->create_system_menu(false));

   pframe->finalize();

   pinteraction->finalize();

}
