#pragma once


#include "veru/nanoui/widget.h"


class Global;


namespace Halvern_VestrelPro
{


   // The list body of a right-panel frame: the open project's layers or the preset
   // collection. Here only its frame-facing part; the rows come with the row widgets.
   class ScrollList :
      public ::nanoui::Widget
   {
   public:


      bool m_bLayerList;
      ::Global * m_pglobal;


      ScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bLayerList);
      ~ScrollList() override;


      virtual void update_from_project(::nano2d::context * pcontext);


   };


} // namespace Halvern_VestrelPro
