#pragma once


#include "veru/exception/exception.h"


// A bounds-checked copy failed; the failing errno travels as an error code of kind 4.
class runtime_check_exception :
   public ::exception
{
public:


   runtime_check_exception(const ::error_code_array & errorcodea, const ::scoped_string & strMessage = {});


};
