#include "led_design/screen/connector.h"
#include "veru/nanoui/in_place_edit_mapper.h"

#include "led_design/screen/boxes_layer.h"
#include "veru/object/synchronous_lock.h"
#include "veru/payload/payload.h"

#include <algorithm>


void connector::on_edit_notify()
{

   on_edited();

}


void connector::set_value(const ::payload & payload)
{

   set_text(payload.as_string());

}


::string connector::edit_text()
{

   return get_text();

}


void connector::edit_rectangle(::rectangle_type < float > & rectangle, ::nanoui::in_place_edit_mapper * pmapper)
{

   rectangle = get_edit_rectangle(pmapper);

}


void connector::on_edited()
{

   if (!m_pdescription)
   {

      return;

   }

   m_pdescription->m_player->set_changed();

}


void connector::set_text(const ::scoped_string & scopedstr)
{

   if (!m_pdescription)
   {

      name = scopedstr;

      return;

   }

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

   if (!m_pdescription || !m_pdescription->m_bPower)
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


::rectangle_type < float > connector::get_edit_rectangle(::nanoui::in_place_edit_mapper * pmapper)
{

   auto rectangle = m_rectangle;

   float fWidth = 3.0f * (rectangle.right - rectangle.left);

   if (m_pdescription)
   {

      fWidth = std::min(2.0f * (float) m_pdescription->m_player->m_iBoxWidth, fWidth);

   }

   rectangle.right = rectangle.left + fWidth;

   ::rectangle_type < float > rectangleWidget;

   pmapper->map_in_place_edit_rectangle(rectangleWidget, rectangle, this);

   return rectangleWidget;

}
