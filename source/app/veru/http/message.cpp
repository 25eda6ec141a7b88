#include "veru/http/message.h"

#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/file/file_context.h"
#include "veru/http/context.h"
#include "veru/platform/application.h"


namespace http
{


   // The client's requests start with 4 where a plain record starts with 0.
   message::message()
   {

      m_iZero = 4;

   }


   message::~message() = default;


   bool message::run()
   {

      auto pfilecontext = ::is_set(m_pcontext) ? m_pcontext->get_file_context() : nullptr;

      auto phttp = dynamic_cast < ::http::context * >(pfilecontext ? pfilecontext->http_service() : nullptr);

      if (!phttp)
      {

         throw ::exception(::error_wrong_state, "http::message: the context has no HTTP client");

      }

      phttp->perform(this);

      return true;

   }


   void add_message_factory_item(::factory::factory * pfactory)
   {

      pfactory->add_factory_item < ::http::message, ::nano::http::get >();

   }


} // namespace http
