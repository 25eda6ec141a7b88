#pragma once


#include "veru/collection/count.h"
#include "veru/object/subparticle.h"


class sequence;


// One step of a sequence: it names its sequence and reports there when done.
class sequence_step :
   virtual public ::subparticle
{
public:


   ::sequence * m_psequence = nullptr;


   // Starts the step; pstepPrevious is null for the first step.
   virtual void step(::sequence_step * pstepPrevious, ::collection::index iLast, ::sequence * psequence) = 0;


};
