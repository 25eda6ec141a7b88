#pragma once


#include "veru/trace/source.h"


// A named, replaceable framework service; the layers derive their component classes from it.
class component :
   virtual public ::source
{
public:


   component();
   ~component() override;


};
