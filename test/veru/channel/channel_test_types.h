#pragma once


#include "veru/channel/channel.h"
#include "../message/message_test_types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>


using call_log = std::vector < std::string >;


// Records which of its handlers ran, in order.
class log_receiver :
   virtual public ::particle
{
public:


   std::string m_strName;
   call_log * m_plog;
   bool m_bHandle = false;


   log_receiver(const std::string & strName, call_log * plog) : m_strName(strName), m_plog(plog) {}


   void on_message_log(::message::message * pmessage)
   {

      m_plog->push_back(m_strName);

      if (m_bHandle)
      {

         pmessage->m_bHandled = true;

      }

   }


   void on_message_other(::message::message *)
   {

      m_plog->push_back(m_strName + ".other");

   }


};


// Runs whatever the test gives it.
class action_receiver :
   virtual public ::particle
{
public:


   std::function < void(::message::message *) > m_function;


   template < typename FUNCTION >
   explicit action_receiver(FUNCTION function) : m_function(std::move(function)) {}


   void on_message_act(::message::message * pmessage) { m_function(pmessage); }
   void on_message_act_again(::message::message * pmessage) { m_function(pmessage); }


   ::message::dispatcher dispatcher() { return ::message::dispatcher(this, &action_receiver::on_message_act); }
   ::message::dispatcher dispatcher_again() { return ::message::dispatcher(this, &action_receiver::on_message_act_again); }


};


inline ::message::dispatcher log_dispatcher(log_receiver * preceiver)
{

   return ::message::dispatcher(preceiver, &log_receiver::on_message_log);

}


// The message id the routing tests install their handlers under.
constexpr ::enum_message e_message_test = ::e_message_notify;


inline ::pointer < ::message::message > new_test_message(::channel & channel)
{

   return channel.create_message(e_message_test, 0, 0, 0);

}


// A channel with two logging receivers installed for the test message, "older" first.
struct two_handler_channel
{

   call_log m_log;
   log_receiver m_older{ "older", &m_log };
   log_receiver m_newer{ "newer", &m_log };
   ::channel m_channel;


   two_handler_channel()
   {

      m_channel.add_message_handler(e_message_test, log_dispatcher(&m_older));

      m_channel.add_message_handler(e_message_test, log_dispatcher(&m_newer));

   }


   void route() { m_channel.route_message(new_test_message(m_channel)); }

};
