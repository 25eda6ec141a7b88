#include "led_design/canvas/LiveOutputScreen.h"

#include "led_design/canvas/MainImpact.h"
#include "veru/user/interaction/interaction.h"


LiveOutputScreen::LiveOutputScreen(::user::interaction * phost, ::Global * pglobal) :
   ::nanoui::Screen(phost, { 0, 0 }),
   m_pglobal(pglobal)
{

   phost->set_appearance(this);

   m_pimpact = ::pointer < ::MainImpact >::adopt(new ::MainImpact(pglobal, this));

   m_pimpact->m_bLive = true;

   set_visible(true);

}


LiveOutputScreen::~LiveOutputScreen() = default;


bool LiveOutputScreen::on_resize(const ::size_type < int > & size)
{

   ::nanoui::Screen::on_resize(size);

   cover(size);

   return true;

}


void LiveOutputScreen::cover(const ::size_type < int > & size)
{

   m_pimpact->m_point = { 0, 0 };

   m_pimpact->set_fixed_size(size);

   m_pimpact->set_size(size);

}
