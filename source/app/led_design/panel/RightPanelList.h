#pragma once


#include "veru/nanoui/widget.h"


class Global;
namespace nanoui { class VScrollPanel; }


namespace Halvern_VestrelPro
{


   class ScrollList;


   // The frame of a right-panel list: a scroll panel holding the list, above a toolbar. A
   // fixed size is divided between them at the next layout, when the toolbar can be measured.
   class RightPanelList :
      public ::nanoui::Widget
   {
   public:


      ::Global * m_pglobal;
      ::nanoui::VScrollPanel * m_pscrollpanel = nullptr;
      ::Halvern_VestrelPro::ScrollList * m_plist = nullptr;
      ::nanoui::Widget * m_ptoolbar = nullptr;


      RightPanelList(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bLayerList);
      ~RightPanelList() override;


      void set_fixed_size(const ::size_type < int > & size) override;

      // The sizing the fixed size asks for, with the toolbar measured in the context.
      void size_children(::nano2d::context * pcontext, const ::size_type < int > & size);
      // The first fill of the list at the next layout, then a new layout and frame.
      void defer_first_fill();


   };


} // namespace Halvern_VestrelPro
