#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/message/action_context.h"
#include "veru/sequence/extended_topic.h"
#include "veru/signal/signal_subscription.h"


struct critical_section;
class manager;


namespace handler
{


   // A manager's notification for one id: subscribers are called with the topic
   // and their own context, at once (notify) or once per burst (set_modified).
   class signal :
      public ::extended_topic
   {
   public:


      using subscription_array = ::pointer_array < ::handler::signal_subscription >;
      using subscriber_function = ::function < void(::topic *, ::handler_context *) >;


      ::action_context m_actioncontext;
      ::manager * m_pmanager = nullptr;
      // Oldest first; walks go from the end so the newest subscriber comes first.
      subscription_array m_subscriptionaFunction;
      subscription_array m_subscriptionaObject;


      signal(const ::atom & atom, ::manager * pmanager);
      ~signal() override;


      virtual void notify();
      virtual void add_subscriber(::particle * pparticle);
      virtual bool erase_subscriber(::particle * pparticle);
      virtual void add_function_subscriber(const subscriber_function & function);
      virtual void erase_function_subscriber(const subscriber_function & function);
      virtual void set_modified();
      virtual void clear_modified();
      virtual bool is_modified();
      virtual ::handler_context * function_subscriber_context(const subscriber_function & function);
      // False without a manager, for a counter of 0 and for a context count of 0.
      virtual bool is_up_to_date(const ::handler_context * phandlercontext);
      // Hands the topic and the argument to the handler's first hook.
      virtual void deliver(::quantum * pquantum, long long iArgument);

      // An object subscriber going away leaves the signal.
      void on_notify(::particle * pparticle, long long iCode) override;

      // The deferred loop: notifies while modified.
      void run_deferred();

      // The manager lets the signal go: no later set_modified reaches it.
      void forget_manager();


   protected:


      ::critical_section * m_pcriticalsection = nullptr;


      // Removes the object's subscription under the lock; null when it was not there.
      ::pointer < ::handler::signal_subscription > take_object_subscription(::particle * pparticle);
      ::handler::signal_subscription * find_subscription(const subscription_array & subscriptiona, ::particle * pparticle, ::subparticle * pcallable);
      void notify_all(subscription_array & subscriptiona);


   };


} // namespace handler
