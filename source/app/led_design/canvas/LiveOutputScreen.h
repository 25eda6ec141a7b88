#pragma once


#include "veru/nanoui/screen.h"


class Global;
class MainImpact;


// The live output window's screen: one live canvas over the same controller, always covering
// the whole screen.
class LiveOutputScreen :
   public ::nanoui::Screen
{
public:


   ::Global * m_pglobal = nullptr;
   ::pointer < ::MainImpact > m_pimpact;


   // Registers itself as the window's appearance, which takes the window's input.
   LiveOutputScreen(::user::interaction * phost, ::Global * pglobal);
   ~LiveOutputScreen() override;


   bool on_resize(const ::size_type < int > & size) override;
   // The canvas at (0, 0) with the size, fixed: the screen's layout would otherwise give it
   // its preferred size, the design's, which is not the monitor's.
   void cover(const ::size_type < int > & size);


};
