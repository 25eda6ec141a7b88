#pragma once


#include "veru/heap/heap_index.h"
#include "veru/object/particle.h"


namespace message
{


   class message;


   // What a dispatcher calls: one receiver's method, bound.
   using handler_callable = ::function_base_4 < ::message::message * >;


   template < typename RECEIVER >
   class method_handler :
      public ::message::handler_callable
   {
   public:


      using method = void (RECEIVER:: *)(::message::message *);


      RECEIVER * m_preceiver;
      method m_pmethod;


      method_handler(RECEIVER * preceiver, method pmethod) : m_preceiver(preceiver), m_pmethod(pmethod) {}


      void operator()(::message::message * pmessage) override { (m_preceiver->*m_pmethod)(pmessage); }


   };


   // One entry of a channel's handler table: a receiver and one of its methods.
   class dispatcher :
      virtual public ::particle
   {
   public:


      // Not counted: the receiver erases its dispatchers before it goes.
      ::particle * m_pparticleReceiver = nullptr;
      ::pointer < ::message::handler_callable > m_pcallable;
      // The bytes of the method pointer: they tell two methods of one receiver apart.
      void * m_pSignature = nullptr;
      memsize m_iSignatureSize = 0;


      dispatcher() = default;


      // The method may belong to a base class of the receiver.
      template < typename RECEIVER, typename CLASS >
      dispatcher(RECEIVER * preceiver, void (CLASS:: * pmethod)(::message::message *)) :
         m_pparticleReceiver(preceiver)
      {

         m_pcallable = ::pointer < ::message::handler_callable >::adopt(new ::message::method_handler < CLASS >(preceiver, pmethod));

         set_signature(&pmethod, sizeof(pmethod));

      }


      dispatcher(const dispatcher & dispatcher);
      ~dispatcher() override;


      dispatcher & operator = (const dispatcher & dispatcher);


      bool operator == (const dispatcher & dispatcher) const;


      // Calls the receiver's method; the callable stays alive even if the call erases this dispatcher.
      void call(::message::message * pmessage) const;


   private:


      void set_signature(const void * p, memsize iSize);
      void free_signature();
      bool has_same_signature(const dispatcher & dispatcher) const;


   };


} // namespace message
