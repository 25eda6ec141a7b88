#include "led_design/panel/RightPanelList.h"

#include "led_design/panel/LayerList.h"
#include "led_design/panel/PresetList.h"
#include "veru/function/callable_function.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/vscroll_panel.h"


namespace Halvern_VestrelPro
{


   namespace
   {


      // Room beside the list for the scroll panel's bar.
      constexpr int SCROLL_BAR_ROOM = 12;
      constexpr int TOOLBAR_GAP = 10;


   } // namespace


   RightPanelList::RightPanelList(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bLayerList) :
      ::nanoui::Widget(pwidgetParent),
      m_pglobal(pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, {}, 5));

      m_pscrollpanel = ::pointer < ::nanoui::VScrollPanel >::adopt(new ::nanoui::VScrollPanel(this)).get();

      if (bLayerList)
      {

         m_plist = ::pointer < ::W_LayerScrollList >::adopt(new ::W_LayerScrollList(m_pscrollpanel, pglobal)).get();

      }
      else
      {

         m_plist = ::pointer < ::W_PresetScrollList >::adopt(new ::W_PresetScrollList(m_pscrollpanel, pglobal)).get();

      }

      m_ptoolbar = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(this)).get();

      m_ptoolbar->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_middle, {}, 5));

   }


   RightPanelList::~RightPanelList() = default;


   void RightPanelList::set_fixed_size(const ::size_type < int > & size)
   {

      if (!m_plist || !m_ptoolbar)
      {

         return;

      }

      ::nanoui::Widget::set_fixed_size(size);

      // Replaces an earlier sizing or the first fill: only the latest size counts.
      m_procedurePendingLayout = ::function_of < void(::nano2d::context *) >([this, size](::nano2d::context * pcontext)
      {

         size_children(pcontext, size);

      });

   }


   void RightPanelList::size_children(::nano2d::context * pcontext, const ::size_type < int > & size)
   {

      const int iToolbarHeight = m_ptoolbar->preferred_size(pcontext).cy;

      const ::size_type < int > sizeScroll{ size.cx, size.cy - iToolbarHeight - TOOLBAR_GAP };

      m_pscrollpanel->set_fixed_size(sizeScroll);

      m_pscrollpanel->set_size(sizeScroll);

      const ::size_type < int > sizeList{ size.cx - SCROLL_BAR_ROOM, sizeScroll.cy };

      m_plist->set_fixed_size(sizeList);

      m_plist->set_size(sizeList);

   }


   void RightPanelList::defer_first_fill()
   {

      auto plist = m_plist;

      m_procedurePendingLayout = ::function_of < void(::nano2d::context *) >([plist](::nano2d::context * pcontext)
      {

         plist->update_from_project(pcontext);

      });

      if (auto pscreen = screen())
      {

         pscreen->set_need_layout();

         pscreen->set_need_redraw();

         pscreen->post_redraw();

      }

   }


} // namespace Halvern_VestrelPro
