#pragma once


class exception;
namespace message { class message; }
namespace user { class interaction; }


namespace windowing
{


   // A window message's failing handler reported to the thread of the element's application,
   // which sets the message's result; false, nothing reported, for an element without an
   // application and for an exit, which must reach whoever waits for it.
   bool report_handler_failure(::user::interaction * puserinteraction, const ::exception & exception, ::message::message * pmessage);


} // namespace windowing
