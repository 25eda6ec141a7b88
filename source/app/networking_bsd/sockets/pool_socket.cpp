#include "networking_bsd/sockets/pool_socket.h"


namespace sockets_bsd
{


   pool_socket::pool_socket(::sockets::base_socket * psocket)
   {

      copy_connection(psocket);

   }


   pool_socket::~pool_socket() = default;


} // namespace sockets_bsd
