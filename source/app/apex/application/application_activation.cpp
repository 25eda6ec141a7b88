#include "apex/application/application.h"
#include "apex/interprocess/communication.h"
#include "apex/interprocess/target.h"

#include "veru/property/property_set.h"
#include "veru/object/critical_section_lock.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>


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

      auto pcommunication = interprocess_communication();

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

      while (true)
      {

         ::pointer < ::interprocess::communication > pcommunication;

         ::string strMessage;

         {

            ::critical_section_lock lock(&m_pcriticalsectionCreator);

            if (!m_bActivationDelivery || m_straActivationMessage.is_empty() || !m_pinterprocesscommunication)
            {

               return;

            }

            pcommunication = m_pinterprocesscommunication;

            strMessage = m_straActivationMessage[0];

            m_straActivationMessage.erase(0);

            m_threadidaDelivering.push_back(std::this_thread::get_id());

         }

         auto end_delivery = [this]()
         {

            ::critical_section_lock lock(&m_pcriticalsectionCreator);

            m_threadidaDelivering.erase(std::find(m_threadidaDelivering.begin(), m_threadidaDelivering.end(), std::this_thread::get_id()));

         };

         // Not under the mutex: a dispatched call may queue further messages.
         try
         {

            properties().set_property("activation.note2", "m_straActivationMessage.pick_first()=\"" + strMessage + "\"");

            pcommunication->handle_own_call(strMessage);

         }
         catch (...)
         {

            end_delivery();

            throw;

         }

         end_delivery();

      }

   }


   ::pointer < ::interprocess::communication > application::interprocess_communication()
   {

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      return m_pinterprocesscommunication;

   }


   ::pointer < ::interprocess::communication > application::take_interprocess_communication()
   {

      ::pointer < ::interprocess::communication > pcommunication;

      ::critical_section_lock lock(&m_pcriticalsectionCreator);

      std::swap(pcommunication, m_pinterprocesscommunication);

      // A delivery under way on another thread finishes first: the end goes on to the
      // application's properties, which the delivery writes. One on this thread is the caller.
      while (std::any_of(m_threadidaDelivering.begin(), m_threadidaDelivering.end(), [](const std::thread::id & id) { return id != std::this_thread::get_id(); }))
      {

         lock.unlock();

         std::this_thread::sleep_for(std::chrono::milliseconds(1));

         lock.lock();

      }

      return pcommunication;

   }


} // namespace apex
