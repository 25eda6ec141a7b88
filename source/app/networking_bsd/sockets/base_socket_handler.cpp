#include "networking_bsd/sockets/base_socket_handler.h"

#include "veru/trace/trace_statement.h"

#include <algorithm>


namespace sockets_bsd
{


   base_socket_handler::base_socket_handler() = default;


   base_socket_handler::~base_socket_handler() = default;


   ::sockets_bsd::socket_id_list & base_socket_handler::get_list(int iList)
   {

      switch (iList)
      {
      case e_list_call_on_connect:
         return m_socketidlistCallOnConnect;
      case e_list_detach:
         return m_socketidlistDetach;
      case e_list_timeout:
         return m_socketidlistTimeout;
      case e_list_retry:
         return m_socketidlistRetry;
      default:
         return m_socketidlistClose;
      }

   }


   void base_socket_handler::AddList(::sockets::socket_id socketid, int iList, bool bAdd)
   {

      if (bAdd)
      {

         add_to_list(socketid, iList);

      }
      else
      {

         remove_from_list(socketid, iList);

      }

   }


   bool base_socket_handler::is_invalid_list_entry(::sockets::socket_id socketid)
   {

      if (socketid != ::sockets::invalid_socket_id)
      {

         return false;

      }

      trace_information() << "AddList:  invalid_socket";

      return true;

   }


   void base_socket_handler::add_to_list(::sockets::socket_id socketid, int iList)
   {

      if (is_invalid_list_entry(socketid))
      {

         return;

      }

      auto & list = get_list(iList);

      if (::std::find(list.begin(), list.end(), socketid) == list.end())
      {

         list.push_back(socketid);

      }

   }


   void base_socket_handler::remove_from_list(::sockets::socket_id socketid, int iList)
   {

      if (is_invalid_list_entry(socketid))
      {

         return;

      }

      ::std::erase(get_list(iList), socketid);

   }


   void base_socket_handler::remove_from_lists(::sockets::socket_id socketid)
   {

      for (int iList = e_list_call_on_connect; iList <= e_list_close; iList++)
      {

         ::std::erase(get_list(iList), socketid);

      }

   }


} // namespace sockets_bsd
