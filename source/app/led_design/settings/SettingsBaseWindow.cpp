#include "led_design/settings/SettingsBaseWindow.h"

#include "led_design/shell/MainScreen.h"
#include "veru/function/callable_procedure.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"


SettingsBaseWindow::SettingsBaseWindow(::nanoui::Widget * pwidgetParent, ::Global * pglobal, const ::string & strTitle) :
   ::nanoui::Window(pwidgetParent, strTitle),
   ::SettingsFromLayer(pglobal)
{

   auto pbuttonClose = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(button_panel(), "x"));

   pbuttonClose->m_callback = ::procedure_of([this]() { toggle_shown(); });

   // Where tool windows overlap, the lower one's texts do not show through.
   m_bOpaqueBody = true;

}


SettingsBaseWindow::~SettingsBaseWindow() = default;


void SettingsBaseWindow::set_text_boxes_fixed_size(int iWidth, int iHeight)
{

   for (auto & pwidget : m_children)
   {

      if (dynamic_cast < ::nanoui::TextBox * >(pwidget.get()))
      {

         pwidget->set_fixed_size({ iWidth, iHeight });

      }

   }

}


void SettingsBaseWindow::toggle_shown()
{

   m_bShown = !m_bShown;

   auto pscreen = dynamic_cast < ::Halvern_VestrelPro::MainScreen * >(screen());

   if (!pscreen)
   {

      return;

   }

   pscreen->save_tool_layout();

   pscreen->show_toggled_tool_windows();

   // Hidden by its menu key, the window would keep the focus: Space would flip a box no one
   // sees and typing would go into a field no one sees.
   if (!visible() && focused())
   {

      pscreen->update_focus(nullptr);

   }

}


void SettingsBaseWindow::take_layer_shown(const ::boxes_layer * player)
{

   if (player == m_playerShown)
   {

      return;

   }

   drop_typed_text();

   m_playerShown = player;

}


void SettingsBaseWindow::drop_typed_text()
{

   auto pscreen = screen();

   if (!pscreen || pscreen->m_focuspath.is_empty() || pscreen->m_focuspath.find_first(this) < 0)
   {

      return;

   }

   if (auto ptextbox = dynamic_cast < ::nanoui::TextBox * >(pscreen->m_focuspath.first().get()))
   {

      ptextbox->drop_typed_text();

   }

}
