#pragma once


#include "veru/exception/exception.h"


// Skips 3 call-stack frames explicitly.
class io_exception :
   public ::exception
{
public:


   io_exception(::e_status estatus, const ::scoped_string & strMessage = {});


};
