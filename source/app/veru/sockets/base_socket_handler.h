#pragma once


#include "veru/object/object.h"
#include "veru/sockets/socket_id.h"
#include "veru/task/time.h"


namespace sockets
{


   class base_socket;


   // Holds sockets and drives them from one thread: each select waits on their descriptors and
   // raises their events.
   class base_socket_handler :
      virtual public ::object
   {
   public:


      ::pointer < ::particle > m_pparticleOwner;


      base_socket_handler();
      ~base_socket_handler() override;


      virtual void set_owner(::particle * pparticleOwner);
      virtual void add(::sockets::base_socket * psocket);
      // Takes a socket that is being destroyed out of every list.
      virtual void erase(::sockets::base_socket * psocket) = 0;
      // In the add queue, the socket list or the descriptor map.
      virtual bool is_added(::sockets::base_socket * psocket) = 0;
      virtual bool has_descriptor(::sockets::socket_id socketid) = 0;
      virtual int select(const ::veru::time & time) = 0;
      // 200 ms while work is pending, else until a descriptor is ready.
      virtual int select() = 0;
      virtual int select(int iSeconds, int iMicroseconds) = 0;
      virtual bool is_handled(::sockets::base_socket * psocket) = 0;
      virtual long long get_count() = 0;
      // Sockets remain and the calling thread's task has not been asked to stop.
      virtual bool keep_running();
      virtual bool ok_to_accept(::sockets::base_socket * psocketListen) = 0;
      virtual void set_handler_flag(bool bFlag) = 0;
      virtual bool get_handler_flag() = 0;
      virtual int register_trigger(::sockets::base_socket * psocketSource) = 0;
      virtual bool Subscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber) = 0;
      virtual bool Unsubscribe(int iTriggerAtom, ::sockets::base_socket * psocketSubscriber) = 0;
      // A detached handler serves sockets that run on a thread of their own.
      virtual void set_detached_handler(bool bDetached) = 0;
      virtual bool is_detached_handler() = 0;


   };


} // namespace sockets
