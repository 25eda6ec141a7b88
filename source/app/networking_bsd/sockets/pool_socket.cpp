#include "networking_bsd/sockets/pool_socket.h"


namespace sockets_bsd
{


   pool_socket::pool_socket(::sockets::base_socket * psocket)
   {

      copy_connection(psocket);

   }


   pool_socket::~pool_socket() = default;


   void pool_socket::OnRead()
   {

      trace_information() << "OnRead: data on hibernating socket";

      SetCloseAndDelete(true);

      set_lost();

   }


} // namespace sockets_bsd
