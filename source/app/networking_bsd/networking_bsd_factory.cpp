#include "networking_bsd/networking/address.h"
#include "networking_bsd/networking/networking.h"
#include "networking_bsd/sockets/listen_socket_impl.h"
#include "networking_bsd/sockets/socket_handler.h"
#include "networking_bsd/sockets/tcp_socket.h"
#include "veru/factory/factory.h"
#include "veru/http/message.h"


// Registers this component's implementations with the factory it is given.
void networking_bsd_factory(::factory::factory * pfactory)
{

   pfactory->add_factory_item < ::networking_bsd::address, ::networking::address >();

   pfactory->add_factory_item < ::networking_bsd::networking, ::networking::networking >();

   pfactory->add_factory_item < ::sockets_bsd::socket_handler, ::sockets::socket_handler >();

   pfactory->add_factory_item < ::sockets_bsd::listen_socket_impl, ::sockets::listen_socket_impl >();

   pfactory->add_factory_item < ::sockets_bsd::tcp_socket, ::sockets::tcp_socket >();

   ::http::add_message_factory_item(pfactory);

}
