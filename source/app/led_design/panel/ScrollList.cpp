#include "led_design/panel/ScrollList.h"

#include "veru/nanoui/box_layout.h"


namespace Halvern_VestrelPro
{


   ScrollList::ScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bLayerList) :
      ::nanoui::Widget(pwidgetParent),
      m_bLayerList(bLayerList),
      m_pglobal(pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_fill, { 5, 5, 0, 5 }, 0));

   }


   ScrollList::~ScrollList() = default;


   void ScrollList::update_from_project(::nano2d::context *)
   {

      set_need_layout();

      set_need_redraw();

      post_redraw();

   }


} // namespace Halvern_VestrelPro
