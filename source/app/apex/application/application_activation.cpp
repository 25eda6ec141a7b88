#include "apex/application/application.h"
#include "apex/interprocess/communication.h"
#include "apex/interprocess/target.h"

#include "veru/property/property_set.h"
#include "veru/object/critical_section_lock.h"


namespace apex
{


   bool application::handle_uri(const ::scoped_string & scopedstrUri)
   {

      ::string strHtml;

      ::property_set set;

      auto estatus = on_html_page(nullptr, strHtml, scopedstrUri, set);

      auto iStatus = estatus.as_i64();

      if (iStatus >= 0 && iStatus != 4)
      {

         return true;

      }

      auto pcommunication = m_pinterprocesscommunication;

      if (!pcommunication || !pcommunication->m_ptarget)
      {

         properties().set_property("activation.note1", "m_pinterprocesscommunication was null for uri=\"" + ::string(scopedstrUri) + "\"");

         add_activation_message(scopedstrUri);

         return false;

      }

      pcommunication->handle_own_call(scopedstrUri);

      return false;

   }


   void application::add_activation_message(const ::scoped_string & scopedstrMessage)
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionCreator);

         m_straActivationMessage.add(::string(scopedstrMessage));

      }

      on_activation_message_added();

   }


   void application::on_activation_message_added()
   {

   }


   bool application::has_activation_messages()
   {

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      return m_straActivationMessage.has_element();

   }


   void application::deliver_activation_messages()
   {

      ::pointer < ::interprocess::communication > pcommunication;

      while (true)
      {

         ::string strMessage;

         {

            ::critical_section_lock lock(&m_pcriticalsectionCreator);

            if (!m_bActivationDelivery || m_straActivationMessage.is_empty() || (!pcommunication && !m_pinterprocesscommunication))
            {

               return;

            }

            if (!pcommunication)
            {

               pcommunication = m_pinterprocesscommunication;

            }

            strMessage = m_straActivationMessage[0];

            m_straActivationMessage.erase(0);

         }

         // Not under the mutex: a dispatched call may queue further messages.
         properties().set_property("activation.note2", "m_straActivationMessage.pick_first()=\"" + strMessage + "\"");

         pcommunication->handle_own_call(strMessage);

      }

   }


} // namespace apex
