#pragma once


#include "veru/object/object.h"


class property_set;


namespace networking { class application_socket; }


namespace networking
{


   // Answers the application's local web server with a page; the network front end that owns
   // the listener takes its ports from the bounds.
   class application_handler :
      virtual public ::object
   {
   public:


      int m_iPortStart = 20000;
      int m_iPortEnd = 29999;


      application_handler();
      ~application_handler() override;


      // Appends the one-line greeting page with the current UTC time; the other arguments are
      // not read. A clock that cannot be read throws "timespec_get failed!!" after the head and
      // the title are written.
      virtual ::e_status on_html_page(::particle * pparticle, ::string & strHtml, const ::scoped_string & scopedstrUri, ::property_set & set);
      // Answers one request of the local web server: a result of 0 or more answered it, a
      // negative one declines. The default appends the greeting page and answers 1.
      virtual void handle_request(long long & iResult, ::networking::application_socket * psocket, ::string & strOutput, const ::scoped_string & scopedstrUri, ::property_set & set);


   };


} // namespace networking
