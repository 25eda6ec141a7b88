#include "led_design/panel/LayerRow.h"

#include "led_design/document/Global.h"
#include "led_design/document/frame_lock.h"
#include "led_design/layer/app_layer.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/project/project.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/NOP.h"
#include "led_design/settings/tool_controls.h"
#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/button.h"
#include "veru/object/synchronous_lock.h"


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int SPACER_SIZE = 20;


      ::Halvern_VestrelPro::MainScreen * main_screen_of(::nanoui::Widget * pwidget)
      {

         return dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(pwidget->screen());

      }


   } // namespace


   LayerRow::LayerRow(::nanoui::Widget * pwidgetList, ::Global * pglobal) :
      ListRow(pwidgetList, pglobal)
   {

   }


   LayerRow::~LayerRow() = default;


   void LayerRow::add_controls(int iIconUp, int iIconDown)
   {

      auto pitem = m_pitem;

      auto pinfo = pitem->m_pinfo;

      auto pcheckbox = ::pointer < CheckboxWithFocus >::adopt(new CheckboxWithFocus(pinfo, "Visible", ::function_of < void(bool) >([this](bool bChecked) { on_visible(bChecked); }))).get();

      pcheckbox->set_checked(true, ::silent_action());

      pitem->m_pcheckboxVisible = pcheckbox;

      ::pointer < NOP >::adopt(new NOP(pinfo, SPACER_SIZE, SPACER_SIZE));

      auto arrow = [pinfo](int iIcon, const ::function < void() > & procedure)
      {

         auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pinfo, "", iIcon)).get();

         pbutton->m_iIconPosition = ::nanoui::e_icon_position_right;

         pbutton->m_callback = procedure;

         return pbutton;

      };

      pitem->m_pbuttonFirst = arrow(iIconUp, ::procedure_of([this]() { move_up(); }));

      pitem->m_pbuttonSecond = arrow(iIconDown, ::procedure_of([this]() { move_down(); }));

   }


   void LayerRow::join_drag_group(ScrollList * plist)
   {

      auto select_on_click = ::function_of < bool() >([this]() { select(); return true; });

      auto drag_over = ::function_of < bool(ClickableWidget *, ClickableWidget *) >([this](ClickableWidget * pwidgetEntered, ClickableWidget * pwidgetDragged) { return on_drag_over(pwidgetEntered, pwidgetDragged); });

      ClickableWidget * const widgeta[] = { m_pitem->m_pinfo, m_pitem->m_ppreview, this };

      for (auto pwidget : widgeta)
      {

         pwidget->m_pwidgetDragGroup = plist;

         pwidget->on_drag_over = drag_over;

      }

      m_pitem->m_pinfo->on_click = select_on_click;

      m_pitem->m_ppreview->on_click = select_on_click;

   }


   ScrollList * LayerRow::list() const
   {

      return dynamic_cast < ScrollList * >(m_pwidgetParent.get());

   }


   ::pointer < ::app_layer > LayerRow::layer()
   {

      if (!m_pglobal->m_pproject)
      {

         return {};

      }

      return m_pglobal->m_pproject->get_layer(index());

   }


   long long LayerRow::layer_count() const
   {

      return m_pglobal->m_pproject ? m_pglobal->m_pproject->m_layera.get_count() : 0;

   }


   void LayerRow::select_index(long long iIndex)
   {

      if (auto pmainscreen = main_screen_of(this))
      {

         pmainscreen->set_current_layer(iIndex);

      }

   }


   void LayerRow::select()
   {

      select_index(index());

   }


   void LayerRow::swap_and_select(long long iIndex, long long iOther)
   {

      {

         synchronous_lock lock(m_pglobal->m_pmutexFrame);

         lock.lock();

         auto & layera = m_pglobal->m_pproject->m_layera;

         ::pointer < ::app_layer > player = layera[iIndex];

         layera[iIndex] = layera[iOther];

         layera[iOther] = player;

      }

      m_pglobal->redraw_views();

      select_index(iOther);

   }


   void LayerRow::move_up()
   {

      const auto iIndex = index();

      if (iIndex < 0 || iIndex >= layer_count() - 1)
      {

         return;

      }

      swap_and_select(iIndex, iIndex + 1);

   }


   void LayerRow::move_down()
   {

      const auto iIndex = index();

      if (iIndex <= 0 || iIndex >= layer_count())
      {

         return;

      }

      swap_and_select(iIndex, iIndex - 1);

   }


   void LayerRow::on_visible(bool bChecked)
   {

      auto player = layer();

      // Only a box that disagrees with its layer is a change.
      if (!player || player->m_bHidden != bChecked)
      {

         return;

      }

      player->m_bHidden = !bChecked;

      player->m_bChanged = true;

      m_pglobal->redraw_views();

   }


   bool LayerRow::on_drag_over(ClickableWidget * pwidgetEntered, ClickableWidget * pwidgetDragged)
   {

      auto plist = list();

      if (!plist)
      {

         return false;

      }

      // The indices come from where the layers stand now, not from the last refresh.
      const auto i = plist->index_of_widget(pwidgetEntered);

      const auto j = plist->index_of_widget(pwidgetDragged);

      if (i < 0 || j < 0 || i == j)
      {

         return false;

      }

      auto pmainscreen = main_screen_of(this);

      if (!pmainscreen || !pmainscreen->m_prightpanel || !pmainscreen->m_prightpanel->m_playerlist)
      {

         return false;

      }

      {

         synchronous_lock lock(m_pglobal->m_pmutexFrame);

         lock.lock();

         auto & layera = m_pglobal->m_pproject->m_layera;

         ::pointer < ::app_layer > player = layera[j];

         layera.erase_at(j);

         layera.insert_at(i, player);

      }

      pmainscreen->set_current_layer(i);

      m_pglobal->redraw_views();

      if (m_pwidgetParent)
      {

         m_pwidgetParent->set_need_layout();

         m_pwidgetParent->set_need_redraw();

         m_pwidgetParent->post_redraw();

      }

      return true;

   }


} // namespace Halvern_VestrelPro
