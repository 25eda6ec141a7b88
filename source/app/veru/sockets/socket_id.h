#pragma once


namespace sockets
{


   // A descriptor as the operating system hands it out; all bits set is none.
   using socket_id = unsigned long long;


   inline constexpr ::sockets::socket_id invalid_socket_id = ~0ULL;


} // namespace sockets
