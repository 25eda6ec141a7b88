#pragma once


#include "veru/exception/exception.h"


class resource_exception :
   public ::exception
{
public:


   resource_exception(const ::scoped_string & strMessage = {});


};
