#pragma once


#include "veru/memory/memory_base.h"


// A view over bytes that someone else owns and that are never written: with no storage
// of its own it cannot grow, so a growth beyond the bytes fails instead of copying, and
// the operations that would write into the bytes raise error_not_supported. A negative
// size views nothing.
class read_only_memory :
   public ::memory_base
{
public:


   read_only_memory(const void * p, memsize iSize);
   ~read_only_memory() override;


protected:


   void check_writable() override;


};
