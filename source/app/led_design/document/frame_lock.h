#pragma once


#include "veru/object/subparticle.h"

#include <mutex>


// The controller's frame lock: the thread that holds it may take it again, as the canvas
// and the frame build it calls both do.
class frame_lock :
   virtual public ::subparticle
{
public:


   std::recursive_mutex m_mutex;


   bool lock() override;
   void unlock() override;


};
