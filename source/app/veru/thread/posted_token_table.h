#pragma once


#include "veru/object/pointer.h"

#include <map>
#include <mutex>


// Objects handed between threads of this process through a native message: the message
// carries a token, never the pointer, so a post from another process cannot name an
// object. Tokens are never reused; a forged one finds nothing.
class posted_token_table
{
public:


   posted_token_table();
   ~posted_token_table();


   posted_token_table(const posted_token_table &) = delete;
   posted_token_table & operator = (const posted_token_table &) = delete;


   // Holds a reference until taken.
   long long add(::particle * pparticle);

   // Null for a token that is not live (forged, or already taken).
   ::pointer < ::particle > take(long long iToken);

   bool contains(long long iToken);


private:


   std::mutex m_mutex;
   std::map < long long, ::pointer < ::particle > > m_map;
   long long m_iLastToken = 0;


};
