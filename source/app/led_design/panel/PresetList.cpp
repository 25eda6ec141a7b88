#include "led_design/panel/PresetList.h"

#include "led_design/document/Global.h"
#include "led_design/panel/PresetRow.h"
#include "led_design/panel/command_button.h"


W_PresetScrollList::W_PresetScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::Halvern_VestrelPro::ScrollList(pwidgetParent, pglobal, false)
{

}


W_PresetScrollList::~W_PresetScrollList() = default;


::pointer < ::Halvern_VestrelPro::ListRow > W_PresetScrollList::new_row()
{

   return ::pointer < ::Halvern_VestrelPro::PresetRow >::adopt(new ::Halvern_VestrelPro::PresetRow(this, m_pglobal));

}


void W_PresetScrollList::finish_new(list_item * pitem, long long)
{

   // The info widget's parent: a preset list's rows are all preset rows.
   static_cast < ::Halvern_VestrelPro::PresetRow * >(pitem->m_pinfo->m_pwidgetParent.get())->add_controls();

}


void W_PresetScrollList::update(list_item * pitem, long long iIndex)
{

   pitem->m_iIndex = iIndex;

}


namespace Halvern_VestrelPro
{


   PresetList::PresetList(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::Halvern_VestrelPro::RightPanelList(pwidgetParent, pglobal, false)
   {

      m_pbuttonLoad = add_command_button(m_ptoolbar, "Load Presets", pglobal, &::Global::open_presets_button);

      m_pbuttonSave = add_command_button(m_ptoolbar, "Save Presets", pglobal, &::Global::save_presets_button);

      m_pbuttonAdd = add_command_button(m_ptoolbar, "Add to Preset", pglobal, &::Global::store_preset);

      defer_first_fill();

   }


   PresetList::~PresetList() = default;


} // namespace Halvern_VestrelPro
