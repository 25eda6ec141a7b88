#include "led_design/settings/SettingsFromLayer.h"

#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "veru/nanoui/button.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/popup_button.h"
#include "veru/nanoui/text_box.h"

#include <algorithm>


SettingsFromLayer::SettingsFromLayer(::Global * pglobal) :
   m_pglobal(pglobal)
{

}


SettingsFromLayer::~SettingsFromLayer() = default;


::pointer < ::boxes_layer > SettingsFromLayer::get_current_layer()
{

   if (!m_pglobal || !m_pglobal->m_pproject)
   {

      return {};

   }

   return m_pglobal->m_pproject->get_selected_screen_layer();

}


void SettingsFromLayer::collect_tab_order(const ::pointer_array < ::nanoui::Widget > & widgeta, enter_widget pfunctionEnter, enum_tab_order etaborder)
{

   auto & widgetaTabOrder = m_pglobal->m_widgetaTabOrder;

   for (auto & pwidget : widgeta)
   {

      if (dynamic_cast < ::nanoui::TextBox * >(pwidget.get()) || dynamic_cast < ::CheckboxWithFocus * >(pwidget.get()) || dynamic_cast < ::nanoui::Button * >(pwidget.get()))
      {

         if (etaborder == e_tab_order_append || std::find(widgetaTabOrder.begin(), widgetaTabOrder.end(), pwidget.get()) == widgetaTabOrder.end())
         {

            widgetaTabOrder.push_back(pwidget.get());

         }

      }

      if (pfunctionEnter && pfunctionEnter(pwidget.get()))
      {

         collect_tab_order(pwidget->m_children, pfunctionEnter, etaborder);

      }

      if (auto ppopupbutton = dynamic_cast < ::nanoui::PopupButton * >(pwidget.get()))
      {

         if (ppopupbutton->m_ppopup)
         {

            collect_tab_order(ppopupbutton->m_ppopup->m_children, pfunctionEnter, etaborder);

         }

      }

   }

}
