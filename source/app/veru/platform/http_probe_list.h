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


   // The matter addresses already found to exist: a message for one of them is sent without
   // asking first.
   class known_matter_list
   {
   public:


      static void add(const ::scoped_string & scopedstrUrl);
      static bool contains(const ::scoped_string & scopedstrUrl);


   };


   // The probe's answer for an HTTP status: 9 (exists, remote) for 2xx, 0 for 404 and 410 (the
   // server says it is not there), 0x80000000 (unknown) for any other status or none.
   unsigned int probe_flags(long long iStatusCode);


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
