#pragma once


#include "veru/exception/exception.h"


// Status error_not_implemented where the thrower gives it, else error_exception.
class not_implemented :
   public ::exception
{
public:


   not_implemented(const ::scoped_string & strMessage = {}, ::e_status estatus = ::e_status(0LL));


};
