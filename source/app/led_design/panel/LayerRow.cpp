#include "led_design/panel/LayerRow.h"

#include "led_design/document/Global.h"
#include "led_design/panel/list_row_grey.h"
#include "led_design/document/frame_lock.h"
#include "led_design/layer/app_layer.h"
#include "led_design/panel/LayerList.h"
#include "led_design/panel/RightPanel.h"
#include "led_design/project/project.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/NOP.h"
#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/grid_layout.h"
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
      WidgetWithBackground(pwidgetList, list_row_grey(0x1d), list_row_grey(0x33), list_row_grey(0x7f), pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_fill, {}, 0));

      m_pinfo = ::pointer < ClickableWidget >::adopt(new ClickableWidget(this, pglobal)).get();

      m_pinfo->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_middle, 0, 0));

      m_pcheckboxVisible = ::pointer < CheckboxWithFocus >::adopt(new CheckboxWithFocus(m_pinfo, "Visible", ::function_of < void(bool) >([this](bool bChecked) { on_visible(bChecked); }))).get();

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_program;

      m_pcheckboxVisible->set_checked(true, actioncontext);

      ::pointer < NOP >::adopt(new NOP(m_pinfo, SPACER_SIZE, SPACER_SIZE));

      m_pbuttonUp = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_pinfo, "")).get();

      m_pbuttonUp->m_iIconPosition = ::nanoui::e_icon_position_right;

      m_pbuttonUp->m_callback = ::procedure_of([this]() { move_up(); });

      m_pbuttonDown = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_pinfo, "")).get();

      m_pbuttonDown->m_iIconPosition = ::nanoui::e_icon_position_right;

      m_pbuttonDown->m_callback = ::procedure_of([this]() { move_down(); });

      auto select_on_click = ::function_of < bool() >([this]() { select(); return true; });

      auto drag_over = ::function_of < bool(ClickableWidget *, ClickableWidget *) >([this](ClickableWidget * pwidgetEntered, ClickableWidget * pwidgetDragged) { return on_drag_over(pwidgetEntered, pwidgetDragged); });

      m_pinfo->on_click = select_on_click;

      for (ClickableWidget * pwidget : { static_cast < ClickableWidget * >(this), m_pinfo })
      {

         pwidget->m_pwidgetDragGroup = pwidgetList;

         pwidget->on_drag_over = drag_over;

      }

   }


   LayerRow::~LayerRow() = default;


   LayerRow * LayerRow::row_of(::nanoui::Widget * pwidget)
   {

      for (; pwidget; pwidget = pwidget->m_pwidgetParent.get())
      {

         if (auto prow = dynamic_cast < LayerRow * >(pwidget))
         {

            return prow;

         }

      }

      return nullptr;

   }


   ::pointer < ::app_layer > LayerRow::layer() const
   {

      if (!m_pglobal->m_pproject)
      {

         return {};

      }

      return m_pglobal->m_pproject->get_layer(m_iIndex);

   }


   long long LayerRow::layer_count() const
   {

      return m_pglobal->m_pproject ? m_pglobal->m_pproject->m_layera.get_count() : 0;

   }


   void LayerRow::update(long long iIndex)
   {

      m_iIndex = iIndex;

      auto player = layer();

      if (!player)
      {

         return;

      }

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_program;

      m_pcheckboxVisible->set_checked(!player->m_bHidden, actioncontext);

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

      select_index(m_iIndex);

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

      if (m_iIndex < 0 || m_iIndex >= layer_count() - 1)
      {

         return;

      }

      swap_and_select(m_iIndex, m_iIndex + 1);

   }


   void LayerRow::move_down()
   {

      if (m_iIndex <= 0 || m_iIndex >= layer_count())
      {

         return;

      }

      swap_and_select(m_iIndex, m_iIndex - 1);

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

      auto prowEntered = row_of(pwidgetEntered);

      auto prowDragged = row_of(pwidgetDragged);

      if (!prowEntered || !prowDragged || prowEntered == prowDragged)
      {

         return false;

      }

      auto i = prowEntered->m_iIndex;

      auto j = prowDragged->m_iIndex;

      auto c = layer_count();

      if (i < 0 || j < 0 || i >= c || j >= c || i == j)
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
