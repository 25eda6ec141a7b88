#pragma once


#include "veru/handler/topic.h"
#include "veru/payload/payload.h"


// A topic that carries a value and references besides its id; every signal is one.
class extended_topic :
   public ::topic
{
public:


   ::pointer < ::particle > m_pparticleReference;
   long long m_iaWord[4] = {};
   // New (kind 1) until someone stores a value.
   ::payload m_payload;
   // A signal's modified flag.
   unsigned char m_bModified = 0;
   // A signal's delay.
   ::veru::time m_timeDelay;
   ::pointer < ::particle > m_pparticleA;
   ::pointer < ::particle > m_pparticleB;


   explicit extended_topic(const ::atom & atom = {});
   ~extended_topic() override;


   ::extended_topic * get_extended_topic() override;
   const ::extended_topic * get_extended_topic() const override;


};
