#pragma once


#include "veru/exception/exception.h"


// An allocation or a creation gave nothing.
class no_memory :
   public ::exception
{
public:


   no_memory(const ::scoped_string & strMessage = {}, const ::scoped_string & strDetails = {});


};
