#pragma once


#include "veru/string/string.h"


// A weather cache entry: the answer's text and when it was fetched.
class string_timeout
{
public:

   ::string m_strValue;
   // Seconds since 1970-01-01 UTC; 0 for an entry never fetched.
   long long m_timeRetrieved = 0;

};
