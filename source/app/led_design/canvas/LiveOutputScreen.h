#pragma once


#include "veru/nanoui/screen.h"


class Global;
class MainImpact;


// The live output window's screen: one live canvas over the same controller.
class LiveOutputScreen :
   public ::nanoui::Screen
{
public:


   ::pointer < ::MainImpact > m_pimpact;


   LiveOutputScreen(::user::interaction * phost, ::Global * pglobal);
   ~LiveOutputScreen() override;


};
