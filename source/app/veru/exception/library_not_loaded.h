#pragma once


#include "veru/exception/exception.h"


class library_not_loaded :
   public ::exception
{
public:


   library_not_loaded(const ::scoped_string & strMessage = {}, const ::scoped_string & strDetails = {});


};
