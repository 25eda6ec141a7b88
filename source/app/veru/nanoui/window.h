#pragma once


#include "veru/nanoui/widget.h"


namespace nanoui
{


   // The movable window that dialogs, pop-ups and tool windows derive from; so far only
   // what the screen reads of it (its modal flag and title).
   class Window :
      public ::nanoui::Widget
   {
   public:


      ::string m_strTitle;
      bool m_bModal = false;


      explicit Window(::nanoui::Widget * pwidgetParent, const ::string & strTitle = {});
      ~Window() override;


   };


} // namespace nanoui
