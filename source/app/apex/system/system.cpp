#include "apex/system/system.h"

#include "apex/component/component.h"
#include "apex/session/session.h"
#include "veru/factory/factory.h"
#include "veru/http/context.h"
#include "veru/http/message.h"


namespace apex
{


   system::system()
   {

      m_eflagTask |= e_task_flag_has_message_loop;

      register_factory_items();

   }


   system::~system()
   {

   }


   void system::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      ::platform::system::handle_topic(ptopic, phandlercontext);

   }


   void system::on_request(::request * prequest)
   {

      ::platform::system::on_request(prequest);

   }


   void system::register_factory_items()
   {

      auto pfactory = m_pfactoryProcess.get();

      pfactory->add_factory_item < ::apex::session, ::apex::session >();

      pfactory->add_factory_item < ::http::context, ::platform::http >();

      ::http::add_message_factory_item(pfactory);

      pfactory->add_factory_item < ::apex::component, ::component >();

   }


} // namespace apex
