#pragma once


#include "veru/memory/memory.h"


// The machine-event record: two flag bytes and a block of data.
class machine_event_data
{
public:


   unsigned char m_bFlag0 = 0;
   unsigned char m_bFlag1 = 0;
   ::memory m_memory;


};
