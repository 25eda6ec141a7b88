#include "veru/httpd/incoming_socket.h"


namespace httpd
{


   incoming_socket::incoming_socket() = default;


   incoming_socket::~incoming_socket() = default;


} // namespace httpd


namespace netserver
{


   incoming_socket::incoming_socket() = default;


   incoming_socket::~incoming_socket() = default;


} // namespace netserver
