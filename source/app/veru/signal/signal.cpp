#include "veru/signal/signal.h"

#include "veru/handler/handler_context.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/object/object.h"
#include "veru/signal/manager.h"


namespace
{


   class deferred_body :
      virtual public ::subparticle
   {
   public:


      ::pointer < ::handler::signal > m_psignal;


      explicit deferred_body(::handler::signal * psignal) : m_psignal(psignal) {}


      void call(long long, long long, long long) override { m_psignal->run_deferred(); }


   };


   ::pointer < ::handler_context > new_handler_context()
   {

      return ::pointer < ::handler_context >::adopt(new ::handler_context());

   }


   // Holds an object's lock for one scope.
   class object_lock
   {
   public:


      ::object * m_pobject;


      explicit object_lock(::object * pobject) : m_pobject(pobject) { m_pobject->lock_object(); }
      ~object_lock() { m_pobject->unlock_object(); }

      object_lock(const object_lock &) = delete;
      object_lock & operator = (const object_lock &) = delete;


   };


   // The object's signal list tells the signal when the object goes away.
   void link_signal(::object * pobject, ::particle * psignal)
   {

      if (!pobject)
      {

         return;

      }

      object_lock lock(pobject);

      pobject->m_particleaLinked.add_unique(psignal);

   }


   void unlink_signal(::object * pobject, ::particle * psignal)
   {

      if (!pobject)
      {

         return;

      }

      object_lock lock(pobject);

      pobject->m_particleaLinked.erase_all(psignal);

   }


} // namespace


namespace handler
{


   signal::signal(const ::atom & atom, ::manager * pmanager) :
      ::extended_topic(atom),
      m_pmanager(pmanager)
   {

      ::new_critical_section(&m_pcriticalsection);

   }


   signal::~signal()
   {

      for (::collection::index i = 0; i < m_subscriptionaObject.get_count(); i++)
      {

         unlink_signal(m_subscriptionaObject.element_at(i)->m_pobjectSubscriber, this);

      }

      m_subscriptionaFunction.clear();

      m_subscriptionaObject.clear();

      ::delete_critical_section(m_pcriticalsection);

   }


   ::handler::signal_subscription * signal::find_subscription(const subscription_array & subscriptiona, ::particle * pparticle, ::subparticle * pcallable)
   {

      for (::collection::index i = 0; i < subscriptiona.get_count(); i++)
      {

         auto psubscription = subscriptiona.element_at(i).m_p;

         if (pparticle ? psubscription->m_pparticleSubscriber == pparticle : psubscription->m_function.get_callable() == pcallable)
         {

            return psubscription;

         }

      }

      return nullptr;

   }


   void signal::notify()
   {

      notify_all(m_subscriptionaObject);

      notify_all(m_subscriptionaFunction);

   }


   void signal::notify_all(subscription_array & subscriptiona)
   {

      subscription_array subscriptionaWalk;

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         // The copy keeps every entry alive until the walk has moved past it.
         subscriptionaWalk.append(subscriptiona);

      }

      for (auto i = subscriptionaWalk.get_upper_bound(); i >= 0; i--)
      {

         auto psubscription = subscriptionaWalk.element_at(i).m_p;

         ::pointer < ::handler_context > phandlercontext;

         {

            ::critical_section_lock lock(&m_pcriticalsection);

            if (psubscription->m_bErased)
            {

               continue;

            }

            if (!psubscription->m_phandlercontext)
            {

               psubscription->m_phandlercontext = new_handler_context();

            }

            phandlercontext = psubscription->m_phandlercontext;

         }

         if (psubscription->m_pparticleSubscriber)
         {

            (*psubscription->m_pparticleSubscriber)(this, phandlercontext.m_p);

         }
         else
         {

            psubscription->m_function(this, phandlercontext.m_p);

         }

      }

   }


   void signal::add_subscriber(::particle * pparticle)
   {

      if (!pparticle)
      {

         return;

      }

      auto pobject = dynamic_cast < ::object * >(pparticle);

      link_signal(pobject, this);

      ::critical_section_lock lock(&m_pcriticalsection);

      if (find_subscription(m_subscriptionaObject, pparticle, nullptr))
      {

         return;

      }

      auto psubscription = ::pointer < ::handler::signal_subscription >::adopt(new ::handler::signal_subscription());

      psubscription->m_pparticleSubscriber = pparticle;

      psubscription->m_pobjectSubscriber = pobject;

      psubscription->m_phandlercontext = new_handler_context();

      m_subscriptionaObject.add(psubscription);

   }


   bool signal::erase_subscriber(::particle * pparticle)
   {

      auto psubscription = take_object_subscription(pparticle);

      if (!psubscription)
      {

         return false;

      }

      unlink_signal(psubscription->m_pobjectSubscriber, this);

      return true;

   }


   void signal::on_notify(::particle * pparticle, long long iCode)
   {

      erase_subscriber(pparticle);

   }


   ::pointer < ::handler::signal_subscription > signal::take_object_subscription(::particle * pparticle)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      ::pointer < ::handler::signal_subscription > psubscription(pparticle ? find_subscription(m_subscriptionaObject, pparticle, nullptr) : nullptr);

      if (!psubscription)
      {

         return {};

      }

      psubscription->m_bErased = true;

      m_subscriptionaObject.erase(m_subscriptionaObject.find_first(psubscription.m_p));

      return psubscription;

   }


   void signal::add_function_subscriber(const subscriber_function & function)
   {

      function_subscriber_context(function);

   }


   void signal::erase_function_subscriber(const subscriber_function & function)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      auto psubscription = find_subscription(m_subscriptionaFunction, nullptr, function.get_callable());

      if (!psubscription)
      {

         return;

      }

      psubscription->m_bErased = true;

      m_subscriptionaFunction.erase(m_subscriptionaFunction.find_first(psubscription));

      if (m_subscriptionaFunction.is_empty())
      {

         m_subscriptionaFunction.clear();

      }

   }


   ::handler_context * signal::function_subscriber_context(const subscriber_function & function)
   {

      if (!function.is_set())
      {

         return nullptr;

      }

      ::critical_section_lock lock(&m_pcriticalsection);

      auto psubscription = find_subscription(m_subscriptionaFunction, nullptr, function.get_callable());

      if (!psubscription)
      {

         auto psubscriptionNew = ::pointer < ::handler::signal_subscription >::adopt(new ::handler::signal_subscription());

         psubscriptionNew->m_function = function;

         m_subscriptionaFunction.add(psubscriptionNew);

         psubscription = psubscriptionNew.m_p;

      }

      if (!psubscription->m_phandlercontext)
      {

         psubscription->m_phandlercontext = new_handler_context();

      }

      return psubscription->m_phandlercontext.m_p;

   }


   void signal::set_modified()
   {

      // Posted under the lock: a manager letting its signals go waits for it (forget_manager).
      ::critical_section_lock lock(&m_pcriticalsection);

      m_bModified = 1;

      m_lChangeCount++;

      // The system's delay is zero for every id: always the posted one-shot notification.
      if (m_pmanager)
      {

         m_pmanager->call_by_kind(e_call_kind_post, ::function < void() >(::pointer < ::subparticle >::adopt(new deferred_body(this))));

      }

   }


   void signal::forget_manager()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_pmanager = nullptr;

   }


   void signal::clear_modified()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_bModified = 0;

   }


   bool signal::is_modified()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return m_bModified != 0;

   }


   bool signal::is_up_to_date(const ::handler_context * phandlercontext)
   {

      {

         ::critical_section_lock lock(&m_pcriticalsection);

         if (!m_pmanager || m_lChangeCount == 0)
         {

            return false;

         }

      }

      return ::topic::is_up_to_date(phandlercontext);

   }


   void signal::deliver(::quantum * pquantum, long long iArgument)
   {

      if (::is_null(pquantum))
      {

         return;

      }

      pquantum->handle(reinterpret_cast < long long >(static_cast < ::topic * >(this)), iArgument, 0);

   }


   void signal::run_deferred()
   {

      while (is_modified())
      {

         clear_modified();

         notify();

      }

   }


} // namespace handler
