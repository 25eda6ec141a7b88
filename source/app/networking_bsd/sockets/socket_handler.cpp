#include "networking_bsd/sockets/socket_handler.h"

#include "networking_bsd/sockets/base_socket.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace sockets_bsd
{


   namespace
   {


      bool map_holds(const ::sockets_bsd::socket_map & socketmap, ::sockets::base_socket * psocket)
      {

         return ::std::any_of(socketmap.begin(), socketmap.end(), [psocket](auto & pair) { return pair.second.get() == psocket; });

      }


   } // namespace


   socket_handler::socket_handler() = default;


   socket_handler::~socket_handler() = default;


   void socket_handler::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

   }


   long long socket_handler::finalize()
   {

      for (auto psocketmap : { &m_socketmap, &m_socketmapAdd })
      {

         for (auto & pair : *psocketmap)
         {

            pair.second->close();

            pair.second->set_handler(nullptr);

         }

         psocketmap->clear();

      }

      m_socketaDelete.clear();

      return ::sockets::socket_handler::finalize();

   }


   void socket_handler::add(::sockets::base_socket * psocket)
   {

      auto socketid = psocket->GetSocketId();

      if (::is_set(psocket->socket_handler()))
      {

         trace_warning() << "socket_handler add " << (long long) socketid << " socket is already being handled by another handler";

         return;

      }

      if (socketid == ::sockets::invalid_socket_id)
      {

         trace_warning() << "add: Invalid socket";

         if (psocket->IsCloseAndDelete())
         {

            m_socketaDelete.push_back(psocket);

         }

         return;

      }

      if (m_socketmapAdd.contains(socketid))
      {

         trace_information() << "add: Invalid socket " << (long long) socketid << " Attempt to add socket already in add queue";

         return;

      }

      if (psocket->IsDetach())
      {

         add_to_list(socketid, e_list_detach);

      }

      psocket->set_handler(this);

      m_socketmapAdd[socketid] = psocket;

   }


   void socket_handler::erase(::sockets::base_socket * psocket)
   {

      auto pimpl = implementation_of(psocket);

      if (pimpl && pimpl->is_erased_by_handler())
      {

         return;

      }

      if (map_holds(m_socketmap, psocket))
      {

         trace_warning() << "erase -1 socket destructor called while still in use";

         return;

      }

      if (map_holds(m_socketmapAdd, psocket))
      {

         trace_warning() << "erase -2 socket destructor called while still in use";

         return;

      }

      if (::std::erase_if(m_socketaDelete, [psocket](auto & p) { return p.get() == psocket; }) > 0)
      {

         trace_warning() << "erase -3 socket destructor called while still in use";

      }

   }


   bool socket_handler::is_added(::sockets::base_socket * psocket)
   {

      return map_holds(m_socketmap, psocket) || map_holds(m_socketmapAdd, psocket)
         || ::std::any_of(m_socketaDelete.begin(), m_socketaDelete.end(), [psocket](auto & p) { return p.get() == psocket; });

   }


   bool socket_handler::has_descriptor(::sockets::socket_id socketid)
   {

      return m_socketmap.contains(socketid);

   }


   bool socket_handler::is_handled(::sockets::base_socket * psocket)
   {

      return map_holds(m_socketmap, psocket);

   }


   long long socket_handler::get_count()
   {

      return (long long) (m_socketmap.size() + m_socketmapAdd.size() + m_socketaDelete.size());

   }


   void socket_handler::set_handler_flag(bool bFlag)
   {

      m_bHandlerFlag = bFlag;

   }


   bool socket_handler::get_handler_flag()
   {

      return m_bHandlerFlag;

   }


   void socket_handler::set_detached_handler(bool bDetached)
   {

      m_bDetachedHandler = bDetached;

   }


   bool socket_handler::is_detached_handler()
   {

      return m_bDetachedHandler;

   }


} // namespace sockets_bsd
