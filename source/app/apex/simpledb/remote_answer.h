#pragma once


#include "veru/datetime/posix_time.h"
#include "veru/string/string.h"


class memory;
class particle;


namespace simpledb
{


   // The account service's answer to a load: a first line of the load path, ":" and the
   // service's time, then the value as Base64. False, the memory untouched, for an answer
   // without that line or whose time is more than 5 seconds away from timeNow.
   bool read_remote_load_answer(const ::scoped_string & scopedstrAnswer, ::posix_time timeNow, ::memory & memory);


   // The HTTP status of a GET of the URL (0 when none came), -1 for a request that failed or
   // threw. The URL carries keys and values: it is never traced.
   long long get_account_service_status(::particle * pparticle, const ::string & strUrl, ::string & strAnswer);


   // The account service's answer text to a GET of the URL; false for a request that failed
   // or threw, or a negative "get_status".
   bool get_account_service_text(::particle * pparticle, const ::string & strUrl, ::string & strAnswer);


} // namespace simpledb
