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


      // Sessions kept by the TLS socket, one per host and port: a session goes back only to
      // the server that gave it.
      std::mutex m_mutexSession;
      std::map < ::string, ::ssl_session_st * > m_mapSession;


      // The general method when none is given.
      explicit ssl_client_context(const ::ssl_method_st * pmethod = nullptr);
      ~ssl_client_context() override;


      // A new reference, or null.
      ::ssl_session_st * get1_session(const ::scoped_string & scopedstrKey);
      // Takes the reference, in place of the one kept before (a later ticket is the fresher).
      void keep_session(const ::scoped_string & scopedstrKey, ::ssl_session_st * psession);
      // The slot of a client connection that holds its session key (a ::string the socket owns):
      // sessions are kept as their tickets arrive, which under TLS 1.3 is after the handshake.
      static int session_key_index();
      void drop_session(const ::scoped_string & scopedstrKey);
      // The PEM roots in the file trusted beside the system's; false when it cannot be read.
      bool trust_authority_file(const ::scoped_string & scopedstrPath);


   };


   // One shared context per context name, method and authority file.
   class ssl_client_context_map :
      virtual public ::particle
   {
   public:


      std::mutex m_mutex;
      std::map < ::string, std::map < const ::ssl_method_st *, ::pointer < ::sockets_bsd::ssl_client_context > > > m_mapClientContext;


      ssl_client_context_map();
      ~ssl_client_context_map() override;


      // A context whose authority file cannot be read is not kept: the next one reads it again.
      ::pointer < ::sockets_bsd::ssl_client_context > get_context(const ::scoped_string & scopedstrName, const ::ssl_method_st * pmethod, const ::scoped_string & scopedstrAuthorityFile = {});


   };


} // namespace sockets_bsd
