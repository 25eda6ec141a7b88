#include "veru/http/message.h"

#include "veru/factory/factory.h"


namespace http
{


   message::message() = default;


   message::~message() = default;


   void add_message_factory_item(::factory::factory * pfactory)
   {

      pfactory->add_factory_item < ::http::message, ::nano::http::get >();

   }


} // namespace http
