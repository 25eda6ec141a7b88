#pragma once


#include "veru/exception/exception.h"


// Writes the information trace "parsing_exception" when built.
class parsing_exception :
   public ::exception
{
public:


   parsing_exception(const ::scoped_string & strMessage = {});


};
