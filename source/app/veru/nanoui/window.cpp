#include "veru/nanoui/window.h"


namespace nanoui
{


   Window::Window(::nanoui::Widget * pwidgetParent, const ::string & strTitle) :
      ::nanoui::Widget(pwidgetParent),
      m_strTitle(strTitle)
   {

   }


   Window::~Window() = default;


} // namespace nanoui
