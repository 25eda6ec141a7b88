#pragma once


#include "../exception/thrown_test_support.h"
#include "veru/exception/exception.h"
#include "veru/payload/payload.h"

#include <string>


namespace payload_test
{


   inline std::string text_of(const ::payload & payload)
   {

      return ::thrown_test::text_of(payload.get_string());

   }


} // namespace payload_test
