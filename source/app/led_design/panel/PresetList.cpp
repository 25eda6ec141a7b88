#include "led_design/panel/PresetList.h"

#include "led_design/document/Global.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/button.h"


W_PresetScrollList::W_PresetScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
   ::Halvern_VestrelPro::ScrollList(pwidgetParent, pglobal, false)
{

}


W_PresetScrollList::~W_PresetScrollList() = default;


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int PRESET_BUTTON_WIDTH = 80;


   } // namespace


   PresetList::PresetList(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::Halvern_VestrelPro::RightPanelList(pwidgetParent, pglobal, false)
   {

      m_pbuttonLoad = add_tool_button("Load Presets", &::Global::open_presets_button);

      m_pbuttonSave = add_tool_button("Save Presets", &::Global::save_presets_button);

      m_pbuttonAdd = add_tool_button("Add to Preset", &::Global::store_preset);

      defer_first_fill();

   }


   PresetList::~PresetList() = default;


   ::nanoui::Button * PresetList::add_tool_button(const ::string & strCaption, void (::Global::* pcommand)())
   {

      auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(m_ptoolbar, strCaption)).get();

      pbutton->set_fixed_size({ PRESET_BUTTON_WIDTH, 0 });

      auto pglobal = m_pglobal;

      pbutton->m_callback = ::procedure_of([pglobal, pcommand]() { (pglobal->*pcommand)(); });

      return pbutton;

   }


} // namespace Halvern_VestrelPro
