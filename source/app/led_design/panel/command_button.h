#pragma once


#include "veru/string/string.h"


class Global;
namespace nanoui { class Button; class Widget; }


namespace Halvern_VestrelPro
{


   // A panel button 80 wide that runs one of the controller's commands.
   ::nanoui::Button * add_command_button(::nanoui::Widget * pwidgetParent, const ::string & strCaption, ::Global * pglobal, void (::Global::* pcommand)());


} // namespace Halvern_VestrelPro
