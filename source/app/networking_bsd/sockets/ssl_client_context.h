#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"

#include <map>
#include <mutex>


struct ssl_ctx_st;
struct ssl_method_st;
struct ssl_session_st;


namespace sockets_bsd
{


   // One TLS context with the session it keeps for later connections. Client contexts check
   // the peer's chain against the trusted roots; no context speaks below TLS 1.2.
   class ssl_client_context :
      virtual public ::particle
   {
   public:


      ::ssl_ctx_st * m_pcontext = nullptr;
      ::ssl_session_st * m_psession = nullptr;
      const ::ssl_method_st * m_pmethod = nullptr;


      // The general method when none is given.
      explicit ssl_client_context(const ::ssl_method_st * pmethod = nullptr);
      ~ssl_client_context() override;


   };


   // One shared context per context name and method.
   class ssl_client_context_map :
      virtual public ::particle
   {
   public:


      std::mutex m_mutex;
      std::map < ::string, std::map < const ::ssl_method_st *, ::pointer < ::sockets_bsd::ssl_client_context > > > m_mapClientContext;


      ssl_client_context_map();
      ~ssl_client_context_map() override;


      ::pointer < ::sockets_bsd::ssl_client_context > get_context(const ::scoped_string & scopedstrName, const ::ssl_method_st * pmethod);


   };


} // namespace sockets_bsd
