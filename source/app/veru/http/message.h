#pragma once


#include "veru/message/message.h"
#include "veru/nano/http/get.h"


namespace factory { class factory; }
namespace http { class cookies; }


namespace http
{


   // The HTTP client's message: a routed message that is also a nano GET request.
   class message :
      virtual public ::message::message,
      virtual public ::nano::http::get
   {
   public:


      // Sent with the request as the Cookie header when it holds any.
      ::pointer < ::http::cookies > m_pcookies;
      // The request's protocol version ("HTTP/1.0", ...); empty: the client's own.
      ::string m_strProtocolVersion;


      message();
      ~message() override;


      // Performed by the HTTP client of the message's context, which writes the outcome back.
      bool run() override;


   };


   // The networking registration step for the message: it becomes what the factory makes
   // where a nano::http::get is asked for, replacing any earlier item.
   void add_message_factory_item(::factory::factory * pfactory);


} // namespace http
