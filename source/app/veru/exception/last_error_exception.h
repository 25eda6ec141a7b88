#pragma once


#include "veru/exception/exception.h"


// A Windows error code as the failure: its status, the code as the only error code and the
// system's text of it as the message.
class last_error_exception :
   public ::exception
{
public:


   unsigned int m_uLastError;


   explicit last_error_exception(unsigned int uLastError);
   last_error_exception(const last_error_exception & lasterrorexception) = default;


};
