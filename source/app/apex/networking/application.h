#pragma once


#include "apex/networking/application_handler.h"

#include <mutex>
#include <utility>
#include <vector>


namespace networking
{


   class application_incoming_socket_thread;


   // The application's local web server: a listener thread on the loopback address at the
   // first free port of the handler's range, and request handlers by their first path segment.
   class application :
      virtual public ::networking::application_handler
   {
   public:


      // The address the local listener takes, and the name it is known by.
      int m_iAddress = 0;
      int m_iPort = 0;
      ::string m_strName;
      // Handlers are added from any thread while connections read them: the lock guards them.
      ::std::mutex m_mutexHandler;
      ::std::vector < ::std::pair < ::string, ::pointer < ::networking::application_handler > > > m_maphandler;
      ::string m_strCertificate;
      ::pointer < ::networking::application_incoming_socket_thread > m_pthread;


      application();
      ~application() override;


      // Under the factory's lock, each replacing what its key held.
      virtual void register_socket_factory_items();
      virtual void start();
      // The thread's certificate for the configured name; empty for plain HTTP.
      static ::string certificate_bundle(const ::string & strCertificate);
      // The bound port; -1 while none is bound or before start.
      virtual int get_port();
      virtual int wait_port(const ::veru::time & timeTimeout);
      // A null handler throws with status -2 and changes nothing.
      virtual void add_handler(const ::scoped_string & scopedstrKey, ::networking::application_handler * phandler);

      void handle_request(long long & iResult, ::networking::application_socket * psocket, ::string & strOutput, const ::scoped_string & scopedstrUri, ::property_set & set) override;
      long long finalize() override;


   protected:


      // Counted copies of the handlers whose key matches the path, taken under the lock.
      ::std::vector < ::pointer < ::networking::application_handler > > matching_handlers(const ::string & strPath);
      // False when the handler threw: the request is then answered 500.
      bool call_handler(::networking::application_handler * phandler, long long & iResult, ::networking::application_socket * psocket, ::string & strOutput, const ::scoped_string & scopedstrUri, ::property_set & set);


   };


   // The type name without a leading "class " or "struct ".
   ::atom plain_type_atom(const ::string & strTypeName);


   // The path of a request URL: after the host, up to the first "?" or "#".
   ::string request_path_of(const ::scoped_string & scopedstrUrl);


} // namespace networking
