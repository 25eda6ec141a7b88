#pragma once


#include "veru/collection/array.h"
#include "veru/geometry/point_type.h"
#include "veru/message/action_context.h"
#include "veru/message/dispatcher.h"
#include "veru/message/veru_message.h"


class channel;
namespace user { class activation_token; }


namespace message
{


   using dispatcher_array = ::array < ::message::dispatcher >;


   // A routed message: the message values plus the state of the walk through a handler table.
   class message :
      virtual public ::veru::message
   {
   public:


      // The live array of the table entry being walked; the walk re-reads it before each call.
      ::message::dispatcher_array * m_pdispatchera = nullptr;
      ::channel * m_pchannelRouting = nullptr;
      void * m_oswindow = nullptr;
      long long m_iDispatcherIndex = -1;
      ::action_context m_actioncontext;
      bool m_bUpdateQuery = false;
      // Bit 0: an element's pre-translation hook has seen the message.
      unsigned int m_uPreTranslate = 0;
      // A point carried with the message (the context menu's position).
      ::point_i32 m_point;
      // A user's press or release of a button: its handlers may bring windows to the front.
      ::pointer < ::user::activation_token > m_pactivationtoken;


      explicit message(::enum_message emessage = ::e_message_null);
      ~message() override;


      virtual bool call_current_handler();
      virtual void set_result(long long lresult);


      ::particle * get_source() override;


      // Runs the handler installed before the current one; the walk then goes on below it.
      bool previous();


   };


} // namespace message
