#include "led_design/canvas/LiveOutputScreen.h"

#include "led_design/canvas/MainImpact.h"


LiveOutputScreen::LiveOutputScreen(::user::interaction * phost, ::Global * pglobal) :
   ::nanoui::Screen(phost, { 0, 0 })
{

   m_pimpact = ::pointer < ::MainImpact >::adopt(new ::MainImpact(pglobal, this));

   m_pimpact->m_bLive = true;

   m_pimpact->set_visible(true);

}


LiveOutputScreen::~LiveOutputScreen() = default;
