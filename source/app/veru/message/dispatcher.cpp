#include "veru/message/dispatcher.h"
#include "veru/heap/global_allocation.h"

#include <cstring>


namespace message
{


   // A copy is a new object: its counts and context start afresh.
   dispatcher::dispatcher(const dispatcher & dispatcher) :
      ::quantum(),
      ::subparticle(),
      ::particle(),
      m_pparticleReceiver(dispatcher.m_pparticleReceiver),
      m_pcallable(dispatcher.m_pcallable)
   {

      set_signature(dispatcher.m_pSignature, dispatcher.m_iSignatureSize);

   }


   dispatcher::~dispatcher()
   {

      free_signature();

   }


   dispatcher & dispatcher::operator = (const dispatcher & dispatcher)
   {

      if (&dispatcher == this)
      {

         return *this;

      }

      m_pparticleReceiver = dispatcher.m_pparticleReceiver;

      m_pcallable = dispatcher.m_pcallable;

      free_signature();

      set_signature(dispatcher.m_pSignature, dispatcher.m_iSignatureSize);

      return *this;

   }


   bool dispatcher::operator == (const dispatcher & dispatcher) const
   {

      if (&dispatcher == this)
      {

         return true;

      }

      if (dispatcher.m_pparticleReceiver != m_pparticleReceiver)
      {

         return false;

      }

      return dispatcher.m_pcallable.m_p == m_pcallable.m_p || has_same_signature(dispatcher);

   }


   void dispatcher::call(::message::message * pmessage) const
   {

      auto pcallable = m_pcallable;

      if (pcallable.is_null())
      {

         return;

      }

      (*pcallable)(pmessage);

   }


   void dispatcher::set_signature(const void * p, memsize iSize)
   {

      if (!p || iSize <= 0)
      {

         return;

      }

      m_pSignature = ::memory_allocate(::heap::e_heap_default, iSize);

      ::memcpy(m_pSignature, p, (size_t) iSize);

      m_iSignatureSize = iSize;

   }


   void dispatcher::free_signature()
   {

      ::memory_free(m_pSignature);

      m_pSignature = nullptr;

      m_iSignatureSize = 0;

   }


   bool dispatcher::has_same_signature(const dispatcher & dispatcher) const
   {

      if (!m_pSignature || m_iSignatureSize <= 0 || dispatcher.m_iSignatureSize != m_iSignatureSize)
      {

         return false;

      }

      return ::memcmp(dispatcher.m_pSignature, m_pSignature, (size_t) m_iSignatureSize) == 0;

   }


} // namespace message
