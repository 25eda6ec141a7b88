#include "veru/http/message.h"

#include "veru/factory/factory.h"


namespace http
{


   // The client's requests start with 4 where a plain record starts with 0.
   message::message()
   {

      m_iZero = 4;

   }


   message::~message() = default;


   void add_message_factory_item(::factory::factory * pfactory)
   {

      pfactory->add_factory_item < ::http::message, ::nano::http::get >();

   }


} // namespace http
