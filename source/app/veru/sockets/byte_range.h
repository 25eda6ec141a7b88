#pragma once


#include <vector>


namespace sockets
{


   // A requested stretch of a file: positions of its first and last byte, last -1 meaning to the
   // end of the file. Positions are 64-bit: files over 2 GiB are answered too.
   struct byte_range
   {

      long long m_iFirst = 0;
      long long m_iLast = -1;

      bool operator == (const byte_range &) const = default;

   };


   using byte_range_array = ::std::vector < ::sockets::byte_range >;


} // namespace sockets
