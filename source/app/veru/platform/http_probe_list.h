#pragma once


#include "veru/string/string.h"


namespace platform
{


   // The addresses whose existence is being asked in this process: a second probe of one
   // address waits until the first has left the list, however the first ended.
   class http_probe_list
   {
   public:


      // Waits (100 ms steps) while the address is listed, then lists it.
      static void enter(const ::scoped_string & scopedstrUrl);
      // Removes every entry of the address.
      static void leave(const ::scoped_string & scopedstrUrl);
      static bool contains(const ::scoped_string & scopedstrUrl);


   };


   // Lists the address for its lifetime.
   class http_probe_entry
   {
   public:


      ::string m_strUrl;


      explicit http_probe_entry(const ::scoped_string & scopedstrUrl);
      ~http_probe_entry();

      http_probe_entry(const http_probe_entry &) = delete;
      http_probe_entry & operator = (const http_probe_entry &) = delete;


   };


} // namespace platform
