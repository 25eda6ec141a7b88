#include "led_design/panel/PresetRow.h"

#include "led_design/document/Global.h"
#include "led_design/panel/list_row_grey.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/grid_layout.h"


namespace Halvern_VestrelPro
{


   PresetRow::PresetRow(::nanoui::Widget * pwidgetList, ::Global * pglobal) :
      WidgetWithBackground(pwidgetList, list_row_grey(0x1d), list_row_grey(0x33), list_row_grey(0x7f), pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_fill, {}, 0));

      m_pinfo = ::pointer < ClickableWidget >::adopt(new ClickableWidget(this, pglobal)).get();

      m_pinfo->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_middle, 0, 0));

      m_pbuttonClone = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_pinfo, "Clone")).get();

      m_pbuttonClone->m_callback = ::procedure_of([this]() { clone_preset(); });

      m_pbuttonDelete = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_pinfo, "-")).get();

      m_pbuttonDelete->m_strTooltip = "Delete this preset.";

      m_pbuttonDelete->m_callback = ::procedure_of([this]() { delete_preset(); });

   }


   PresetRow::~PresetRow() = default;


   void PresetRow::update(long long iIndex)
   {

      m_iIndex = iIndex;

   }


   void PresetRow::clone_preset()
   {

      // The copy is refused for a stale index or without a project: a button must not throw.
      if (!m_pglobal->m_pproject || m_iIndex < 0 || m_iIndex >= m_pglobal->get_presets().get_count())
      {

         return;

      }

      m_pglobal->apply_preset(m_iIndex);

   }


   void PresetRow::delete_preset()
   {

      m_pglobal->remove_preset(m_iIndex);

   }


} // namespace Halvern_VestrelPro
