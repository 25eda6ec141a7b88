#pragma once


#include <vector>


namespace sockets
{


   // A requested stretch of a file: positions of its first and last byte, last -1 meaning to the
   // end of the file.
   struct byte_range
   {

      int m_iFirst = 0;
      int m_iLast = -1;

      bool operator == (const byte_range &) const = default;

   };


   using byte_range_array = ::std::vector < ::sockets::byte_range >;


} // namespace sockets
