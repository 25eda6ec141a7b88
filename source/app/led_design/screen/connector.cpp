#include "led_design/screen/connector.h"

#include "led_design/screen/boxes_layer.h"
#include "veru/object/synchronous_lock.h"

#include <algorithm>


void connector::on_edited()
{

   m_pdescription->m_player->set_changed();

}


void connector::set_text(const ::scoped_string & scopedstr)
{

   auto player = m_pdescription->m_player;

   // The frame build reads the names while it draws the markers.
   synchronous_lock lock(player->frame_mutex());

   lock.lock();

   name = scopedstr;

   if (m_pdescription->m_bPower)
   {

      if (!m_bSecondKind)
      {

         player->collect_connector_names(player->m_straSConnectorNames, player->m_pconnectorsS);

      }

      return;

   }

   if (m_bSecondKind)
   {

      player->collect_connector_names(player->m_straRConnectorNames, player->m_pconnectorsR);

   }
   else
   {

      player->collect_connector_names(player->m_straPConnectorNames, player->m_pconnectorsP);

   }

}


::string connector::get_text()
{

   return name.is_empty() ? default_name() : name;

}


::string connector::default_name() const
{

   ::string str;

   if (!m_pdescription->m_bPower)
   {

      str.format(m_bSecondKind ? "R%lld" : "P%lld", m_iNumber);

   }
   else if (m_bSecondKind)
   {

      str.format("s%lld", m_iNumber);

   }
   else
   {

      str.format("S%lld-%lld", (m_iNumber - 1) / 6 + 1, (m_iNumber - 1) % 6 + 1);

   }

   return str;

}


::nanoui::rectangle_f32 connector::get_edit_rectangle(::nanoui::in_place_edit_mapper * pmapper)
{

   auto rectangle = m_rectangle;

   float fWidth = std::min(2.0f * (float) m_pdescription->m_player->m_iBoxWidth, 3.0f * (rectangle.right - rectangle.left));

   rectangle.right = rectangle.left + fWidth;

   return pmapper->map_rectangle_to_widget(rectangle);

}
