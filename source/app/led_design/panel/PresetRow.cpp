#include "led_design/panel/PresetRow.h"

#include "led_design/document/Global.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/button.h"


namespace Halvern_VestrelPro
{


   PresetRow::PresetRow(::nanoui::Widget * pwidgetList, ::Global * pglobal) :
      ListRow(pwidgetList, pglobal)
   {

   }


   PresetRow::~PresetRow() = default;


   void PresetRow::add_controls()
   {

      auto pitem = m_pitem;

      pitem->m_pbuttonClone = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pitem->m_pinfo, "Clone")).get();

      pitem->m_pbuttonClone->m_callback = ::procedure_of([this]() { clone_preset(); });

      pitem->m_pbuttonFirst = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pitem->m_pinfo, "-")).get();

      pitem->m_pbuttonFirst->m_strTooltip = "Delete this preset.";

      pitem->m_pbuttonFirst->m_callback = ::procedure_of([this]() { delete_preset(); });

   }


   void PresetRow::clone_preset()
   {

      const auto iIndex = index();

      // The copy is refused for a stale index or without a project: a button must not throw.
      if (!m_pglobal->m_pproject || iIndex < 0 || iIndex >= m_pglobal->get_presets().get_count())
      {

         return;

      }

      m_pglobal->apply_preset(iIndex);

   }


   void PresetRow::delete_preset()
   {

      m_pglobal->remove_preset(index());

   }


} // namespace Halvern_VestrelPro
