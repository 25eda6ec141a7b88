#pragma once


#include "veru/collection/pair_map.h"
#include "veru/function/function.h"
#include "veru/object/object.h"
#include "veru/task/time.h"


struct critical_section;
class task;
namespace platform { class http; }


namespace platform
{


   // Interface texts from the makers' text service, kept once fetched. An answer is text
   // shown to the user as it is, so only verified HTTPS is asked, within a time limit and
   // off the caller's thread, and only a bounded line of printable text is kept of it.
   class remote_text :
      virtual public ::object
   {
   public:


      static constexpr int e_maximum_text_length = 256;


      // Off: nothing is asked and every text is empty.
      bool m_bRemoteText = false;
      // The service's address; anything but "https://" asks nothing.
      ::string m_strServiceUrl;
      ::platform::http * m_phttp = nullptr;
      ::veru::time m_timeRequest{ 10, 0 };


      remote_text();
      ~remote_text() override;


      // The kept text of the lookup; false when none is kept.
      bool find_cached_text(::string & strText, const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB);

      // The kept text, else the service's answer, kept when it came; empty when the switch is
      // off, the address is not HTTPS or the request fails. Blocks for the request.
      virtual ::string get_remote_text(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB);

      // get_remote_text on a task of its own; the function gets the text there.
      ::pointer < ::task > fetch_remote_text(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, const ::function < void(const ::string &) > & function);

      // The service's address with the query keys "path" and "key".
      ::string request_url(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey);

      // The first line of the answer without control characters, trimmed and cut to the
      // maximum length at a character boundary.
      static ::string plain_text(const ::string & strAnswer);


   protected:


      ::critical_section * m_pcriticalsectionCache = nullptr;
      ::pair_map < ::string, ::string > m_mapCache;


      ::string cache_key(const ::scoped_string & scopedstrPath, const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB);
      // The body of a 2xx answer; false for any other outcome.
      bool fetch(::string & strBody, const ::string & strUrl);


   };


} // namespace platform
