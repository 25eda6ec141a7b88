#include "led_design/settings/SettingsBaseWindow.h"

#include "veru/nanoui/text_box.h"


SettingsBaseWindow::SettingsBaseWindow(::nanoui::Widget * pwidgetParent, ::Global * pglobal, const ::string & strTitle) :
   ::nanoui::Window(pwidgetParent, strTitle),
   ::SettingsFromLayer(pglobal)
{

}


SettingsBaseWindow::~SettingsBaseWindow() = default;


void SettingsBaseWindow::set_text_boxes_size(int iWidth, int iHeight)
{

   for (auto & pwidget : m_children)
   {

      if (dynamic_cast < ::nanoui::TextBox * >(pwidget.get()))
      {

         pwidget->set_fixed_size({ iWidth, iHeight });

      }

   }

}
