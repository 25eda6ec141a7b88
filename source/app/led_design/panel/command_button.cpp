#include "led_design/panel/command_button.h"

#include "led_design/document/Global.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/button.h"


namespace Halvern_VestrelPro
{


   ::nanoui::Button * add_command_button(::nanoui::Widget * pwidgetParent, const ::string & strCaption, ::Global * pglobal, void (::Global::* pcommand)())
   {

      constexpr int COMMAND_BUTTON_WIDTH = 80;

      auto pbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(pwidgetParent, strCaption)).get();

      pbutton->set_fixed_size({ COMMAND_BUTTON_WIDTH, 0 });

      pbutton->m_callback = ::procedure_of([pglobal, pcommand]() { (pglobal->*pcommand)(); });

      return pbutton;

   }


} // namespace Halvern_VestrelPro
