#pragma once

#include "veru/exception/exception.h"

#include <functional>


// The status of the exception the function throws; 0 when it throws none.
inline long long status_thrown_by(const std::function < void() > & function)
{
   try
   {
      function();
   }
   catch (const ::exception & exception)
   {
      return exception.m_estatus.as_i64();
   }
   return 0;
}
