#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


// What an object is asked to do (start-up, file open, another instance's call).
// Stand-in for the platform's request: only what request handling reads.
class request :
   virtual public ::particle
{
public:


   bool m_bHandleAtOnce = false;
   bool m_bQueued = false;
   ::string m_strText;


   request() = default;
   ~request() override;


};
