#include "led_design/panel/PresetList.h"

#include "led_design/document/Global.h"
#include "led_design/panel/command_button.h"


W_PresetScrollList::W_PresetScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::Halvern_VestrelPro::ScrollList(pwidgetParent, pglobal, false)
{

}


W_PresetScrollList::~W_PresetScrollList() = default;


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
