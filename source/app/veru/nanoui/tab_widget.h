#pragma once


#include "veru/collection/pair_map.h"
#include "veru/nanoui/tab_widget_base.h"


namespace nanoui
{


   // Tab headers with one content widget per tab; only the active tab's content shows.
   class TabWidget :
      public ::nanoui::TabWidgetBase
   {
   public:


      ::pair_map < long long, ::pointer < ::nanoui::Widget > > m_mapContent;
      // The content of an erased tab leaves the tree.
      bool m_bRemoveContent = true;


      TabWidget(::nanoui::Widget * pwidgetParent, const ::string & strFont);
      ~TabWidget() override;


      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void erase_tab(long long iId) override;
      void update_visibility() override;


      // The content is expected to be a child of this widget.
      long long append_tab(const ::string & strCaption, ::nanoui::Widget * pwidgetContent);


   };


} // namespace nanoui
