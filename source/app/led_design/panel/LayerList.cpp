#include "led_design/panel/LayerList.h"

#include "led_design/document/Global.h"
#include "led_design/panel/AddLayerContextMenu.h"
#include "led_design/panel/LayerRow.h"
#include "led_design/project/project.h"
#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/check_box.h"


namespace
{


   // The info widget's parent: a layer list's rows are all layer rows.
   ::Halvern_VestrelPro::LayerRow * layer_row(::Halvern_VestrelPro::ScrollList::list_item * pitem)
   {

      return static_cast < ::Halvern_VestrelPro::LayerRow * >(pitem->m_pinfo->m_pwidgetParent.get());

   }


} // namespace


W_LayerScrollList::W_LayerScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::Halvern_VestrelPro::ScrollList(pwidgetParent, pglobal, true)
{

}


W_LayerScrollList::~W_LayerScrollList() = default;


::pointer < ::Halvern_VestrelPro::ListRow > W_LayerScrollList::new_row()
{

   return ::pointer < ::Halvern_VestrelPro::LayerRow >::adopt(new ::Halvern_VestrelPro::LayerRow(this, m_pglobal));

}


void W_LayerScrollList::finish_new(list_item * pitem, long long)
{

   layer_row(pitem)->add_controls(m_imageUp.m_iHandle, m_imageDown.m_iHandle);

}


void W_LayerScrollList::update(list_item * pitem, long long iIndex)
{

   pitem->m_iIndex = iIndex;

}


void W_LayerScrollList::on_init_contained_item(list_item * pitem, long long)
{

   layer_row(pitem)->join_drag_group(this);

}


::nanoui::Widget * W_LayerScrollList::current_item()
{

   if (!m_pglobal || !m_pglobal->m_pproject)
   {

      return nullptr;

   }

   auto player = m_pglobal->m_pproject->get_selected_layer();

   ::pointer < list_item > pitem;

   if (!player || !m_mapItem.lookup(player.get(), pitem) || !pitem)
   {

      return nullptr;

   }

   return (::nanoui::Widget *) pitem->m_prow;

}


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int CLONE_BUTTON_WIDTH = 80;


   } // namespace


   LayerList::LayerList(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::Halvern_VestrelPro::RightPanelList(pwidgetParent, pglobal, true)
   {

      m_pbuttonClone = add_tool_button("Clone Current", "Duplicate currently selected layer and add it to top.");

      m_pbuttonClone->set_fixed_size({ CLONE_BUTTON_WIDTH, 0 });

      m_pbuttonClone->m_callback = ::procedure_of([pglobal]() { pglobal->clone_current_layer(); });

      m_pbuttonAdd = add_tool_button("+", "Append completely new layer to top.");

      m_pbuttonAdd->m_callback = ::procedure_of([this]() { open_add_layer_menu(); });

      m_pbuttonDelete = add_tool_button("-", "Remove active layer.");

      m_pbuttonDelete->m_callback = ::procedure_of([pglobal]() { pglobal->delete_current_layer(); });

      m_pcheckboxDrawCurrentOnly = ::pointer < ::nanoui::CheckBox >::adopt(new ::nanoui::CheckBox(m_ptoolbar, "Draw Current Only"));

      m_pcheckboxDrawCurrentOnly->m_strTooltip = "Force all layers except current be transparent.";

      m_pcheckboxDrawCurrentOnly->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked) { on_draw_current_only(bChecked); });

      defer_first_fill();

   }


   LayerList::~LayerList() = default;


   ::nanoui::Button * LayerList::add_tool_button(const ::string & strCaption, const ::string & strTooltip)
   {

      auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_ptoolbar, strCaption)).get();

      pbutton->m_strTooltip = strTooltip;

      return pbutton;

   }


   void LayerList::open_add_layer_menu()
   {

      auto pmainscreen = dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(screen());

      if (!pmainscreen || !pmainscreen->m_paddlayermenu)
      {

         return;

      }

      pmainscreen->m_paddlayermenu->open_at(pmainscreen->m_pointLastMouseButton);

      pmainscreen->set_need_redraw();

      pmainscreen->post_redraw();

   }


   void LayerList::on_draw_current_only(bool)
   {

      // The canvas reads the box when it builds a frame: the lists and the frame both change.
      if (auto pmainscreen = dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(screen()))
      {

         pmainscreen->reload_all();

      }

      m_pglobal->redraw_views();

   }


} // namespace Halvern_VestrelPro
