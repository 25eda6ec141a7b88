#pragma once


#include "../led_design_test_support.h"
#include "led_design/canvas/MainImpact.h"
#include "led_design/layer/image_layer.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/shell/MainScreen.h"
#include "veru/user/interaction/interaction.h"


namespace led_design_test
{


   // The main screen on a plain host over the design's application, built with its tool
   // windows, over a project of one screen layer (selected) and a picture after it.
   class main_screen_design
   {
   public:


      led_design_test::design m_design;
      ::pointer < ::user::interaction > m_phost = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < ::Halvern_VestrelPro::MainScreen > m_pscreen;
      ::pointer < ::boxes_layer > m_pscreenlayer;
      ::pointer < ::image_layer > m_ppicture;


      main_screen_design()
      {

         m_phost->m_pcontext = m_design.m_papplication.m_p;

         m_pscreen = ::pointer < ::Halvern_VestrelPro::MainScreen >::adopt(new ::Halvern_VestrelPro::MainScreen(m_phost));

         m_phost->set_appearance(m_pscreen.get());

         auto pproject = ::pointer < ::project >::adopt(new ::project(global()));

         pproject->m_layera.clear();

         global()->m_pproject = pproject;

         // Each goes to the front.
         m_ppicture = pproject->add_image_layer();

         m_pscreenlayer = pproject->add_screen_layer();

         pproject->set_selected(0);

         m_pscreen->create_main_screen();

         global()->m_bAutoSelect = false;

         m_pscreen->m_pmainimpact->m_pointPan = { 0, 0 };

      }


      ~main_screen_design()
      {

         m_pscreen->dispose();

         m_phost->m_pappearance.release();

         global()->m_pproject.release();

      }


      ::Global * global() { return m_pscreen->m_pglobal; }


      bool key(long long iKey, int iAction, long long iModifiers = 0)
      {

         return m_pscreen->keyboard_event(iKey, 0, iAction, iModifiers, {});

      }


      void press_and_release(long long iKey)
      {

         key(iKey, 256);

         key(iKey, 257);

      }


      void click_canvas(int x, int y)
      {

         m_pscreen->m_pmainimpact->mouse_button_event({ x, y }, 1, true, false, 0);

         m_pscreen->m_pmainimpact->mouse_button_event({ x, y }, 1, false, false, 0);

      }


      // The entry of the Tab order that holds the keyboard focus; -1 for none.
      long long focused_entry()
      {

         auto & widgeta = global()->m_widgetaTabOrder;

         for (size_t i = 0; i < widgeta.size(); i++)
         {

            if (m_pscreen->m_focuspath.find_first(widgeta[i]) >= 0)
            {

               return (long long) i;

            }

         }

         return -1;

      }


   };


} // namespace led_design_test
