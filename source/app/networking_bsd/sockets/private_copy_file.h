#pragma once


#include "veru/object/pointer.h"


namespace file { class file; class path; }


namespace sockets_bsd
{


   // Copies of a connection's bytes hold what TLS protects (cookies, passwords): only a debug
   // build writes them, never the program as shipped.
#ifdef NDEBUG
   inline constexpr bool traffic_copies_allowed = false;
#else
   inline constexpr bool traffic_copies_allowed = true;
#endif


   // A new, empty file that only the current user and the system may open; null when it cannot
   // be made.
   ::pointer < ::file::file > create_private_file(const ::file::path & path);


} // namespace sockets_bsd
