#pragma once


#include "veru/exception/not_implemented.h"


// Thrown by the default bodies of interface operations.
class interface_only :
   public ::not_implemented
{
public:


   interface_only(const ::scoped_string & strMessage = {});


};
