#pragma once


#include "veru/object/object.h"
#include "veru/status/e_status.h"


namespace account
{


   class request;


   // What a request that answers itself runs.
   class request_handler :
      virtual public ::particle
   {
   public:


      virtual void handle_account_request(::account::request * prequest) = 0;


   };


   // An account request that may need the user: whether it may ask, who answers it when it
   // answers itself, and the outcome.
   class request :
      virtual public ::object
   {
   public:


      struct result
      {

         ::e_status m_estatus;

      };


      bool m_bInteractive = false;
      ::pointer < ::account::request_handler > m_phandler;
      result m_result{};


      request();
      ~request() override;


   };


} // namespace account
