#pragma once


#include "veru/exception/exception.h"


class encoding_exception :
   public ::exception
{
public:


   encoding_exception(const ::scoped_string & strMessage = {});


};
